#include "symmetry/LowGroup.h"

#include <utility>

#include "symmetry/Char4.h"
#include "symmetry/GroupCheck.h"
#include "symmetry/OperationSearch.h"
#include "symmetry/PointGroupFrame.h"

namespace orbanex {

namespace {

void SwapSlots(int a, int b, int nAtoms, Array<int>& atomImages, Array<float>& operationMatrices) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) std::swap(operationMatrices(a, r, c), operationMatrices(b, r, c));
    for (int i = 1; i <= nAtoms; ++i)
        std::swap(atomImages((a - 1) * nAtoms + i), atomImages((b - 1) * nAtoms + i));
}

// The turn that brings axis 1 (x) or 2 (y) onto z; 0: none.
Array<float> TurnOfAxis(int axis) {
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
    return S;
}

struct LowChoice {
    int groupCode;
    int axis;  // brought onto z: 1 = x, 2 = y, 0 = none
};

// Where the operations found do not close (a product missed the tolerance), the largest group all
// of whose generators were found, with the turn that puts them where their names say. f: the
// flags of sigz, sigy, sigx, c2x, c2y, inv, c2z (1 to 7).
LowChoice LargestNamedChoice(const int f[8]) {
    const int mirrors = f[1] + f[2] + f[3];
    if (mirrors == 3) return {kGroupD2h, 0};
    // Two mirrors: the axis lies in both.
    if (mirrors == 2) return {kGroupC2v, f[3] == 0 ? 1 : f[2] == 0 ? 2 : 0};
    // A mirror and the two-fold axis along its normal.
    if (f[1] == 1 && f[7] == 1) return {kGroupC2h, 0};
    if (f[3] == 1 && f[4] == 1) return {kGroupC2h, 1};
    if (f[2] == 1 && f[5] == 1) return {kGroupC2h, 2};
    if (f[4] == 1 && f[5] == 1) return {kGroupD2, 0};
    if (mirrors == 1) return {kGroupCs, f[3] == 1 ? 1 : f[2] == 1 ? 2 : 0};
    if (f[7] == 1) return {kGroupC2, 0};
    if (f[5] == 1) return {kGroupC2, 2};
    if (f[4] == 1) return {kGroupC2, 1};
    if (f[6] == 1) return {kGroupCi, 0};
    return {kGroupC1, 0};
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
    const Array<float> S = TurnOfAxis(axis);
    const GroupTables startTables = tables;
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
    if (GeneratorsAreNamed(groupCode, 0, tables, operationMatrices)) return;

    // The operations found do not close, and the choice above named an operation that is not
    // where its name says: the largest group whose generators were all found, found anew in its
    // frame.
    const Array<float> back = Transpose3(S);
    ComposeFrame(axisFrame, back);
    TurnAtoms(back, nAtoms, x, y, z);
    tables = startTables;
    const LowChoice choice = LargestNamedChoice(f);
    groupCode = choice.groupCode;
    const Array<float> turn = TurnOfAxis(choice.axis);
    ComposeFrame(axisFrame, turn);
    TurnAtoms(turn, nAtoms, x, y, z);
    if (groupCode == kGroupC2v && choice.axis == 1)
        std::swap(tables.generatorNameTable(1, kGroupC2v), tables.generatorNameTable(2, kGroupC2v));
    offset = 0;
    for (int k = 1; k <= tables.generatorCountTable(groupCode); ++k) {
        int found = 0;
        NamedOperation(Char4(tables.generatorNameTable(k, groupCode)), groupCode, 0, R);
        search.matches(R, found);
        // A turn by quarter turns moves no atom off its image: every generator is found again.
        if (found == 0) groupCode = kGroupC1;
    }
}

}  // namespace orbanex
