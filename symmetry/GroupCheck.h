#pragma once
// What a determination reports must hold for the molecule it prints: every generator it names is
// the operation its name says in the group's frame, carries the atoms onto atoms within the
// coincidence tolerance, and the generators together make the group named.
#include "symmetry/Array.h"
#include "symmetry/GenInf.h"
#include "symmetry/GroupTables.h"

namespace orbanex {

// Whether slots 1..(generator count of groupCode) of operationMatrices hold the generators the
// tables name for groupCode, and x, y, z (the atoms in the group's frame) go over into themselves
// under each (atomImages: the images each was found with). A cubic group's "   t" stands for three slots: a
// three-fold rotation and the two-fold rotations about z and x.
bool NamedGroupHolds(int groupCode, int axisOrder, const GroupTables& tables,
                     const Array<float>& operationMatrices, const Array<int>& atomImages, int nAtoms,
                     const Array<float>& x, const Array<float>& y, const Array<float>& z,
                     const Array<float>& mass);

// The first part of that: slots 1..count hold what the names say.
bool GeneratorsAreNamed(int groupCode, int axisOrder, const GroupTables& tables,
                        const Array<float>& operationMatrices);

// R := the operation a generator name stands for in the group's frame, as the searches record it;
// for "  cn" and "  sn" the turn by a positive angle (EROT's rotation form). False for "   t" and
// for a blank name.
bool NamedOperation(const Label4& name, int groupCode, int axisOrder, Array<float>& R);

}  // namespace orbanex
