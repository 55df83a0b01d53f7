// The command scripts run on a copy of themselves, on a PATH of stand-ins: cmake, ctest, the
// package tools, sudo and the compilers note what they are asked in a calls file, so a test sees
// what a user's command would install, configure, build and run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;
using testsupport::writeProgram;

// Keeps the compiler a folder was first configured with, as CMake's cache does, and prints the
// line naming compiler and Qt among other output; FAIL_CONFIGURE makes the configure fail. A
// build makes the three programs as scripts that say they ran.
const char* const kCmake = R"sh(#!/bin/bash
if [ "$1" = --build ]; then
  echo "build $*" >> "$CALLS"
  for p in builder/Molvista joiner/Fusolet symmetry/Orbanex; do
    mkdir -p "$2/${p%/*}"
    printf '#!/bin/sh\necho "ran %s"\n' "$p" > "$2/$p"
    chmod +x "$2/$p"
  done
  exit 0
fi
dir=""; previous=""
for a in "$@"; do [ "$previous" = -B ] && dir="$a"; previous="$a"; done
if [ -n "${FAIL_CONFIGURE:-}" ]; then echo "CMake Error: $FAIL_CONFIGURE"; exit 1; fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  mkdir -p "$dir"
  echo "CMAKE_CXX_COMPILER:FILEPATH=$(command -v "${CXX:-c++}")" > "$dir/CMakeCache.txt"
fi
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:FILEPATH=//p' "$dir/CMakeCache.txt")"
echo "configure $dir with $compiler $*" >> "$CALLS"
echo "-- The CXX compiler identification is Stand-in 1.0"
echo "-- Corvathen: compiler Stand-in 1.0 ($compiler), Qt 6.0.0"
echo "-- Configuring done"
)sh";

// Every package is installed but those MISSING names.
const char* const kDpkgQuery = R"sh(#!/bin/bash
for m in ${MISSING:-}; do [ "$m" = "${!#}" ] && exit 1; done
printf 'install ok installed'
)sh";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kRecorder = "#!/bin/bash\necho \"$(basename \"$0\") $*\" >> \"$CALLS\"\n";

class Scripts : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = CORVATHEN_SOURCE_DIR;
        fs::create_directories(tree / "scripts");
        fs::create_directories(bin);
        for (const char* script : {"run.sh", "test.sh"}) fs::copy(source / script, tree / script);
        fs::copy(source / "scripts", tree / "scripts", fs::copy_options::recursive);
        writeProgram(tree / "scripts/install-tree.sh", kRecorder);

        for (const char* tool : {"bash", "sh", "env", "dirname", "basename", "mkdir", "rm", "sed", "grep", "cat",
                                 "nproc", "chmod", "head", "tr", "readlink", "cp", "ls", "printf"})
            link(tool);
        writeProgram(bin / "cmake", kCmake);
        writeProgram(bin / "dpkg-query", kDpkgQuery);
        writeProgram(bin / "id", "#!/bin/bash\necho \"${STUB_UID:-0}\"\n");
        for (const char* recorder : {"ctest", "apt-get"}) writeProgram(bin / recorder, kRecorder);
        for (const char* compiler : {"c++", "clang++-19"}) writeProgram(bin / compiler, "#!/bin/sh\n");
    }

    // A tool of the system on the stand-ins' PATH, nothing else of the system being on it.
    void link(const char* tool) {
        for (const char* folder : {"/usr/bin", "/bin"})
            if (fs::exists(fs::path(folder) / tool)) {
                fs::create_symlink(fs::path(folder) / tool, bin / tool);
                return;
            }
        FAIL() << "no " << tool << " on this system";
    }

    struct Result {
        int status;
        std::string out, err;
    };
    // Runs `bash COMMAND` in the copied tree with only the stand-ins on PATH and the variables
    // `env` (NAME=value) set.
    Result run(const std::string& command, const std::vector<std::string>& env = {}) const {
        std::string line = "cd '" + tree.string() + "' && /usr/bin/env -i PATH='" + bin.string() + "' HOME='" +
                           scratch.path().string() + "' CALLS='" + callsFile.string() + "'";
        for (const std::string& e : env) line += " '" + e + "'";
        line += " bash " + command + " > '" + (scratch.path() / "out").string() + "' 2> '" +
                (scratch.path() / "err").string() + "'";
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("out"), scratch.read("err")};
    }

    // The calls noted so far, a line each.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::istringstream text(readFile(callsFile));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // The calls that start with `start`.
    std::vector<std::string> calls(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& line : calls())
            if (line.rfind(start, 0) == 0) found.push_back(line);
        return found;
    }
    // The folder a configure or build call names: its second word.
    static std::string folderOf(const std::string& call) {
        std::istringstream words(call);
        std::string word;
        words >> word >> word;
        if (word == "--build") words >> word;
        return word;
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    ScratchFolder scratch;
    fs::path tree = scratch.path() / "tree";
    fs::path bin = scratch.path() / "bin";
    fs::path callsFile = scratch.path() / "calls";
};

