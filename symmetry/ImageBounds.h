#pragma once
// How far the directions and projection codes of an internal coordinate's atom row can move when
// its atoms move: how far an image that the exact matching of the generator table misses may lie
// from the image coordinate and still be explained by the atoms' own deviation from symmetry.
#include <array>

#include "symmetry/Array.h"
#include "symmetry/AtomRow.h"

namespace orbanex {

// How far one generator carries each atom from its image atom: |R x_a - x_b|, b the image of a in
// the point-group search's atomImages. Without coordinates every atom lies on its image.
class AtomDeviations {
public:
    // atomCoords (nAtoms, 3) in the frame of operationMatrices, or null.
    AtomDeviations(const Array<float>* atomCoords, const Array<float>& operationMatrices, int generator,
                   const Array<int>& atomImages, int nAtoms);
    double of(int atom) const;
    // The largest over the whole model, found once.
    double largest() const;
    bool known() const { return coords_ != nullptr; }
    bool holds(int atom) const { return atom >= 1 && atom <= nAtoms_; }
    std::array<double, 3> position(int atom) const;

private:
    const Array<float>* coords_;
    const Array<float>& operations_;
    const Array<int>& images_;
    int generator_, nAtoms_;
    mutable double largest_ = -1;
};

// The room of one atom row under one generator.
struct RowBounds {
    // Radians between the image of each direction (columns 6 and 12) and that of the image
    // coordinate.
    std::array<double, 2> direction{};
    // Two-plane rows: for each plane, how far the projections of its first and third atom's rows
    // may lie from those of the image coordinate.
    std::array<std::array<double, 2>, 2> projection{};
};

// The bounds of `row` (its own atoms, not their images). projections: the magnitudes of a two-plane
// row's end-atom projections, plane 1 first, as far as they are known (the codes' values
// otherwise).
RowBounds BoundsOf(const AtomRow& row, const std::array<double, 4>& projections, const AtomDeviations& deviations);

}  // namespace orbanex
