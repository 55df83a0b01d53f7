#include "joiner/Dialogs.h"

#include <QFileDialog>

#include "platform/WinPath.h"
#include "qtcommon/FileDialogs.h"

namespace joiner {
namespace {

qtcommon::FileDialogAnswer<OpenFileRequest>& answer() {
    static qtcommon::FileDialogAnswer<OpenFileRequest> current;
    return current;
}

}  // namespace

void SetOpenFileAnswer(OpenFileAnswer newAnswer) { answer().set(std::move(newAnswer)); }

std::optional<std::string> ChooseOpenFile(QWidget* parent, const OpenFileRequest& request) {
    return qtcommon::PickFile(answer(), request, [&] {
        const QString folder = request.initialFolder.empty()
                                   ? QString()
                                   : QString::fromStdString(platform::toHostPath(request.initialFolder).string());
        QFileDialog dialog(parent, QObject::tr("Open"), folder,
                           QString::fromStdString(request.filterName + " (" + request.filterPattern + ")"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.selectFile(QString::fromStdString(request.fileName));
        return qtcommon::ExecFileDialog(dialog);
    });
}

void ShowDefaultError(QWidget* parent, const std::string& message) {
    qtcommon::ShowDefaultError(parent, ProgramName, message);
}

}  // namespace joiner
