#pragma once
// Starting a program and waiting for it, and showing a text file in the user's text editor.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts program with the arguments and waits until it ends. The program is looked up as given
// and then in each folder of PATH. Returns its exit status, or -1 when it could not be started.
// Its standard input is the caller's when that is a terminal, otherwise empty.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Shows the text file in the text editor and waits until the editor ends: $VISUAL or $EDITOR when
// standard input is a terminal, otherwise xdg-open when a display is available; when nothing can
// be started, the file's text goes to standard error. Never waits for input that cannot come.
void showTextFileAndWait(const std::string& file);

// Tests: a program started in place of the editor with the file as its one argument
// (std::nullopt restores the normal choice).
void setEditorOverride(std::optional<std::string> program);

}  // namespace platform
