#include "symmetry/LowGroup.h"

#include <utility>

#include "symmetry/PointGroupFrame.h"
#include "symmetry/OperationSearch.h"

namespace orbanex {

namespace {

void SwapSlots(int a, int b, int nAtoms, Array<int>& atomImages, Array<float>& operationMatrices) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) std::swap(operationMatrices(a, r, c), operationMatrices(b, r, c));
    for (int i = 1; i <= nAtoms; ++i)
        std::swap(atomImages((a - 1) * nAtoms + i), atomImages((b - 1) * nAtoms + i));
}

}  // namespace

void FindLowGroup(const int& nAtoms, const Array<float>& d2hTable, Array<float>& x, Array<float>& y,
                  Array<float>& z, const Array<float>& mass, Array<int>& atomImages,
                  Array<float>& operationMatrices, Array<float>& axisFrame, GroupTables& tables, int& groupCode) {
    int offset = 0;
    const OperationSearch search{nAtoms, x, y, z, mass, atomImages, operationMatrices, offset};
    int f[8] = {};
    Array<float> R(3, 3);
    for (int test = 1; test <= 7; ++test) {
        D2hOperation(d2hTable, test, R);
        search.matches(R, f[test]);
    }

    // The axis to bring onto z: 1 = x, 2 = y, 0 = none (y wins when both qualify).
    int axis = 0;
    if (f[7] == 0) {
        if (f[4] == 1) axis = 1;
        if (f[5] == 1) axis = 2;
        if (f[4] == 0 && f[5] == 0) {
            if (f[3] == 1) axis = 1;
            if (f[2] == 1) axis = 2;
        }
    }
    Array<float> S(3, 3);
    if (axis == 1) {  // new coordinates (-z, y, x)
        S(3, 1) = -1.0f;
        S(2, 2) = 1.0f;
        S(1, 3) = 1.0f;
    } else if (axis == 2) {  // new coordinates (x, -z, y)
        S(1, 1) = 1.0f;
        S(3, 2) = -1.0f;
        S(2, 3) = 1.0f;
    } else {
        S = IdentityMatrix3();
    }
    ComposeFrame(axisFrame, S);
    TurnAtoms(S, nAtoms, x, y, z);

    const int reflections = f[1] + f[2] + f[3];
    if (reflections == 3) {
        groupCode = kGroupD2h;
    } else if (reflections == 2) {
        groupCode = kGroupC2v;
    } else if (reflections == 1) {
        groupCode = f[6] == 1 ? kGroupC2h : kGroupCs;
    } else {
        const int t = f[4] + f[5];
        if (t == 2) groupCode = kGroupD2;
        else if (f[7] + t == 0 && f[6] == 1) groupCode = kGroupCi;
        else if (f[7] + t == 1) groupCode = kGroupC2;
        else groupCode = kGroupC1;
    }

    if (groupCode == kGroupC2v && f[4] == 1)
        std::swap(tables.generatorNameTable(1, kGroupC2v), tables.generatorNameTable(2, kGroupC2v));
    // With its axis on z the inversion is found before the rotation; the second generator is
    // named " c2z", so it must be the rotation.
    if (groupCode == kGroupC2h && f[7] == 1) SwapSlots(2, 3, nAtoms, atomImages, operationMatrices);

    TurnOperationMatrices(tables.generatorCountTable(groupCode), operationMatrices, S);
}

}  // namespace orbanex