TEST_F(Scripts, RunWithAnUnknownProgramPrintsItsUsageBeforeInstallingOrBuilding) {
    const Result r = run("run.sh badarg");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "usage: ")) << r.err;
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(Scripts, RunBuildsOnlyTheThreeProgramsWithWarningsLeftAsWarnings) {
    const struct {
        const char* argument;
        const char* program;
    } cases[] = {{"", "builder/Molvista"},
                 {"molvista", "builder/Molvista"},
                 {"fusolet", "joiner/Fusolet"},
                 {"orbanex", "symmetry/Orbanex"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        fs::remove(callsFile);
        const Result r = run(std::string("run.sh ") + c.argument);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(r.out.find("ran ")), std::string("ran ") + c.program + "\n");
        const auto configures = calls("configure "), builds = calls("build ");
        ASSERT_EQ(configures.size(), 1u);
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_TRUE(has(configures[0], "-DCORVATHEN_WERROR=OFF")) << configures[0];
        EXPECT_FALSE(has(configures[0], "-DCORVATHEN_WERROR=ON")) << configures[0];
        EXPECT_TRUE(has(builds[0], " --target Molvista Fusolet Orbanex")) << builds[0];
        const std::string folder = folderOf(configures[0]);
        EXPECT_EQ(folderOf(builds[0]), folder);
        EXPECT_EQ(calls("install-tree.sh "),
                  std::vector<std::string>{"install-tree.sh --orbanex " + folder + "/symmetry/Orbanex"});
    }
}

TEST_F(Scripts, TestBuildsEverythingIntoBuildWithWarningsAsErrorsAndRunsItsTests) {
    const Result r = run("test.sh");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto configures = calls("configure "), builds = calls("build ");
    ASSERT_EQ(configures.size(), 1u);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(folderOf(configures[0]), (tree / "build").string());
    EXPECT_TRUE(has(configures[0], "-DCORVATHEN_WERROR=ON")) << configures[0];
    EXPECT_FALSE(has(builds[0], "--target")) << builds[0];
    EXPECT_EQ(folderOf(builds[0]), (tree / "build").string());
    const auto tests = calls("ctest ");
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_TRUE(has(tests[0], "--test-dir " + (tree / "build").string() + " ")) << tests[0];
}

TEST_F(Scripts, EachCompilerBuildsWithItselfWhicheverBuiltBefore) {
    const std::vector<std::string> clang = {"CC=clang-19", "CXX=clang++-19"};
    ASSERT_EQ(run("test.sh").status, 0);
    ASSERT_EQ(run("test.sh", clang).status, 0);
    ASSERT_EQ(run("test.sh").status, 0);
    ASSERT_EQ(run("run.sh orbanex", clang).status, 0);
    const auto configures = calls("configure "), tests = calls("ctest ");
    ASSERT_EQ(configures.size(), 4u);
    ASSERT_EQ(tests.size(), 3u);
    const std::string gcc = " with " + (bin / "c++").string() + " ",
                      clangxx = " with " + (bin / "clang++-19").string() + " ";
    EXPECT_TRUE(has(configures[0], gcc)) << configures[0];
    EXPECT_TRUE(has(configures[1], clangxx)) << configures[1];
    EXPECT_TRUE(has(configures[2], gcc)) << configures[2];
    EXPECT_TRUE(has(configures[3], clangxx)) << configures[3];
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(has(tests[k], "--test-dir " + folderOf(configures[k]) + " ")) << tests[k];
}

