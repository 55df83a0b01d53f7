#pragma once
// Fixture for Molvista's GUI tests: a fresh main window on the real display in a Wine prefix of the
// test's own, file dialogs answered by the test and message boxes recorded instead of shown.
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "builder/CommonDialogs.h"
#include "builder/routs/Routs.h"
#include "builder/frmMain.h"
#include "platform/WinPath.h"
#include "tests/support/Files.h"
#include "tests/support/PrefixTest.h"

using testsupport::readFile;

struct RecordedMessage {
    std::string title;
    std::string text;
    MessageKind kind;
};

class MolvistaWindowTest : public testsupport::PrefixTest {
protected:
    void SetUp() override {
        ResetProgramState();
        SetMessageRecorder([this](const std::string& title, const std::string& text, MessageKind kind) {
            messages.push_back({title, text, kind});
        });
        SetFileDialogAnswer([this](const FileDialogRequest& request) -> std::optional<std::string> {
            dialogRequests.push_back(request);
            if (dialogAnswers.empty()) return std::nullopt;
            auto answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer;
        });
        window = std::make_unique<TfrmGL>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->view->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override {
        window.reset();
        SetMessageRecorder({});
        SetFileDialogAnswer({});
    }

    // In the next file dialog the user picks this file, given in Windows form (nothing: the user
    // cancels).
    void answerFileDialog(const std::optional<std::string>& windowsPath) {
        dialogAnswers.push_back(windowsPath ? std::optional(host(*windowsPath).string()) : std::nullopt);
    }

    std::filesystem::path host(const std::string& windowsPath) { return platform::toHostPath(windowsPath); }

    // Writes `model` as a model folder at the Windows path `folder` (ending with a backslash).
    void writeModel(const std::string& folder, TModel model) {
        std::filesystem::create_directories(host(folder));
        modelfolder::WriteModelFolder(folder, model);
    }

    // A key pressed on the 3D view, as the user does it.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->view, key, modifiers);
    }

    // The picture the view shows now (it is drawn anew for the grab).
    QImage grab() {
        QApplication::processEvents();
        return window->view->grabFramebuffer();
    }

    std::unique_ptr<TfrmGL> window;
    std::vector<RecordedMessage> messages;
    std::vector<FileDialogRequest> dialogRequests;
    std::deque<std::optional<std::string>> dialogAnswers;
};
