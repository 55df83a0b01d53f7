// The one file-dialog function, with the real dialog: it starts in the mapped initial folder and
// hands back the chosen file in Windows form.
#include "BuilderFixture.h"

#include <QFileDialog>
#include <QTimer>

namespace {

// Answers the next file dialog that opens with `hostFile` (or cancels it when empty).
void answerRealDialog(const QString& hostFile, QString* directoryShown) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, hostFile, directoryShown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        *directoryShown = dialog->directory().absolutePath();
        if (hostFile.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(hostFile);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start(20);
}

}  // namespace

TEST_F(MolvistaWindowTest, RealOpenDialogReturnsTheWindowsPath) {
    SetFileDialogAnswer({});
    const std::string folder = "C:\\Morvalentix\\Molecules\\Water\\";
    std::filesystem::create_directories(host(folder));
    std::filesystem::create_directories(host("C:\\Corvathen"));
    std::ofstream(host(folder + "InfTable.txt")) << "x\r\n";

    FileDialogRequest request;
    request.kind = FileDialogRequest::Open;
    request.initialFolder = "C:\\Corvathen";
    request.fileName = "InfTable.txt";
    request.filter = "Text files (*.txt)|*.txt";
    request.fileMustExist = true;

    QString shown;
    answerRealDialog(QString::fromStdString(host(folder + "InfTable.txt").string()), &shown);
    const auto chosen = ExecuteFileDialog(window.get(), request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, folder + "InfTable.txt");
    EXPECT_EQ(shown.toStdString(), host("C:\\Corvathen").string());

    answerRealDialog(QString(), &shown);
    EXPECT_FALSE(ExecuteFileDialog(window.get(), request).has_value());
}
