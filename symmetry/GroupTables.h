#pragma once
// The point-group tables: group names, generator counts and generator names by group code, and
// the D2h operation table the low and cubic searches test.
#include <cstdint>

#include "symmetry/Array.h"

namespace orbanex {

enum GroupCode : int {
    kGroupC1 = 1,
    kGroupC2h = 2,
    kGroupC2v = 3,
    kGroupD2h = 4,
    kGroupCs = 5,
    kGroupD2 = 6,
    kGroupCi = 7,
    kGroupC2 = 8,
    kGroupCn = 9,
    kGroupCnv = 10,
    kGroupCnh = 11,
    kGroupDn = 12,
    kGroupDnd = 13,
    kGroupDnh = 14,
    kGroupS2n = 15,
    kGroupT = 16,
    kGroupTd = 17,
    kGroupTh = 18,
    kGroupO = 19,
    kGroupOh = 20
};
constexpr int kGroupCount = 20;

// Cells are four characters in a 4-byte word (see Char4). The searches change some generator
// names and counts; the changes hold for the rest of one determination.
struct GroupTables {
    Array<std::int32_t> groupNameTable{kGroupCount};         // (groupCode)
    Array<int> generatorCountTable{kGroupCount};             // (groupCode)
    Array<std::int32_t> generatorNameTable{3, kGroupCount};  // (generator, groupCode)
};

// The tables as every determination starts with them.
GroupTables InitialGroupTables();

// The number of operations of a group: groupCode with the axis order as the search leaves it
// (doubled for S2n; 0 for an axis of order ten named as a linear molecule's, whose found operations
// make a group of an axis of order ten).
int GroupOrder(int groupCode, int axisOrder);

// The D2h operation table: column t holds the signs of R(1,1), R(2,2), R(3,3) of test t:
// sigz, sigy, sigx, c2x, c2y, inv, c2z.
const Array<float>& D2hOperationTable();

// R (3 x 3) := the operation of test t of the table.
void D2hOperation(const Array<float>& table, int test, Array<float>& R);

}  // namespace orbanex
