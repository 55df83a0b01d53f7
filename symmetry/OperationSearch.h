#pragma once
// What a group search tests operations against: the molecule and the record of the operations
// found so far, bound once so that each test names only the operation.
#include "symmetry/Symmtc.h"

namespace orbanex {

struct OperationSearch {
    const int& nAtoms;
    const Array<float>& x;
    const Array<float>& y;
    const Array<float>& z;
    const Array<float>& mass;
    Array<int>& atomImages;
    Array<float>& operationMatrices;
    int& offset;  // entries of atomImages in use

    // found := 1 when R carries the molecule onto itself, the match then recorded (MatchesMolecule).
    void matches(const Array<float>& R, int& found) const {
        MatchesMolecule(nAtoms, R, found, x, y, z, mass, atomImages, operationMatrices, offset);
    }
};

}  // namespace orbanex
