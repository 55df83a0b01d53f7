#pragma once
// The one open-file dialog and the one default error box of Fusolet (on qtcommon/).
#include <functional>
#include <optional>
#include <string>

#include "qtcommon/Messages.h"

class QString;
class QWidget;

namespace joiner {

inline constexpr const char* ProgramName = "Fusolet";

struct OpenFileRequest {
    std::string initialFolder;  // Windows path; empty: no initial folder
    std::string fileName;       // proposed file name
    std::string filterName;     // "InfTable.txt"
    std::string filterPattern;  // "*.txt"
};

// Shows the open dialog; returns the chosen file in Windows form, or nothing when cancelled.
std::optional<std::string> ChooseOpenFile(QWidget* parent, const OpenFileRequest& request);

// Test hook (qtcommon/TestHook.h): the answer gives the host file the user picks (or nothing, for
// Cancel); empty restores the dialog.
using OpenFileAnswer = std::function<std::optional<std::string>(const OpenFileRequest&)>;
void SetOpenFileAnswer(OpenFileAnswer answer);

// The default error box: titled with the program name, the message with its full stop.
void ShowDefaultError(QWidget* parent, const std::string& message);

}  // namespace joiner
