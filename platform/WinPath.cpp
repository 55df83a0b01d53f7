#include "platform/WinPath.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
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

// The entry of `folder` named `name` ignoring case, or an empty path when there is none.
fs::path entryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const fs::path found = entry.path().filename();
        if (equalsIgnoreCase(found.string(), name)) return found;
    }
    return {};
}

// Appends the components to `root`, each matched case-insensitively against what exists. ".."
// never climbs above `root` (a drive's root stays its root, as on Windows), except in a relative
// path, where it stands for the folders above the current one, at most `climbs` of them.
fs::path appendMatching(const fs::path& root, const std::vector<std::string>& parts,
                        std::size_t climbs = SIZE_MAX) {
    fs::path base = root;
    bool matching = true;
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (root.empty() && (base.empty() || base.filename() == "..")) {
                if (climbs > 0) base /= "..", --climbs;
            } else if (base != root) {
                base = base.parent_path();
            }
            continue;
        }
        fs::path next = base / part;
        std::error_code ec;
        if (matching && !fs::exists(next, ec)) {
            const fs::path found = entryIgnoringCase(base, part);
            matching = !found.empty();
            if (matching) next = base / found;
        }
        base = next;
    }
    return base;
}

bool isDriveLetterPath(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool endsWithSeparator(const std::string& p) { return !p.empty() && (p.back() == '\\' || p.back() == '/'); }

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

fs::path driveRoot(const fs::path& prefix, char letter) {
    fs::path root = prefix / "dosdevices" / (std::string(1, letter) + ":");
    std::error_code ec;
    if (!fs::exists(root, ec)) {
        if (letter == 'c') root = prefix / "drive_c";
        else if (letter == 'z') root = "/";
    }
    return root;
}

// How many folders the current directory lies below the root of the drive that holds it: a
// relative ".." climbs no higher, as on Windows. Unbounded outside every drive but Z:, whose
// root is the host's.
std::size_t climbsToDriveRoot() {
    std::error_code ec;
    const fs::path current = fs::weakly_canonical(fs::current_path(ec), ec);
    if (current.empty()) return SIZE_MAX;
    std::size_t climbs = SIZE_MAX;
    for (char letter = 'a'; letter <= 'y'; ++letter) {
        const fs::path root = fs::weakly_canonical(driveRoot(winePrefix(), letter), ec);
        fs::path rest;
        if (ec || !fs::is_directory(root, ec) || root == root.root_path() || !below(current, root, rest)) continue;
        climbs = std::min<std::size_t>(climbs, std::distance(rest.begin(), rest.end()));
    }
    return climbs;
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
        const bool climbs = std::find(parts.begin(), parts.end(), "..") != parts.end();
        result = absolute ? appendMatching("/", parts)
                          : appendMatching({}, parts, climbs ? climbsToDriveRoot() : SIZE_MAX);
        if (!absolute && parts.empty()) result = ".";
    } else {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
        result = appendMatching(driveRoot(winePrefix(), letter), splitComponents(windowsPath.substr(2)));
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
    const fs::path driveC = fs::weakly_canonical(driveRoot(winePrefix(), 'c'), ec);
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
