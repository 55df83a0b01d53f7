#include "builder/CommonDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "modelfolder/Error.h"
#include "platform/WinPath.h"

namespace {

FileDialogAnswer& fileDialogAnswer()
{
    static FileDialogAnswer answer;
    return answer;
}

MessageRecorder& messageRecorder()
{
    static MessageRecorder recorder;
    return recorder;
}

// "Text files (*.txt)|*.txt|All (*.*)|*.*" -> "Text files (*.txt);;All (*.*)"
QString qtFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        if (!description.contains(patterns)) description += " (" + patterns + ")";
        out << description;
    }
    return out.join(";;");
}

}  // namespace

void SetFileDialogAnswer(FileDialogAnswer answer) { fileDialogAnswer() = std::move(answer); }

std::optional<std::string> ExecuteFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    if (fileDialogAnswer()) return fileDialogAnswer()(request);

    QFileDialog dialog(parent);
    const bool save = request.kind == FileDialogRequest::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const auto folder = platform::toHostPath(request.initialFolder);
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec))
        dialog.setDirectory(QString::fromStdString(folder.string()));
    if (!request.filter.empty()) dialog.setNameFilter(qtFilter(request.filter));
    QString suffix = QString::fromStdString(request.defaultExt);
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return platform::toWindowsPath(dialog.selectedFiles().first().toStdString());
}

void SetMessageRecorder(MessageRecorder recorder) { messageRecorder() = std::move(recorder); }

void ShowMessage(QWidget* parent, const std::string& title, const std::string& text,
                 MessageKind kind)
{
    if (messageRecorder()) {
        messageRecorder()(title, text, kind);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

void ShowDefaultError(const std::string& message)
{
    ShowMessage(QApplication::activeWindow(), ProgramName, modelfolder::WithFullStop(message),
                MessageKind::Error);
}
