#pragma once
// A fuzz input as a model folder: the input is cut at "@@" into the files below, in this order;
// the files after the last piece are written empty.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "modelfolder/ModelFolder.h"

namespace fuzzinput {

inline constexpr const char* kModelFiles[] = {
    modelfolder::InfTableFile,     modelfolder::AtomCoordsFile,   modelfolder::AtomMassesFile,
    modelfolder::AtomSymbolsFile,  modelfolder::BqStructuresFile, modelfolder::BaStructuresFile,
    modelfolder::BgStructuresFile, modelfolder::BgVectorsFile,    modelfolder::BrStructuresFile,
    modelfolder::BhStructuresFile, modelfolder::BhVectorsFile};

inline void writeModelFolder(const std::filesystem::path& folder, std::string_view input) {
    for (const char* name : kModelFiles) {
        const auto cut = input.find("@@");
        const std::string_view part = input.substr(0, cut);
        std::ofstream(folder / name, std::ios::binary).write(part.data(), std::streamsize(part.size()));
        input = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 2);
    }
}

}  // namespace fuzzinput
