#include "symmetry/ModelValues.h"

#include <charconv>
#include <cmath>
#include <string>

#include "symmetry/Params.h"
#include "symmetry/Tarnix.h"

namespace orbanex {
namespace {

[[noreturn]] void AtomValueError(const char* file, int line, int atom, const std::string& what) {
    FatalError(std::string("Error in file ") + file + ", line " + std::to_string(line) + ": atom " +
               std::to_string(atom) + " has " + what);
}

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

}  // namespace orbanex
