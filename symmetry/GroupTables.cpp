#include "symmetry/GroupTables.h"

#include "symmetry/Char4.h"

namespace orbanex {

namespace {

struct GroupRow {
    const char* name;
    int generators;
    const char* generatorNames[3];
};

constexpr GroupRow kInitialRows[kGroupCount] = {
    {"  C1", 0, {"    ", "    ", "    "}}, {" C2h", 2, {"sigz", " c2z", "    "}},
    {" C2v", 2, {"sigy", "sigx", "    "}}, {" D2h", 3, {"sigz", "sigy", "sigx"}},
    {"  Cs", 1, {"sigz", "    ", "    "}}, {"  D2", 2, {" c2x", " c2y", "    "}},
    {"  Ci", 1, {" inv", "    ", "    "}}, {"  C2", 1, {" c2z", "    ", "    "}},
    {" C  ", 1, {"  cn", "    ", "    "}}, {" C v", 2, {"  cn", "sigy", "    "}},
    {" C h", 2, {"  cn", "sigz", "    "}}, {" D  ", 2, {"  cn", " c2x", "    "}},
    {" D d", 2, {"  sn", " c2x", "    "}}, {" D h", 3, {"  cn", " c2x", "sigz"}},
    {" S  ", 1, {"  sn", "    ", "    "}}, {"   T", 3, {"   t", "    ", "    "}},
    {"  Td", 4, {"   t", "sigd", "    "}}, {"  Th", 4, {"   t", " inv", "    "}},
    {"   O", 4, {"   t", " c2d", "    "}}, {"  Oh", 5, {"   t", " c2d", " inv"}},
};

}  // namespace

GroupTables InitialGroupTables() {
    GroupTables tables;
    for (int code = 1; code <= kGroupCount; ++code) {
        const GroupRow& row = kInitialRows[code - 1];
        tables.groupNameTable(code) = Word4(row.name);
        tables.generatorCountTable(code) = row.generators;
        for (int k = 1; k <= 3; ++k) tables.generatorNameTable(k, code) = Word4(row.generatorNames[k - 1]);
    }
    return tables;
}

int GroupOrder(int groupCode, int axisOrder) {
    const int n = axisOrder == 0 ? 10 : axisOrder;
    switch (groupCode) {
    case kGroupD2h: return 8;
    case kGroupC2h:
    case kGroupC2v:
    case kGroupD2: return 4;
    case kGroupCs:
    case kGroupCi:
    case kGroupC2: return 2;
    case kGroupCn:
    case kGroupS2n: return n;
    case kGroupCnv:
    case kGroupCnh:
    case kGroupDn: return 2 * n;
    case kGroupDnd:
    case kGroupDnh: return 4 * n;
    case kGroupT: return 12;
    case kGroupTd:
    case kGroupTh:
    case kGroupO: return 24;
    case kGroupOh: return 48;
    default: return 1;
    }
}

const Array<float>& D2hOperationTable() {
    static const Array<float> table = [] {
        constexpr float kSigns[7][3] = {{1, 1, -1},  {1, -1, 1},   {-1, 1, 1}, {1, -1, -1},
                                        {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}};
        Array<float> t(3, 7);
        for (int test = 1; test <= 7; ++test)
            for (int k = 1; k <= 3; ++k) t(k, test) = kSigns[test - 1][k - 1];
        return t;
    }();
    return table;
}

void D2hOperation(const Array<float>& table, int test, Array<float>& R) {
    R.allocate(3, 3);
    for (int k = 1; k <= 3; ++k) R(k, k) = table(k, test);
}

}  // namespace orbanex
