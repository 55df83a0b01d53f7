#include "symmetry/ModelValues.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/WinPath.h"
#include "symmetry/Params.h"
#include "symmetry/Tarnix.h"

namespace orbanex {
namespace {

[[noreturn]] void AtomValueError(const char* file, int line, int atom, const std::string& what) {
    FatalError(std::string("Error in file ") + file + ", line " + std::to_string(line) + ": atom " +
               std::to_string(atom) + " has " + what);
}

// The most records a file of `bytes` bytes can hold when read free-form: a record takes one
// character at least (a slash ends a read) and, but for the last, a line end.
std::uintmax_t RecordsThatFit(std::uintmax_t bytes) { return bytes / 2 + bytes % 2; }

}  // namespace

std::string ShortestText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void CheckAtomCount(int nAtoms) {
    if (nAtoms > kAtomNumberLimit)
        FatalError("Error in file InfTable.txt: " + std::to_string(nAtoms) + " atoms, more than the limit of " +
                   std::to_string(kAtomNumberLimit));
}

void CheckMass(float mass, int line, int atom) {
    if (mass == 0.0f) AtomValueError("AtomMasses.txt", line, atom, "the mass 0");
    if (!(mass > 0.0f) || !std::isfinite(mass))
        AtomValueError("AtomMasses.txt", line, atom, "the mass " + ShortestText(mass) + ", not a positive one");
    // The analysis works with 1.088 / mass and turns it back into the mass.
    if (!std::isfinite(1.088f / mass))
        AtomValueError("AtomMasses.txt", line, atom,
                       "the mass " + ShortestText(mass) + ", too small to divide by");
}

void CheckCoordinate(float value, int line, int atom) {
    if (!std::isfinite(value * value))
        AtomValueError("AtomCoords.txt", line, atom,
                       "the coordinate " + ShortestText(value) + ", too large to square");
}

void CheckStructureCounts(const Array<int>& modelInfo) {
    struct Kind {
        int element;
        const char* file;
        const char* what;
    };
    const Kind kinds[] = {{kInfoBonds, "BqStructures.txt", "bonds"},
                          {kInfoAlpha, "BaStructures.txt", "alphas"},
                          {kInfoGamma, "BgStructures.txt", "gammas"},
                          {kInfoRo, "BrStructures.txt", "ros"},
                          {kInfoHi, "BhStructures.txt", "his"}};
    constexpr int kStructureNameField = 40;  // the structure reader's name field
    for (const Kind& kind : kinds) {
        const int count = modelInfo(kind.element);
        if (count == 0 && kind.element != kInfoBonds) continue;
        // Opened as the structure reader opens it: a regular file, a link to one followed.
        const std::filesystem::path file = platform::toHostPath(kind.file);
        std::error_code error;
        const bool regular = std::filesystem::is_regular_file(file, error);
        const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
        if (!regular || error) FatalError("Error opening file " + PadField(kind.file, kStructureNameField));
        if (static_cast<std::uintmax_t>(count) > RecordsThatFit(size))
            FatalError("Error in file InfTable.txt: " + std::to_string(count) + " " + kind.what + ", more than " +
                       kind.file + " can hold");
    }
}

}  // namespace orbanex
