#include "joiner/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "modelfolder/Error.h"
#include "platform/WinPath.h"

namespace joiner {
namespace {

OpenFileAnswer& answer() {
    static OpenFileAnswer current;
    return current;
}

}  // namespace

void SetOpenFileAnswer(OpenFileAnswer newAnswer) { answer() = std::move(newAnswer); }

std::optional<std::string> ChooseOpenFile(QWidget* parent, const OpenFileRequest& request) {
    std::optional<std::string> hostPath;
    if (answer()) {
        hostPath = answer()(request);
    } else {
        const QString folder =
            request.initialFolder.empty()
                ? QString()
                : QString::fromStdString(platform::toHostPath(request.initialFolder).string());
        QFileDialog dialog(parent, QObject::tr("Open"), folder,
                           QString::fromStdString(request.filterName + " (" +
                                                  request.filterPattern + ")"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.selectFile(QString::fromStdString(request.fileName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            hostPath = dialog.selectedFiles().first().toStdString();
    }
    if (!hostPath) return std::nullopt;
    return platform::toWindowsPath(*hostPath);
}

void ShowDefaultError(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ProgramName),
                    QString::fromStdString(modelfolder::WithFullStop(message)), QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace joiner
