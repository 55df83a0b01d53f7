#pragma once
// Replacing files whole and safely. Each new content goes to a temporary file created
// exclusively (never an existing name, so never through a planted link) in the target's folder;
// it is written, flushed and closed, and only then renamed over the target. An existing name is
// never opened for writing: a failure leaves the old file as it was, and no empty or partly
// written file where none was. The temporaries and the old files kept aside during a commit
// carry names of their own (platform/ReplacementFiles.h): what a killed process leaves of them
// is removed by the next replacement into that folder.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/ReplacementFiles.h"

namespace platform {

// Several files replaced together: `write` stores every content in its temporary; `commit`
// renames them over their targets in the order written, all or none: a commit that fails puts
// back every target it had already replaced (a target that did not exist is removed again).
// Temporaries not renamed are removed when the object ends, so a set given up before `commit`
// leaves every target as it was too.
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

    // 0, or the errno of the first step that fails; every target is then as it was before, and
    // no temporary is left, unless putting a target back failed too (notPutBack).
    int commit();

    // Temporaries written and not yet renamed; after a failed commit, the files from the one that
    // failed to the last.
    std::size_t pending() const { return pending_.size(); }
    // After a failed commit, the place (from 0, in the order written) of the file that failed.
    std::size_t failed() const { return failed_; }

    // After a failed commit, the targets it could not put back as they were: each keeps its new
    // content, and its old content stays beside it under `keptAt`, which nothing removes (empty
    // where there was no old file, and the new one could not be removed again).
    struct NotPutBack {
        std::size_t place;  // from 0, in the order written
        std::filesystem::path target, keptAt;
    };
    const std::vector<NotPutBack>& notPutBack() const { return notPutBack_; }

private:
    struct Pending {
        std::filesystem::path temporary, target;
    };
    void putBack(std::size_t renamed, std::vector<std::filesystem::path>& asides);
    std::vector<Pending> pending_;
    std::size_t failed_ = 0;
    std::vector<NotPutBack> notPutBack_;
    FoldersInUse folders_;
};

// The words in which the programs tell a NotPutBack: the first sentence, then for each file its
// name and one of the two others (with the kept copy's name after the first).
inline constexpr std::string_view kNotPutBack = "Not every file could be put back as it was.";
inline constexpr std::string_view kOldContentsKeptIn = "holds the new contents; its old contents are kept in";
inline constexpr std::string_view kNewNotRemoved = "is new and could not be removed.";

// For tests: failures of the file system that are hard to cause for real. The `n`th rename of a
// temporary over its target from now on (1: the next) fails with `error`; 0 turns it off.
void failRenameForTest(int n, int error);
// Hard links refused, as on file systems that have none (FAT, some network shares).
void refuseHardLinksForTest(bool refuse);
// From the `n`th step of undoing a failed commit on (1: the first; a step renames an old file
// back over its target or removes a new file again), every step fails with `error`; 0 turns it
// off.
void failPutBackForTest(int n, int error);
// Every removal of the replacement's own files (temporaries, old files kept aside) fails with
// `error`; 0 turns it off.
void failRemovalForTest(int error);
// `hook` runs before each rename of a commit, with its number (1: the first), and once more before
// the old files are removed, with the number of files plus one; nullptr turns it off.
void onCommitStepForTest(void (*hook)(int step));

// One file replaced as above: 0, or the errno of the failure.
int replaceFile(const std::filesystem::path& target, std::string_view content);

}  // namespace platform
