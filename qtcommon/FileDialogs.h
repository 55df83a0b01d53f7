#pragma once
// What the programs' file dialogs share: the filter form, running the dialog, the test hook and the
// picked file in Windows form.
#include <optional>
#include <string>

#include "qtcommon/TestHook.h"

class QFileDialog;
class QString;

namespace qtcommon {

// "Text files (*.txt)|*.txt|All (*.*)|*.*" -> "Text files (*.txt);;All (*.*)"
QString QtNameFilter(const std::string& filter);

// Runs the dialog modally: the file picked, as a host path, or nothing when cancelled.
std::optional<std::string> ExecFileDialog(QFileDialog& dialog);

// A program's file-dialog test hook (see TestHook.h): it gets the program's request and returns
// the host file the user picks, or nothing for Cancel.
template <typename Request>
using FileDialogAnswer = TestHook<std::optional<std::string>(const Request&)>;

std::optional<std::string> InWindowsForm(const std::optional<std::string>& hostPath);

// The file the user picks for `request`, in Windows form (nothing for Cancel): the test's answer
// while one is set, else the real dialog that `show` runs.
template <typename Request, typename Show>
std::optional<std::string> PickFile(const FileDialogAnswer<Request>& answer, const Request& request, Show&& show) {
    return InWindowsForm(answer ? answer(request) : show());
}

}  // namespace qtcommon
