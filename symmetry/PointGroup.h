#pragma once
// The point-group determination: principal axes, the low, axial or cubic search with their
// fall-backs, the group and generator names, the final frame and the generator image table.
#include "symmetry/Array.h"
#include "symmetry/GenInf.h"

namespace orbanex {

// Error codes of the determination.
constexpr int kPointGroupFound = 0;
// C1 after a degeneracy of the moments that no search resolved: only groupNames(1) and
// blockSizes(1..3) are set.
constexpr int kPointGroupNoGenerators = 1;
constexpr int kPointGroupLinearVectors = 2;  // linear with a direction-vector count other than 0, 2
// 3 and 4 come from BuildGeneratorTable; 111 and 1010 are fall-back statuses that pass through.
// C1 because the search found no symmetry element; the results are set as for
// kPointGroupNoGenerators.
constexpr int kPointGroupNoSymmetry = 5;

// Group kinds in blockSizes(1).
constexpr int kGroupKindLow = 1;
constexpr int kGroupKindAxial = 2;
constexpr int kGroupKindCubic = 3;

// atomCoords (nAtoms, 3) in; on a group with generators replaced by the coordinates centred and
// turned into the group's frame. atomList (nCoords, 12) and svec/svecCount as the structure
// reader left them; svec rows 1..svecCount are turned into the new frame. blockSizes(1..3) :=
// group kind, generator count, nCoords. generatorTable is allocated (nCoords, generators). axes
// (3, 3): the frame whose columns are the new axes in the input frame (input = axes * new).
// groupNames(1) the group, (2..4) the generators. Fall-back messages go to the error channel.
// planeProjections: those of ReadStructures, for the image table's near search.
void DeterminePointGroup(const int& nAtoms, const int& nCoords, Array<float>& atomCoords,
                         const Array<int>& atomList, const Array<float>& atomMasses, Array<float>& svec,
                         int& svecCount, Array<int>& blockSizes, Array<int>& generatorTable, Array<float>& axes,
                         Array<Label4>& groupNames, int& errorCode,
                         const Array<float>* planeProjections = nullptr);

}  // namespace orbanex
