#pragma once
// The program's file dialogs and message boxes, each through one function so that tests can
// answer them without a native dialog, and the default error box every failed command ends in.
#include <functional>
#include <optional>
#include <string>

#include "qtcommon/Messages.h"

class QWidget;

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    std::string initialFolder;  // Windows form, "C:\Corvathen"
    std::string fileName;       // proposed name, "InfTable.txt"
    std::string filter;         // "Text files (*.txt)|*.txt"
    std::string defaultExt;     // "txt" or ".txt"
    bool fileMustExist = false;
};

// Shows the open or save dialog. Returns the chosen path in Windows form, nothing when cancelled.
std::optional<std::string> ExecuteFileDialog(QWidget* parent, const FileDialogRequest& request);

// Test hook (qtcommon/TestHook.h): while set, ExecuteFileDialog asks the answer for the host file
// the user picks instead of showing a dialog.
using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void SetFileDialogAnswer(FileDialogAnswer answer);

// Message boxes and their test hook: qtcommon/Messages.h.
using qtcommon::MessageKind;
using qtcommon::MessageRecorder;
using qtcommon::SetMessageRecorder;
using qtcommon::ShowMessage;

// The title of the default error box.
inline constexpr const char* ProgramName = "Molvista";

// The default error box over the active window: the message, with a full stop added where one is due.
void ShowDefaultError(const std::string& message);

// Runs one command; an exception ends it at the failing step and is shown in the default error box.
inline void RunCommand(const std::function<void()>& command) {
    qtcommon::RunCommand(nullptr, ProgramName, command);
}
// The same for a command of a dialog: its error box belongs to the dialog.
inline void RunCommand(QWidget* owner, const std::function<void()>& command) {
    qtcommon::RunCommand(owner, ProgramName, command);
}
