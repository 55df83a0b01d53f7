#pragma once
// Fusolet's main window on a Wine prefix of its own, with stand-ins for the programs it starts.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <set>

#include "tests/joiner/routs/JoinerFixture.h"
#include "joiner/Dialogs.h"
#include "joiner/MainJoin.h"
#include "platform/Beep.h"
#include "platform/Help.h"
#include "tests/support/gui/BoxAnswerer.h"
#include "tests/support/gui/MenuClick.h"

using joiner::TfrmJoin;
using testsupport::BoxAnswerer;

using Names = std::set<std::string>;

class MainJoinTest : public JoinerTest {
protected:
    void SetUp() override {
        JoinerTest::SetUp();
        programs = driveC / "Corvathen/PROGRAMS";
        startLog = prefix / "started.log";
        for (const char* program : {"Scenara", "Orbanex", "Ternel", "Solvar1", "Pelmo", "Quadel", "Solvar2"})
            InstallRecorder(program);
        WriteFragment("One", Fragment1());
        WriteFragment("Two", Fragment2());
        platform::setBeepSound([] {});
        beepsAtStart = platform::beepCount();
        window = std::make_unique<TfrmJoin>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // Every successful start beeps once; let the started programs finish their log lines
        // before their folder goes.
        Started(static_cast<std::size_t>(platform::beepCount() - beepsAtStart));
        window.reset();
        joiner::SetOpenFileAnswer({});
        platform::setBeepSound({});
        platform::setHelpViewer({});
        JoinerTest::TearDown();
    }

    // A stand-in program that notes its start in the log.
    void InstallRecorder(const std::string& name) {
        const fs::path script = programs / name;
        writeProgram(script, "#!/bin/sh\necho " + name + " >> \"" + startLog.string() + "\"\n");
    }

    // The programs started so far, once the log holds `count` of them (bounded wait).
    std::vector<std::string> Started(std::size_t count) { return WaitForLines(startLog, count); }

    Names Enabled() const {
        Names names;
        for (QAction* a : window->findChildren<QAction*>())
            if (a->isEnabled() && !a->objectName().isEmpty()) names.insert(a->objectName().toStdString());
        return names;
    }

    void WriteRecipe(const std::string& text) { writeFile(driveC / "Corvathen/Config/ToJoin.txt", text); }

    std::string GoldenRecipe() { return readFile(fs::path(JOINER_GOLDEN_DIR) / "ToJoin.txt"); }

    // Presses the tool bar button of `action` with the mouse.
    void ClickToolButton(QAction* action) {
        QWidget* button = window->ToolBar1->widgetForAction(action);
        ASSERT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Opens the menu from the menu bar with the mouse and clicks its item `action`.
    void ClickMenuItem(const char* menuTitle, QAction* action) {
        testsupport::ClickMenuItem(*window, menuTitle, action);
    }

    // Clicks into `field`, selects its text with Ctrl+A, deletes it and types `text`.
    void TypeInto(QLineEdit* field, const std::string& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromStdString(text));
        ASSERT_EQ(field->text().toStdString(), text);
    }

    // Clicks the check box where it takes clicks.
    void ClickCheckBox(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
    }

    std::string Panel(int i) const {
        return (i == 1 ? window->StatusPanel1 : window->StatusPanel2)->text().toStdString();
    }

    fs::path programs, startLog;
    int beepsAtStart = 0;
    std::unique_ptr<TfrmJoin> window;
};

inline const Names kInitial = {"OpenToJoin", "FileOpenFgm1", "FileOpenFgm2", "FileExit1", "HelpContents1"};

inline Names With(Names names, std::initializer_list<const char*> more) {
    for (const char* m : more) names.insert(m);
    return names;
}
