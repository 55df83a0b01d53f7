#pragma once
// A menu command chosen as a user chooses it: the menu opened from the menu bar with the mouse,
// then its item clicked.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

inline void ClickMenuItem(QMainWindow& window, const QString& menuTitle, QAction* item) {
    QMenuBar* bar = window.menuBar();
    QMenu* menu = nullptr;
    for (QAction* m : bar->actions())
        if (m->text() == menuTitle) menu = m->menu();
    ASSERT_TRUE(menu) << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
}

}  // namespace testsupport
