#pragma once
// The search for the groups made of two-fold axes and mirror planes along the principal axes and
// the inversion: C1, Cs, Ci, C2, C2v, C2h, D2, D2h.
#include "symmetry/Array.h"
#include "symmetry/GroupTables.h"

namespace orbanex {

// Tests the seven operations of the D2h table on the centred molecule, turns a found two-fold
// axis (or, without one, the normal of a found mirror) onto z, composes the turn into axisFrame,
// and gives the group in groupCode. The generators of the group lead operationMatrices and
// atomImages, expressed in the new frame. Always names a group (C1 at worst).
void FindLowGroup(const int& nAtoms, const Array<float>& d2hTable, Array<float>& x, Array<float>& y,
                  Array<float>& z, const Array<float>& mass, Array<int>& atomImages,
                  Array<float>& operationMatrices, Array<float>& axisFrame, GroupTables& tables, int& groupCode);

}  // namespace orbanex
