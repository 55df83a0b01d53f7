#include "platform/WinPath.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> splitComponents(const std::string& rest) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// Appends the components to base, each matched case-insensitively against what exists.
fs::path appendMatching(fs::path base, const std::vector<std::string>& parts) {
    bool matching = true;
    for (const std::string& part : parts) {
        if (part == "." ) continue;
        if (part == "..") { base = base.parent_path(); continue; }
        fs::path next = base / part;
        std::error_code ec;
        if (matching && !fs::exists(next, ec)) {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(base, ec)) {
                if (equalsIgnoreCase(entry.path().filename().string(), part)) {
                    next = entry.path();
                    found = true;
                    break;
                }
            }
            matching = found;
        }
        base = next;
    }
    return base;
}

bool isDriveLetterPath(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool endsWithSeparator(const std::string& p) {
    return !p.empty() && (p.back() == '\\' || p.back() == '/');
}

// Whether `path` lies at or below `root`; sets `rest` to the part after it.
bool below(const fs::path& path, const fs::path& root, fs::path& rest) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    if (rootEnd != root.end()) {
        // A trailing empty component of root ("dir/") still counts as a match.
        if (!(std::next(rootEnd) == root.end() && rootEnd->empty())) return false;
    }
    rest.clear();
    for (; pathIt != path.end(); ++pathIt) rest /= *pathIt;
    return true;
}

}  // namespace

fs::path winePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return fs::path(prefix);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".wine";
}

fs::path toHostPath(const std::string& windowsPath) {
    const bool trailing = endsWithSeparator(windowsPath);
    fs::path result;
    if (!isDriveLetterPath(windowsPath)) {
        const auto parts = splitComponents(windowsPath);
        const bool absolute = !windowsPath.empty() && (windowsPath[0] == '/' || windowsPath[0] == '\\');
        result = appendMatching(absolute ? fs::path("/") : fs::path(), parts);
        if (!absolute && parts.empty()) result = ".";
    } else {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
        const fs::path prefix = winePrefix();
        fs::path driveRoot = prefix / "dosdevices" / (std::string(1, letter) + ":");
        std::error_code ec;
        if (!fs::exists(driveRoot, ec)) {
            if (letter == 'c') driveRoot = prefix / "drive_c";
            else if (letter == 'z') driveRoot = "/";
        }
        result = appendMatching(driveRoot, splitComponents(windowsPath.substr(2)));
    }
    if (trailing) result /= "";
    return result;
}

std::string toWindowsPath(const fs::path& hostPath) {
    std::error_code ec;
    fs::path absolute = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
    if (absolute.empty()) absolute = fs::absolute(hostPath, ec).lexically_normal();
    const std::string hostText = hostPath.string();
    const bool trailing = endsWithSeparator(hostText);

    std::string drive = "Z:";
    fs::path rest = absolute.relative_path();
    fs::path driveC = fs::weakly_canonical(winePrefix() / "drive_c", ec);
    if (const fs::path link = winePrefix() / "dosdevices" / "c:"; fs::exists(link, ec))
        driveC = fs::weakly_canonical(link, ec);
    fs::path underC;
    if (below(absolute, driveC, underC)) {
        drive = "C:";
        rest = underC;
    }
    std::string text = drive;
    for (const auto& part : rest) {
        if (part.empty()) continue;
        text += '\\';
        text += part.string();
    }
    if (trailing || rest.empty() || text.size() == 2) {
        if (text.back() != '\\') text += '\\';
    }
    return text;
}

}  // namespace platform
