#include "builder/CommonDialogs.h"

#include <QFileDialog>

#include "platform/WinPath.h"
#include "qtcommon/FileDialogs.h"

namespace {

qtcommon::FileDialogAnswer<FileDialogRequest>& fileDialogAnswer() {
    static qtcommon::FileDialogAnswer<FileDialogRequest> answer;
    return answer;
}

}  // namespace

void SetFileDialogAnswer(FileDialogAnswer answer) { fileDialogAnswer().set(std::move(answer)); }

std::optional<std::string> ExecuteFileDialog(QWidget* parent, const FileDialogRequest& request) {
    return qtcommon::PickFile(fileDialogAnswer(), request, [&] {
        QFileDialog dialog(parent);
        const bool save = request.kind == FileDialogRequest::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const auto folder = platform::toHostPath(request.initialFolder);
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec))
            dialog.setDirectory(QString::fromStdString(folder.string()));
        if (!request.filter.empty()) dialog.setNameFilter(qtcommon::QtNameFilter(request.filter));
        QString suffix = QString::fromStdString(request.defaultExt);
        if (suffix.startsWith('.')) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
        return qtcommon::ExecFileDialog(dialog);
    });
}

void ShowDefaultError(const std::string& message) { qtcommon::ShowDefaultError(nullptr, ProgramName, message); }
