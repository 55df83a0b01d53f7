#pragma once
// The search for the groups with one main axis along z: Cn, Cnv, Cnh, Dn, Dnd, Dnh, S2n and the
// linear groups.
#include "symmetry/Array.h"
#include "symmetry/GroupTables.h"

namespace orbanex {

// Values of the search status.
constexpr int kAxialFound = 0;
constexpr int kAxialTryLow = 111;          // no axis above order 2 and no improper axis
constexpr int kAxialDegenerate = 1010;     // no rotation about z at all
constexpr int kAxialLinearVectors = 1000;  // linear, direction-vector count neither 0 nor 2
constexpr int kLinearMark = 1000;

// Looks for the main rotation and improper axes about z, a vertical element, the inversion and
// the horizontal mirror; turns the reference direction onto +x (composing the turn into
// axisFrame) and gives groupCode and axisOrder (0 for a linear molecule). svec holds svecCount
// direction vectors in the input frame (only the first is read, for a linear molecule). With
// status 1010 the doubling list holds the reference atom and its equivalents.
void FindAxialGroup(const int& nAtoms, const int& svecCount, const Array<float>& svec, Array<float>& x,
                    Array<float>& y, Array<float>& z, const Array<float>& mass, Array<int>& atomImages,
                    Array<float>& operationMatrices, Array<float>& axisFrame, Array<int>& doublingList,
                    GroupTables& tables, int& groupCode, int& axisOrder, int& linearMark, int& searchStatus,
                    int& listLength);

// Records the generators of the axial group groupCode with a rotation of order n about z, tested
// in the frame as it stands (its vertical element along x), in the order of their names, and sets
// the names that depend on the parity of the axis order; axisOrder := the order the group's name
// carries. False when one of them does not carry the molecule onto itself.
bool RecordAxialGroup(int nAtoms, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                      const Array<float>& mass, Array<int>& atomImages, Array<float>& operationMatrices,
                      GroupTables& tables, int groupCode, int n, int& axisOrder);

}  // namespace orbanex
