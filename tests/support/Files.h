#pragma once
// Whole files read and written as bytes, with no line ends translated.
#include <filesystem>
#include <string>

namespace testsupport {

// The bytes of the file, or "" where it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Writes `text` as the whole file, making the folders on its way; returns the file.
std::filesystem::path writeFile(const std::filesystem::path& file, const std::string& text);

// Writes a script or program that its owner may run.
std::filesystem::path writeProgram(const std::filesystem::path& file, const std::string& text);

}  // namespace testsupport
