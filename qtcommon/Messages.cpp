#include "qtcommon/Messages.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

#include "modelfolder/Error.h"

namespace qtcommon {
namespace {

TestHook<void(const std::string&, const std::string&, MessageKind)>& messageRecorder() {
    static TestHook<void(const std::string&, const std::string&, MessageKind)> recorder;
    return recorder;
}

}  // namespace

void SetMessageRecorder(MessageRecorder recorder) { messageRecorder().set(std::move(recorder)); }

void ShowMessage(QWidget* parent, const std::string& title, const std::string& text, MessageKind kind) {
    if (messageRecorder()) {
        messageRecorder()(title, text, kind);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, parent);
    box.exec();
    // The focus goes back to the window the box belongs to: a window manager does so on its own,
    // the window system alone does not.
    if (parent) parent->window()->activateWindow();
}

void ShowDefaultError(QWidget* parent, const char* programName, const std::string& message) {
    ShowMessage(parent ? parent : QApplication::activeWindow(), programName, modelfolder::WithFullStop(message),
                MessageKind::Error);
}

void RunCommand(QWidget* parent, const char* programName, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ShowDefaultError(parent, programName, e.what());
    }
}

}  // namespace qtcommon
