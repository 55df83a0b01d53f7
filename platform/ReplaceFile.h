#pragma once
// Replacing files whole and safely. Each new content goes to a temporary file created
// exclusively (never an existing name, so never through a planted link) in the target's folder;
// it is written, flushed and closed, and only then renamed over the target. An existing name is
// never opened for writing: a failure leaves the old file as it was, and no empty or partly
// written file where none was.
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Several files replaced together: `write` stores every content in its temporary; `commit`
// renames them over their targets in the order written. Temporaries not renamed are removed
// when the object ends, so a set given up before `commit` leaves every target as it was.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // 0, or the errno of the failure. A target that is a folder fails with EISDIR, a regular file
    // without write permission (Windows' read-only attribute) with EACCES. A target that is a
    // link is replaced by a regular file; what it pointed to is not touched.
    int write(const std::filesystem::path& target, std::string_view content);

    // 0, or the errno of the first rename that fails (the temporaries after it are removed).
    int commit();

    // Temporaries written and not yet renamed; after a failed commit the first of them is the one
    // whose rename failed.
    std::size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        std::filesystem::path temporary, target;
    };
    std::vector<Pending> pending_;
};

// One file replaced as above: 0, or the errno of the failure.
int replaceFile(const std::filesystem::path& target, std::string_view content);

}  // namespace platform
