#pragma once
// A second look for the low groups where principal moments lie close. The model folder keeps
// coordinates to four decimals; where two moments differ little, that rounding turns their two
// axes within their plane so far that an element of the group lying on one of them misses it by
// more than the coincidence tolerance. The molecule itself tells where such an element may lie:
// along an atom, through the midpoint of two equivalent atoms, across their difference, or square
// to the plane of the centre and two atoms.
#include "symmetry/Array.h"
#include "symmetry/GroupTables.h"

namespace orbanex {

// The molecule is centred and in the frame FindLowGroup was given; FindLowGroup found groupCode
// there. For every pair of axes whose moments lie close enough for the rounding to matter, tries
// the turns about the third axis that bring an axis of the pair onto a candidate element; where
// all three axes are uncertain, the frames about each candidate element in space and the turns
// about it. Each frame is refined to the element the atoms show there, and FindLowGroup runs in
// it. Gives true only when one of these frames gives a larger group than groupCode, with the
// first frame of the largest group in `turn` (its columns the new axes: new coordinates = turn^T
// times the old; a proper rotation).
bool FindTurnToLargerLowGroup(int nAtoms, const Array<float>& d2hTable, const Array<float>& x,
                              const Array<float>& y, const Array<float>& z, const Array<float>& mass,
                              const GroupTables& tables, int groupCode, Array<float>& turn);

}  // namespace orbanex
