#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "tests/joiner/routs/JoinerFixture.h"
#include "joiner/Dialogs.h"

namespace {

class DialogsTest : public JoinerTest {};

// The real dialog: it opens in the mapped initial folder with the filter, and the chosen host
// file comes back in Windows form; Cancel gives nothing.
TEST_F(DialogsTest, OpenDialogStartsInTheMappedFolderAndAnswersInWindowsForm) {
    const fs::path benzene = driveC / "Morvalentix/Molecules/Benzene";
    writeFile(benzene / "InfTable.txt", "x\r\n");
    std::string directory, filters;
    bool cancel = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            directory = dialog->directory().absolutePath().toStdString();
            filters = dialog->nameFilters().join("|").toStdString();
            if (cancel) {
                dialog->reject();
            } else {
                dialog->selectFile(QString::fromStdString((benzene / "InfTable.txt").string()));
                QMetaObject::invokeMethod(dialog, "accept");
            }
        }
    });
    timer.start(20);

    const auto chosen =
        joiner::ChooseOpenFile(nullptr, {"C:\\MORVALENTIX\\MOLECULES", "InfTable.txt", "InfTable.txt", "*.txt"});
    EXPECT_EQ(directory, (driveC / "Morvalentix/Molecules").string());
    EXPECT_EQ(filters, "InfTable.txt (*.txt)");
    EXPECT_EQ(chosen, std::optional<std::string>("C:\\Morvalentix\\Molecules\\Benzene\\InfTable.txt"));

    cancel = true;
    EXPECT_EQ(joiner::ChooseOpenFile(nullptr, {"", "InfTable.txt", "InfTable.txt", "*.txt"}), std::nullopt);
}

}  // namespace
