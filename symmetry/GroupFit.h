#pragma once
// How far a molecule lies from being symmetric under a group: each atom against the mean of the
// images that the group's operations bring onto it. A candidate frame built from a few atoms lies a
// little off the elements the molecule has; the fit first turns it onto them, so that the measure
// is the molecule's, not the frame's.
#include <vector>

#include "symmetry/MoleculeGeometry.h"

namespace orbanex {

// group: every operation of the group (the identity included), in the frame whose axes are the
// rows of `frame`. Turns `frame` to where the molecule fits the group best and gives the largest
// distance of an atom from the mean of its images there; negative when an operation carries an
// atom onto no atom of its mass within reach, or two atoms onto one.
double FitGroup(const Atoms& atoms, const std::vector<Matrix3>& group, Matrix3& frame);

// Every product of the generators (the identity first), operations that agree to 0.001 in every
// element taken as one; empty when there are more than `limit`.
std::vector<Matrix3> GroupOf(const std::vector<Matrix3>& generators, std::size_t limit = 240);

}  // namespace orbanex
