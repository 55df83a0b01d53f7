// The main of the GUI test programs: one QApplication for all the tests of a program, on the X
// server the test launcher starts for it. Listing the tests needs no display.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // Read before InitGoogleTest, which takes its own flags out of argv.
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listOnly = true;
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!listOnly) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);  // a test may close its window (Esc)
    }
    return RUN_ALL_TESTS();
}
