#pragma once
// Message boxes, the default error box and running a command, the same in both windowed programs.
#include <functional>
#include <string>

#include "qtcommon/TestHook.h"

class QWidget;

namespace qtcommon {

enum class MessageKind { Error, Warning, Information };

// Every message box of a program goes through here (modal, one OK button). It belongs to the
// parent's window, which has the focus again when the box closes.
void ShowMessage(QWidget* parent, const std::string& title, const std::string& text, MessageKind kind);

// Test hook (see TestHook.h): while set, message boxes are handed to the recorder instead of
// being shown.
using MessageRecorder = std::function<void(const std::string& title, const std::string& text, MessageKind kind)>;
void SetMessageRecorder(MessageRecorder recorder);

// The default error box: titled with the program's name, the message with a full stop added
// where one is due. A null parent stands for the window active at that moment.
void ShowDefaultError(QWidget* parent, const char* programName, const std::string& message);

// Runs one command; an exception ends it at the failing step and is shown in the default error
// box (parent as for ShowDefaultError).
void RunCommand(QWidget* parent, const char* programName, const std::function<void()>& command);

}  // namespace qtcommon
