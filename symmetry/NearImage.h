#pragma once
// The image of an internal coordinate that the exact matching of the generator table misses:
// found as far as the deviation of the coordinate's atoms from symmetry explains.
#include <array>
#include <vector>

#include "symmetry/Array.h"
#include "symmetry/AtomRow.h"
#include "symmetry/CandidateIndex.h"
#include "symmetry/ImageBounds.h"

namespace orbanex {

using Direction = std::array<float, 3>;

// The coordinate whose image is looked for: its number, how far the atoms lie from their images
// under the generator, and the untruncated projections of the two-plane rows (ReadStructures; null
// when not known, when the codes' values stand for them).
struct ImageSource {
    int coordinate = 0;
    const AtomDeviations& deviations;
    const Array<float>* planeProjections = nullptr;
};

// The coordinate j (or -j, with the opposite sign) of `rows` (index 0 unused) that the image row
// matches when its directions lie no farther from the stored ones, and its projection codes no
// more truncation steps apart, than the deviation of the source's atoms explains (BoundsOf), nor
// less than the exact matching's tolerance allows; the fewest steps and the nearest directions
// decide. Planes of the same three atoms about another centre are compared atom by atom through
// the untruncated projections. 0 when no coordinate matches, or when two coordinates (or one with
// both signs) do. image: the source's row with its atoms replaced by their images and its direction
// columns as they were; turned6, turned12: the images of its directions (of columns 6 and 12 where
// those are not 0); candidates: the index of `rows`; svec: the stored directions.
int FindNearImage(const AtomRow& image, const ImageSource& source, const Direction& turned6,
                  const Direction& turned12, const std::vector<AtomRow>& rows, const CandidateIndex& candidates,
                  const Array<float>& svec);

}  // namespace orbanex
