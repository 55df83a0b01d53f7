#pragma once
// The program's file dialogs and message boxes, each through one function so that tests can
// answer them without a native dialog, and the default error box every failed command ends in.
#include <exception>
#include <functional>
#include <optional>
#include <string>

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

// While set, ExecuteFileDialog returns the answer's result instead of showing a dialog.
using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void SetFileDialogAnswer(FileDialogAnswer answer);

enum class MessageKind { Error, Warning, Information };

// Every message box of the program goes through here (modal, one OK button).
void ShowMessage(QWidget* parent, const std::string& title, const std::string& text,
                 MessageKind kind);

// While set, message boxes are handed to the recorder instead of being shown.
using MessageRecorder =
    std::function<void(const std::string& title, const std::string& text, MessageKind kind)>;
void SetMessageRecorder(MessageRecorder recorder);

// The title of the default error box.
inline constexpr const char* ProgramName = "Molvista";

// The default error box: the message, with a full stop added where one is due.
void ShowDefaultError(const std::string& message);

// Runs one command; an exception ends it at the failing step and is shown in the default error box.
template <typename Command>
void RunCommand(Command&& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowDefaultError(e.what());
    }
}
