#include "platform/RunAndWait.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ReadFile.h"
#include "platform/ShellOpen.h"
#include "platform/Spawn.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::optional<std::string>& editorOverride() {
    static std::optional<std::string> program;
    return program;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The program as given when it names a file, else from the PATH.
fs::path locate(const std::string& program) {
    std::error_code ec;
    if (program.find('/') != std::string::npos) return program;
    if (fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0) return fs::path(".") / program;
    return findOnPath(program);
}

// Only a regular file, and no more than its size: a FIFO or device planted under the name must
// neither block nor flood the console.
void copyToStandardError(const std::string& file) {
    std::string text;
    readRegularFile(file, text);
    std::cerr << text;
    if (!text.empty() && text.back() != '\n') std::cerr << '\n';
    std::cerr.flush();
}

}  // namespace

int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    const fs::path path = locate(program);
    if (path.empty()) return -1;
    // Without a terminal the child gets an empty input, so it cannot wait for a key.
    SpawnOptions options;
    options.emptyInput = ::isatty(STDIN_FILENO) != 1;
    const Spawned spawned = spawnProgram(path, arguments, options);
    if (spawned.child < 0) return -1;
    int status = 0;
    while (::waitpid(spawned.child, &status, 0) < 0 && errno == EINTR) {
    }
    if (spawned.error != 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void showTextFileAndWait(const std::string& file) {
    if (editorOverride()) {
        runAndWait(*editorOverride(), {file});
        return;
    }
    if (::isatty(STDIN_FILENO) == 1) {
        std::string editor = environment("VISUAL");
        if (editor.empty()) editor = environment("EDITOR");
        if (!editor.empty()) {
            // The variable may hold arguments ("emacs -nw"), so the shell splits it.
            int status = runAndWait("/bin/sh", {"-c", editor + " \"$1\"", "sh", file});
            if (status >= 0 && status != 126 && status != 127) return;
        }
    }
    if (!environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty()) {
        if (runAndWait("xdg-open", {file}) == 0) return;
    }
    copyToStandardError(file);
}

void setEditorOverride(std::optional<std::string> program) { editorOverride() = std::move(program); }

}  // namespace platform
