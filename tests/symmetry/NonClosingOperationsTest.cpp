// Molecules near the coincidence tolerance, where the operations a search finds do not close: two
// of them carry every atom onto an atom within 0.01, their product misses by 0.012. The group
// named must be one whose generators were all found, each in the slot its name gives, in the frame
// the coordinates are left in; checked here from the coordinates and names alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symmetry/AxialGroup.h"
#include "symmetry/Char4.h"
#include "symmetry/GroupTables.h"
#include "symmetry/LowGroup.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Symmtc.h"
#include "tests/symmetry/NamedGroupCheck.h"

namespace orbanex_test {
namespace {

using orbanex::Array;

// The orbit of p under the group, each atom moved along z by `shifts` (by orbit place).
std::vector<PlacedAtom> Orbit(const std::vector<Mat>& group, const Vec& p, double mass,
                              const std::vector<std::pair<Mat, double>>& shifts) {
    std::vector<PlacedAtom> atoms;
    for (const Mat& g : group) {
        Vec r = Apply(g, p);
        for (const auto& [at, dz] : shifts)
            if (Length(Apply(at, p) - r) < 1e-9) r[2] += dz;
        atoms.push_back({r, mass});
    }
    return atoms;
}

struct Searched {
    std::string group;
    std::vector<std::string> generators;
    std::vector<PlacedAtom> atoms;  // as the search leaves them
    std::vector<Mat> slots;         // the operations it recorded for the generators
};

Searched Search(const std::vector<PlacedAtom>& atoms, bool axial) {
    const int n = static_cast<int>(atoms.size());
    Array<float> x(n), y(n), z(n), mass(n);
    for (int i = 1; i <= n; ++i) {
        x(i) = static_cast<float>(atoms[i - 1].r[0]);
        y(i) = static_cast<float>(atoms[i - 1].r[1]);
        z(i) = static_cast<float>(atoms[i - 1].r[2]);
        mass(i) = static_cast<float>(atoms[i - 1].mass);
    }
    Array<int> images(orbanex::kOperationSlots * n), doubling(n);
    Array<float> operations(orbanex::kOperationSlots, 3, 3), frame = orbanex::IdentityMatrix3(), svec(1, 3);
    orbanex::GroupTables tables = orbanex::InitialGroupTables();
    int code = 0, axisOrder = 0, linearMark = 0, status = 0, listLength = 0;
    if (axial)
        orbanex::FindAxialGroup(n, 0, svec, x, y, z, mass, images, operations, frame, doubling, tables, code,
                                axisOrder, linearMark, status, listLength);
    else
        orbanex::FindLowGroup(n, orbanex::D2hOperationTable(), x, y, z, mass, images, operations, frame, tables,
                              code);
    Searched s;
    s.group = orbanex::LabelText(orbanex::Char4(tables.groupNameTable(code)));
    if (axial) s.group[2] = static_cast<char>('0' + axisOrder);
    for (int k = 1; k <= 3; ++k)
        s.generators.push_back(orbanex::LabelText(orbanex::Char4(tables.generatorNameTable(k, code))));
    for (int i = 1; i <= n; ++i) s.atoms.push_back({{x(i), y(i), z(i)}, mass(i)});
    for (int k = 1; k <= tables.generatorCountTable(code); ++k) {
        Mat m{};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) m[a][b] = operations(k, a + 1, b + 1);
        s.slots.push_back(m);
    }
    return s;
}

void ExpectHolds(const Searched& s, const std::string& group) {
    EXPECT_EQ(s.group, group);
    EXPECT_EQ(ReportFault(s.group, s.generators, s.atoms), "");
    // The slots hold what the names say (a main rotation either way round).
    for (std::size_t k = 0; k < s.slots.size(); ++k) {
        const Mat named = NamedGenerator(s.group, s.generators[k]);
        double d = 0, e = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                d += std::fabs(s.slots[k][a][b] - named[a][b]);
                e += std::fabs(s.slots[k][a][b] - named[b][a]);  // the inverse turn
            }
        EXPECT_LT(std::min(d, e), 1e-4) << "slot " << k + 1 << " is not \"" << s.generators[k] << "\"";
    }
}

// Two mirrors of C2v-like atoms where only z to -z and the two-fold axis along x hold; the mirror
// y to -y (their product) misses. And D2-like atoms whose two-fold axes along x and y hold while
// the one along z misses. The group must keep its generators where their names put them.
TEST(NonClosingOperations, LowSearchNamesAGroupWhoseGeneratorsItFound) {
    const Mat c2x = Diagonal(1, -1, -1), c2y = Diagonal(-1, 1, -1), c2z = Diagonal(-1, -1, 1),
              sz = Diagonal(1, 1, -1), sy = Diagonal(1, -1, 1);
    struct Case {
        const char* label;
        std::vector<Mat> group;
        Mat broken;             // the product that misses
        std::vector<Mat> hold;  // what still holds
        const char* expected;
    } cases[] = {
        {"sigz and c2x, not sigy", GroupOf({c2x, sz}), sy, {sz, c2x}, "  Cs"},
        {"c2x and c2y, not c2z", GroupOf({c2x, c2y}), c2z, {c2x, c2y}, "  D2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<PlacedAtom> atoms =
            Orbit(c.group, {0.9, 0.6, 0.5}, 1.0078, {{Diagonal(1, 1, 1), 0.006}, {c.broken, -0.006}});
        const std::vector<PlacedAtom> second = Orbit(c.group, {-0.3, 1.2, 0.8}, 12.0, {});
        atoms.insert(atoms.end(), second.begin(), second.end());
        for (const Mat& g : c.hold) ASSERT_TRUE(Carries(g, atoms));
        ASSERT_FALSE(Carries(c.broken, atoms));
        ExpectHolds(Search(atoms, false), c.expected);
    }
}

// D4h-like atoms where the two-fold axes, the inversion and the horizontal mirror hold, but none
// of the vertical mirrors: the products of two-fold axes and the horizontal mirror miss. The
// group whose generators were found is D4h (the main rotation, a two-fold axis, the inversion),
// not C4h named with a two-fold axis in the inversion's slot.
TEST(NonClosingOperations, AxialSearchNamesAGroupWhoseGeneratorsItFound) {
    const std::vector<Mat> d4h = GroupOf({AboutZ(4), Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    const std::vector<Mat> verticalMirrors = {Diagonal(1, -1, 1), Diagonal(-1, 1, 1), Mirror({1, -1, 0}),
                                              Mirror({1, 1, 0})};
    std::vector<std::pair<Mat, double>> shifts{{Diagonal(1, 1, 1), 0.006}};
    for (const Mat& m : verticalMirrors) shifts.push_back({m, -0.006});
    std::vector<PlacedAtom> atoms = Orbit(d4h, {1.1, 0.4, 0.7}, 12.0, shifts);
    atoms.push_back({{0, 0, 0}, 55.8});
    for (const Mat& m : verticalMirrors) ASSERT_FALSE(Carries(m, atoms));
    for (const Mat& g : {AboutZ(4), Diagonal(1, -1, -1), Diagonal(-1, -1, -1), Diagonal(1, 1, -1)})
        ASSERT_TRUE(Carries(g, atoms));
    ExpectHolds(Search(atoms, true), " D4h");
}

}  // namespace
}  // namespace orbanex_test
