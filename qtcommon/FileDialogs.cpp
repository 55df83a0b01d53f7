#include "qtcommon/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/WinPath.h"

namespace qtcommon {

QString QtNameFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        if (!description.contains(patterns)) description += " (" + patterns + ")";
        out << description;
    }
    return out.join(";;");
}

std::optional<std::string> ExecFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> InWindowsForm(const std::optional<std::string>& hostPath) {
    if (!hostPath) return std::nullopt;
    return platform::toWindowsPath(*hostPath);
}

}  // namespace qtcommon
