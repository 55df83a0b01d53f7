// The one file-dialog function, with the real dialog: it starts in the mapped initial folder and
// hands back the chosen file in Windows form.
#include "BuilderFixture.h"

#include <QFileDialog>
#include <QLineEdit>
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

// Save As with a name typed into the real dialog whose folder cannot be made: the save fails
// with "Invalid filename." and no file changes, "ToCalculate.ini" included.
TEST_F(MolvistaWindowTest, FailedSaveAsThroughTheRealDialogChangesNoFile) {
    SetFileDialogAnswer({});
    const std::string ini = "C:\\Corvathen\\Config\\ToCalculate.ini";
    modelfolder::WriteToCalculateIni("C:\\Morvalentix\\Molecules\\Water\\");
    const std::string before = readFile(host(ini));
    window->mnuNew->trigger();
    QApplication::processEvents();

    // The user types the name over the proposed one and presses Enter.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "C:\\Morvalentix\\Molecules\\NoSuchDir");
        QTest::keyClick(name, Qt::Key_Return);
    });
    timer->start(20);
    // File, Save As, from the keyboard.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->view, Qt::Key_F, Qt::AltModifier);
    QWidget* fileMenu = QApplication::activePopupWidget();
    ASSERT_TRUE(fileMenu);
    QTest::keyClick(fileMenu, Qt::Key_A);
    QApplication::processEvents();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Invalid filename.");
    EXPECT_EQ(readFile(host(ini)), before);
    EXPECT_TRUE(window->mnuSaveAs->isEnabled());
    EXPECT_FALSE(window->mnuSave->isEnabled());
}
