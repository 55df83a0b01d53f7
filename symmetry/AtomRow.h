#pragma once
// One row of the atom rows of the internal coordinates (columns 1 to 12, index 0 unused), as the
// generator table compares them.
#include <array>
#include <cstdlib>

#include "symmetry/Params.h"

namespace orbanex {

using AtomRow = std::array<int, 13>;

// Larger magnitudes in a row are projection codes, not atom numbers.
constexpr int kCodeThreshold = kAtomNumberLimit;

// A coordinate between two planes: a projection code in column 4.
inline bool IsTwoPlaneRow(const AtomRow& row) { return std::abs(row[4]) > kCodeThreshold; }

// Whether the bond, angle or out-of-plane row t has the atoms of the image row: the same centre
// (column 2) and column 8, and the atoms {1, 3, 4} in one of the three arrangements that keep the
// fourth atom of t apart.
inline bool SameAtoms(const AtomRow& image, const AtomRow& t) {
    if (t[2] != image[2] || t[8] != image[8]) return false;
    auto samePair = [](int a, int b, int t1, int t3) { return (a == t1 && b == t3) || (a == t3 && b == t1); };
    const int t1 = t[1], t3 = t[3], t4 = t[4];
    return (image[4] == t4 && samePair(image[1], image[3], t1, t3)) ||
           (image[1] == t4 && samePair(image[3], image[4], t1, t3)) ||
           (image[3] == t4 && samePair(image[4], image[1], t1, t3));
}

}  // namespace orbanex
