// Each program under a file-size limit (`ulimit -f`), with SIGXFSZ at its default as a shell
// leaves it: a write past the limit fails as on a full disk. The program is not killed, says so,
// changes no file and leaves no temporary. Orbanex runs as its own process; the windowed programs
// run here, after the same start-up call their main makes.
#include <QAction>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/frmMain.h"
#include "joiner/MainJoin.h"
#include "joiner/routs/Routs.h"
#include "platform/Beep.h"
#include "platform/FileSizeLimit.h"
#include "platform/WinPath.h"
#include "qtcommon/Messages.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;

namespace {

using testsupport::folderSnapshot;

// Smaller than every model file, so that each write is cut at the limit and the next one is past it.
constexpr rlim_t kLimit = 100;

const fs::path kSamples = fs::path(CORVATHEN_SOURCE_DIR) / "samples";

// The limit on this process while one lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

// A message of the windowed programs that says the disk is full, in either of their forms.
bool saysDiskFull(const std::string& text) {
    const std::string reason = "There is not enough space on the disk.";
    return text == "Disk full." ||
           (text.size() > reason.size() && text.compare(text.size() - reason.size(), reason.size(), reason) == 0);
}

struct Message {
    std::string title, text;
};

// Message boxes recorded instead of shown, and SIGXFSZ as a program finds it at its start.
class FileSizeLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGXFSZ, SIG_DFL);
        qtcommon::SetMessageRecorder(
            [this](const std::string& title, const std::string& text, qtcommon::MessageKind) {
                messages.push_back({title, text});
            });
    }
    void TearDown() override { qtcommon::SetMessageRecorder({}); }

    // The save command run under the limit, after the start-up call of the programs' main.
    void saveUnderTheLimit(QAction* save) {
        platform::ignoreFileSizeLimitSignal();
        FileSizeLimit limit(kLimit);
        save->trigger();
    }
    // One message: `program`'s error box saying that the disk is full.
    void expectDiskFullFrom(const std::string& program) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, program);
        EXPECT_TRUE(saysDiskFull(messages[0].text)) << messages[0].text;
    }

    testsupport::TempWinePrefix wine;
    const fs::path driveC = wine.driveC();
    std::vector<Message> messages;
};

TEST_F(FileSizeLimitTest, MolvistaSaveSaysDiskFull) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Benzene\\";
    const fs::path host = platform::toHostPath(folder);
    fs::create_directories(host);
    fs::copy(kSamples / "Benzene", host, fs::copy_options::recursive);
    fs::create_directories(driveC / "Corvathen/Config");
    // Files no program reads, which every save writes anew.
    fs::remove(host / "BondLengthes.txt");
    fs::remove(host / "BondVectors.txt");

    ResetProgramState();
    SetFileDialogAnswer([&](const FileDialogRequest&) { return (host / "InfTable.txt").string(); });
    TfrmGL window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.mnuOpen->trigger();
    SetFileDialogAnswer({});
    ASSERT_TRUE(messages.empty()) << messages[0].text;
    const auto before = folderSnapshot(host);

    saveUnderTheLimit(window.mnuSave);
    expectDiskFullFrom("Molvista");
    EXPECT_EQ(folderSnapshot(host), before);
}

TEST_F(FileSizeLimitTest, FusoletSaveJointSaysDiskFull) {
    const std::string install = std::string("bash '") + INSTALL_TREE_SCRIPT + "' --orbanex '" + ORBANEX_PATH +
                                "' --samples '" + kSamples.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const fs::path config = driveC / "Corvathen/Config", joint = driveC / "Corvathen/Fragments/Joint";
    testsupport::writeProgram(driveC / "Corvathen/PROGRAMS/Scenara", "#!/bin/sh\nexit 0\n");

    joiner::ClearRouts();
    platform::setBeepSound([] {});
    joiner::TfrmJoin window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.OpenToJoin->trigger();
    window.BuildJoint->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].text;
    const auto jointBefore = folderSnapshot(joint), configBefore = folderSnapshot(config);

    saveUnderTheLimit(window.SaveJoint);
    expectDiskFullFrom("Fusolet");
    EXPECT_EQ(folderSnapshot(joint), jointBefore);
    EXPECT_EQ(folderSnapshot(config), configBefore);
    platform::setBeepSound({});
    joiner::ClearRouts();
}

// Orbanex's own process, started as a shell starts it: SIGXFSZ at its default, the limit set.
TEST_F(FileSizeLimitTest, OrbanexEndsWithItsErrorAndChangesNothingButErrorsTxt) {
    const fs::path water = driveC / "Morvalentix/Molecules/Water";
    fs::create_directories(water);
    fs::copy(kSamples / "Water", water, fs::copy_options::recursive);
    testsupport::writeFile(driveC / "Corvathen/Config/ToCalculate.ini", "C:\\Morvalentix\\Molecules\\Water\\\r\n");
    const auto before = folderSnapshot(water);
    const testsupport::ScratchFolder output;
    const fs::path out = output.path() / "out", err = output.path() / "err";

    // No terminal and no display: the error file goes to standard error, no editor waits. All is
    // prepared before the fork, as the child of a process with threads may only make system calls.
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "DISPLAY=", 8) != 0 && std::strncmp(*v, "WAYLAND_DISPLAY=", 16) != 0)
            variables.emplace_back(*v);
    std::vector<char*> environment;
    for (std::string& v : variables) environment.push_back(v.data());
    environment.push_back(nullptr);
    char program[] = ORBANEX_PATH;
    char* arguments[] = {program, nullptr};
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const rlimit limit{kLimit, RLIM_INFINITY};

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(in, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execve(program, arguments, environment.data());
        ::_exit(127);
    }
    for (int fd : {in, outFd, errFd}) ::close(fd);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(testsupport::readFile(err), "");  // the reason, with neither terminal nor display
    auto after = folderSnapshot(water);
    after.erase("Errors.txt");
    EXPECT_EQ(after, before);
}

}  // namespace
