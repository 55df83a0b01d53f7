#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <random>
#include <thread>

#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace testsupport {

ScratchFolder::ScratchFolder() : start_(fs::current_path()) {
    std::random_device seed;
    path_ = fs::temp_directory_path() /
            ("corvathen-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::current_path(start_, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // A program a test started may still be writing below the folder for a moment.
    for (int attempt = 0; attempt < 50 && (fs::remove_all(path_, ec), ec); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

fs::path ScratchFolder::write(const std::string& relative, const std::string& text) const {
    return writeFile(path_ / relative, text);
}

std::string ScratchFolder::read(const std::string& relative) const { return readFile(path_ / relative); }

}  // namespace testsupport
