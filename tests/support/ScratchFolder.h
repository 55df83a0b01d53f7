#pragma once
// A temporary folder for tests that read and write files. When it ends, the current directory
// it found is restored and the folder removed, read-only parts included.
#include <filesystem>
#include <string>

namespace testsupport {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void enter() const { std::filesystem::current_path(path_); }

    // Writes text (as it stands, no line ends added) to a file below the folder, making the
    // folders on its way.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

private:
    std::filesystem::path start_;
    std::filesystem::path path_;
};

}  // namespace testsupport