TEST_F(Scripts, AFolderConfiguredWithAnotherCompilerIsConfiguredAfresh) {
    writeFile(tree / "build/CMakeCache.txt",
              "CMAKE_CXX_COMPILER:FILEPATH=" + (bin / "clang++-19").string() + "\n");
    const Result r = run("test.sh");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto configures = calls("configure ");
    ASSERT_EQ(configures.size(), 1u);
    EXPECT_EQ(folderOf(configures[0]), (tree / "build").string());
    EXPECT_TRUE(has(configures[0], " with " + (bin / "c++").string() + " ")) << configures[0];
}

TEST_F(Scripts, TheBuildNamesCompilerAndQtAndShowsAFailedConfigureWhole) {
    Result r = run("test.sh");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Corvathen: compiler Stand-in 1.0 (" + (bin / "c++").string() + "), Qt 6.0.0\n"))
        << r.out;
    EXPECT_FALSE(has(r.out, "Configuring done")) << r.out;

    r = run("test.sh", {"FAIL_CONFIGURE=Qt6 not found"});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(has(r.out + r.err, "CMake Error: Qt6 not found")) << r.out << r.err;
    EXPECT_EQ(calls("build ").size(), 1u);  // only the first run's
}

TEST_F(Scripts, MissingPackagesAreInstalledOrNamedWithTheCommandThatInstallsThem) {
    const struct {
        const char* name;
        std::vector<std::string> env;
        bool sudo, dpkg;
        int status;
        std::vector<std::string> calls;  // all the calls there are
        std::vector<std::string> said;   // parts of what is said on standard error
    } cases[] = {
        {"nothing missing", {"STUB_UID=1000"}, false, true, 0, {}, {}},
        {"as root",
         {"MISSING=openbox xvfb"},
         false,
         true,
         0,
         {"apt-get update -qq", "apt-get install -y -qq xvfb openbox"},
         {}},
        {"through sudo",
         {"STUB_UID=1000", "MISSING=xvfb"},
         true,
         true,
         0,
         {"sudo apt-get update -qq", "apt-get update -qq",
          "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb", "apt-get install -y -qq xvfb"},
         {}},
        {"neither root nor sudo",
         {"STUB_UID=1000", "MISSING=cmake xvfb"},
         false,
         true,
         1,
         {},
         {"cmake xvfb", "\n  apt-get install cmake xvfb\n"}},
        {"the clang compiler it is asked for",
         {"CXX=clang++-19", "CC=clang-19", "MISSING=clang-19"},
         false,
         true,
         0,
         {"apt-get update -qq", "apt-get install -y -qq clang-19"},
         {}},
        {"no clang for the default compiler", {"MISSING=clang-19"}, false, true, 0, {}, {}},
        {"not Debian", {"STUB_UID=1000"}, false, false, 0, {}, {"qt6-base-dev"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(callsFile);
        fs::remove(bin / "sudo");
        if (c.sudo) writeProgram(bin / "sudo", "#!/bin/bash\necho \"sudo $*\" >> \"$CALLS\"\nexec \"$@\"\n");
        if (!c.dpkg) fs::remove(bin / "dpkg-query");
        const Result r = run("scripts/install-deps.sh", c.env);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(calls(), c.calls);
        for (const std::string& part : c.said) EXPECT_TRUE(has(r.err, part)) << r.err;
        EXPECT_FALSE(has(r.err, "not found")) << r.err;
        if (!c.dpkg) writeProgram(bin / "dpkg-query", kDpkgQuery);
    }
}

// The real tree configured with the compiler of this build names that compiler and the Qt found.
TEST(Configure, NamesTheCompilerAndQtItPicked) {
    ScratchFolder scratch;
    const std::string command = "cmake -S '" CORVATHEN_SOURCE_DIR "' -B '" + (scratch.path() / "build").string() +
                                "' -DCMAKE_CXX_COMPILER='" BUILD_COMPILER "' -DCORVATHEN_GUI=" BUILD_GUI " > '" +
                                (scratch.path() / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << scratch.read("log");
    const std::string qt = std::string(BUILD_QT_VERSION).empty() ? "no Qt" : "Qt " BUILD_QT_VERSION;
    EXPECT_TRUE(has(scratch.read("log"), "\n-- Corvathen: compiler " BUILD_COMPILER_ID " " BUILD_COMPILER_VERSION
                                         " (" BUILD_COMPILER "), " +
                                             qt + "\n"))
        << scratch.read("log");
}

}  // namespace
