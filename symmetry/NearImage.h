#pragma once
// The image of an internal coordinate that the exact matching of the generator table misses:
// found with the tolerance of the point-group search.
#include <array>
#include <vector>

#include "symmetry/Array.h"
#include "symmetry/AtomRow.h"
#include "symmetry/CandidateIndex.h"

namespace orbanex {

using Direction = std::array<float, 3>;

// The coordinate j (or -j, with the opposite sign) of `rows` (index 0 unused) that the image row
// matches when its directions may lie as far from the stored ones as atoms within the point-group
// search's tolerance can turn them, and its projection codes one truncation step from the
// stored ones; the nearest directions and the equal codes decide. 0 when no coordinate matches,
// or when two coordinates (or one with both signs) do. image: a coordinate's row with its atoms
// replaced by their images and its direction columns as they were; turned6, turned12: the images
// of its directions (of columns 6 and 12 where those are not 0); candidates: the index of `rows`;
// svec: the stored directions.
int FindNearImage(const AtomRow& image, const Direction& turned6, const Direction& turned12,
                  const std::vector<AtomRow>& rows, const CandidateIndex& candidates, const Array<float>& svec);

}  // namespace orbanex
