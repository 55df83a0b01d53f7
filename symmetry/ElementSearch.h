#pragma once
// A second look for the point group where the principal axes cannot be trusted (moments equal or
// close, or a search whose elements did not close): the main axis and the vertical elements taken
// from what the molecule itself defines (the directions of the atoms of its smallest sets of
// equivalent atoms, the midpoints of their pairs, the normals of their triples, their centroids),
// so that the group found does not depend on how the molecule lies. A candidate group is taken only
// where the molecule fits it: every atom within kGroupFitLimit of the mean of its images, in the
// frame that fits best.
#include <optional>

#include "symmetry/MoleculeGeometry.h"

namespace orbanex {

// Atoms within this of their mean image move by less than twice it under any operation of the
// group: within the coincidence tolerance, with room for noise and the four decimals.
inline constexpr double kGroupFitLimit = 0.0035;

struct ElementGroup {
    int groupCode;      // as the axial search names it (Cn, Cnv, Cnh, Dn, Dnd, Dnh, S2n)
    int rotationOrder;  // n of the main rotation about z
    int order;          // the number of operations
    Matrix3 frame;      // rows: the group's axes in the atoms' frame (z the main axis, x the vertical element)
};

// The largest group of more than `beat` operations with a main axis of order 2 to 9; nothing
// when there is none. moments: those of `atoms`.
std::optional<ElementGroup> FindGroupFromElements(const Atoms& atoms, const PrincipalMoments& moments, int beat);

}  // namespace orbanex
