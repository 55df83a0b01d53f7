#pragma once
// A window manager of a test's own: openbox on the test's display, started before the test's
// windows and stopped after them, so that focus and activation follow a window manager's rules as
// on a desktop (a closed dialog hands the focus to the window it belongs to).
#include <QProcess>
#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

class OwnWindowManager {
public:
    OwnWindowManager() = default;
    OwnWindowManager(const OwnWindowManager&) = delete;
    OwnWindowManager& operator=(const OwnWindowManager&) = delete;
    ~OwnWindowManager() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(3000);
    }

    // Starts openbox and waits until it manages the display. Empty when it does; otherwise why
    // there is no window manager, for the test's skip message.
    std::string start() {
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (openbox.isEmpty())
            return "openbox is not installed (apt-get install openbox): this test needs a window manager";
        // openbox runs its --startup command once it manages the screen.
        const std::filesystem::path ready = folder_.path() / "ready";
        process_.setProgram(openbox);
        process_.setArguments({"--sm-disable", "--startup", QString("touch '%1'").arg(ready.c_str())});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(5000)) return "openbox did not start";
        testsupport::waitUntil([&] { return std::filesystem::exists(ready) || process_.waitForFinished(20); },
                               std::chrono::seconds(10));
        if (!std::filesystem::exists(ready))
            return "openbox could not manage display " + qEnvironmentVariable("DISPLAY").toStdString() +
                   " (another window manager runs there?)";
        return {};
    }

private:
    testsupport::ScratchFolder folder_;
    QProcess process_;
};
