#include "tests/support/Files.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace testsupport {

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path writeFile(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

fs::path writeProgram(const fs::path& file, const std::string& text) {
    writeFile(file, text);
    fs::permissions(file, fs::perms::owner_all);
    return file;
}

}  // namespace testsupport
