#pragma once
// Whole-file reading and writing by Windows path (mapped through platform/WinPath.h).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ReplaceFile.h"

namespace modelfolder {

// The file's lines, split at CR, LF or CR LF; a last line without an end counts; a NUL ends the
// text. Throws Error "Cannot open file "<windowsPath>". <reason>".
std::vector<std::string> LoadLines(const std::string& windowsPath);

// Line `index` (from 0) of `lines`, or Error "List index out of bounds (<index>)".
const std::string& LineAt(const std::vector<std::string>& lines, int index);

// The same lines without a copy of each: the text once, and where each line lies in it.
class TextLines {
public:
    explicit TextLines(const std::string& windowsPath);
    std::size_t size() const { return spans_.size(); }
    std::string_view operator[](std::size_t i) const {
        return std::string_view(text_).substr(spans_[i].first, spans_[i].second);
    }
    // Line `index`, or Error "List index out of bounds (<index>)".
    std::string_view at(int index) const;

private:
    std::string text_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // start, length
};

// Each line followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

enum class WriteFailure {
    IoCode,       // the writer's texts: "File not found", "Invalid filename", ... "I/O error %d"
    CannotCreate  // "Cannot create file "<windowsPath>". <reason>"
};

// Files replaced together (platform::FileReplacement): every `write` goes to a temporary beside
// its file, `commit` renames them all. A failure throws Error in the style asked for; files not
// yet committed are then left as they were. A commit that cannot put back every file it had
// replaced adds to its message the files it could not, and where their old contents are kept.
class FileSet {
public:
    explicit FileSet(WriteFailure failure) : failure_(failure) {}
    void write(const std::string& windowsPath, std::string_view content) { write(windowsPath, content, failure_); }
    // The same, with a failure of this file told in the style given.
    void write(const std::string& windowsPath, std::string_view content, WriteFailure failure);
    void commit();

private:
    struct Target {
        std::string windowsPath;
        WriteFailure failure;
    };
    static std::string messageFor(const Target& target, int err);
    WriteFailure failure_;
    std::vector<Target> targets_;
    platform::FileReplacement files_;
};

// One file replaced as above.
void ReplaceFile(const std::string& windowsPath, const std::string& content,
                 WriteFailure failure = WriteFailure::IoCode);

}  // namespace modelfolder
