// Test main for Molvista: the GUI tests need a QApplication on a real display (Xvfb).
#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listOnly = true;
    std::unique_ptr<QApplication> app;
    if (!listOnly) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);  // Esc tests close the window
    }
    return RUN_ALL_TESTS();
}
