#include "modelfolder/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "modelfolder/Error.h"
#include "platform/ReadFile.h"
#include "platform/SystemError.h"
#include "platform/WinPath.h"

namespace fs = std::filesystem;

namespace modelfolder {

namespace {

// Windows tells a missing folder from a missing file.
std::string reasonFor(int err, const fs::path& host) {
    if (err == ENOENT) {
        std::error_code ec;
        const fs::path parent = host.parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec)) return platform::systemReason(ENOTDIR);
    }
    return platform::systemReason(err);
}

// The first `c` in text at or after `from`, or text's size.
std::size_t nextOf(const std::string& text, char c, std::size_t from) {
    const void* at = std::memchr(text.data() + from, c, text.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : text.size();
}

}  // namespace

TextLines::TextLines(const std::string& windowsPath) {
    const fs::path host = platform::toHostPath(windowsPath);
    if (const int err = platform::readRegularFile(host, text_))
        throw Error(CannotOpenMessage(windowsPath, reasonFor(err, host)));
    if (const auto nul = text_.find('\0'); nul != std::string::npos) text_.resize(nul);

    // The next CR and the next LF are each searched for again only once passed, so every byte
    // is looked at a bounded number of times whatever the line ends.
    const std::size_t n = text_.size();
    std::size_t cr = nextOf(text_, '\r', 0), lf = nextOf(text_, '\n', 0);
    std::size_t start = 0;
    while (start < n) {
        if (cr < start) cr = nextOf(text_, '\r', start);
        if (lf < start) lf = nextOf(text_, '\n', start);
        std::size_t end = std::min(cr, lf);
        spans_.emplace_back(start, end - start);
        if (end < n && text_[end] == '\r') ++end;
        if (end < n && text_[end] == '\n') ++end;
        start = end;
    }
}

std::string_view TextLines::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= spans_.size()) throw Error(ListIndexMessage(index));
    return (*this)[static_cast<std::size_t>(index)];
}

std::vector<std::string> LoadLines(const std::string& windowsPath) {
    const TextLines text(windowsPath);
    std::vector<std::string> lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) lines.emplace_back(text[i]);
    return lines;
}

const std::string& LineAt(const std::vector<std::string>& lines, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) throw Error(ListIndexMessage(index));
    return lines[static_cast<std::size_t>(index)];
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string FileSet::messageFor(const Target& target, int err) {
    if (target.failure == WriteFailure::CannotCreate)
        return CannotCreateMessage(target.windowsPath, reasonFor(err, platform::toHostPath(target.windowsPath)));
    return IoErrorMessage(IoErrorCode(err));
}

void FileSet::write(const std::string& windowsPath, std::string_view content, WriteFailure failure) {
    const Target target{windowsPath, failure};
    if (const int err = files_.write(platform::toHostPath(windowsPath), content))
        throw Error(messageFor(target, err));
    targets_.push_back(target);
}

void FileSet::commit() {
    const int err = files_.commit();
    if (err == 0) return;
    std::string message = messageFor(targets_[files_.failed()], err);
    if (files_.notPutBack().empty()) throw Error(message);
    if (!message.ends_with('.')) message += '.';
    message += ' ';
    message += platform::kNotPutBack;
    for (const auto& n : files_.notPutBack()) {
        const std::string& path = targets_[n.place].windowsPath;
        message += " \"" + path + "\" ";
        if (n.keptAt.empty()) {
            message += platform::kNewNotRemoved;
            continue;
        }
        // Beside its file: the same folder in Windows form.
        const std::string folder = path.substr(0, path.rfind('\\') + 1);
        message += std::string(platform::kOldContentsKeptIn) + " \"" + folder + n.keptAt.filename().string() +
                   "\".";
    }
    throw Error(message);
}

void ReplaceFile(const std::string& windowsPath, const std::string& content, WriteFailure failure) {
    FileSet file(failure);
    file.write(windowsPath, content);
    file.commit();
}

}  // namespace modelfolder
