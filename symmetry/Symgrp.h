#pragma once
// Principal axes of inertia: the centred molecule, its inertia tensor and the axis frame.
#include "symmetry/GenInf.h"

namespace orbanex {

// Centres x, y, z (nAtoms each) on the mass centre and fills tensor (6: xx, xy, yy, xz, yz, zz),
// scaled to trace 30.
void InertiaTensor(Array<float>& tensor, const int& nAtoms, Array<float>& x, Array<float>& y, Array<float>& z,
                   const Array<float>& masses);

// With doublingFlag 1 the atoms doublingList(1..listLength) weigh double. Centres the atoms,
// finds the principal axes (columns of axisMatrix, 3 x 3) and the class (1 distinct moments,
// 2 symmetric top with the unique axis on z, 3 spherical top) and, unless the class is 3, turns
// the coordinates into that frame. masses are returned unchanged.
void InertiaAxes(const int& doublingFlag, const int& listLength, const int& nAtoms, Array<float>& x,
                 Array<float>& y, Array<float>& z, Array<float>& masses, const Array<int>& doublingList,
                 Array<float>& axisMatrix, int& inertiaClass);

// Makes the 3 x 3 axis frame right-handed by negating column 1 when its determinant is not positive.
void FixAxisFrame(Array<float>& axisMatrix);

}  // namespace orbanex
