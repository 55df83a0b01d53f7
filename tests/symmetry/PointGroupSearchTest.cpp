// The searches' helpers on their own: the smallest shell, axis operations, the low search's turn
// and the cubic search's early failure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "symmetry/Char4.h"
#include "symmetry/CubicGroup.h"
#include "symmetry/GroupTables.h"
#include "symmetry/LowGroup.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Symmtc.h"
#include "tests/support/TestMolecule.h"

namespace orbanex {
namespace {

using Atoms = testsupport::TestMolecule;

TEST(PointGroupSearchTest, SmallestShellPrefersTheLowestSeedAmongEqualSizes) {
    // Two pairs of equal size and a triple: the pair seeded by atom 2 wins over the one by atom 3.
    const Atoms a({{0, 0, 0, 12},
                   {1, 0, 0, 1},
                   {0, 2, 0, 19},
                   {0, -2, 0, 19},
                   {-1, 0, 0, 1},
                   {0, 0, 3, 16},
                   {3, 0, 0, 16},
                   {0, 3, 0, 16}});
    Array<int> list(a.n);
    int count = 0;
    FindSmallestShell(list, a.n, count, a.x, a.y, a.z, a.mass);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list(1), 2);
    EXPECT_EQ(list(2), 5);
}

TEST(PointGroupSearchTest, WithoutAnyShellTheFirstAtomStandsAlone) {
    const Atoms a({{0, 0, 0, 12}, {1, 0, 0, 1}, {0, 2, 0, 19}});
    Array<int> list(a.n);
    int count = 0;
    FindSmallestShell(list, a.n, count, a.x, a.y, a.z, a.mass);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list(1), 1);
}

TEST(PointGroupSearchTest, AxisOperationsAboutAnyAxis) {
    // kind 10 turns the axis onto +z.
    Array<float> Q(3, 3);
    AxisOperationMatrix(1.0f, 2.0f, -2.0f, 10, 0, Q);
    const float n = 3.0f;
    EXPECT_NEAR(Q(1, 1) * 1 / n + Q(1, 2) * 2 / n - Q(1, 3) * 2 / n, 0.0f, 1e-6f);
    EXPECT_NEAR(Q(2, 1) * 1 / n + Q(2, 2) * 2 / n - Q(2, 3) * 2 / n, 0.0f, 1e-6f);
    EXPECT_NEAR(Q(3, 1) * 1 / n + Q(3, 2) * 2 / n - Q(3, 3) * 2 / n, 1.0f, 1e-6f);
    // An axis along z itself (no part across it) gives the identity turn.
    AxisOperationMatrix(0.0f, 0.0f, 2.0f, 10, 0, Q);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(Q(r, c), r == c ? 1.0f : 0.0f, 1e-6f);
    // A three-fold rotation about a body diagonal permutes the axes.
    Array<float> R(3, 3);
    AxisOperationMatrix(1.0f, 1.0f, 1.0f, 5, 3, R);
    for (int r = 1; r <= 3; ++r) {
        int ones = 0;
        for (int c = 1; c <= 3; ++c) {
            EXPECT_TRUE(std::fabs(R(r, c)) < 1e-5f || std::fabs(R(r, c) - 1.0f) < 1e-5f) << r << ", " << c;
            ones += std::fabs(R(r, c) - 1.0f) < 1e-5f;
        }
        EXPECT_EQ(ones, 1);
        EXPECT_NEAR(R(r, r), 0.0f, 1e-5f);
    }
}

TEST(PointGroupSearchTest, LowSearchTurnsATwoFoldAxisAlongYOntoZ) {
    Atoms a({{0, -0.5f, 0, 12}, {1, 0.4f, 0.3f, 1}, {-1, 0.4f, -0.3f, 1}});
    Array<int> images(kOperationSlots * a.n);
    Array<float> operations(kOperationSlots, 3, 3);
    Array<float> frame = IdentityMatrix3();
    GroupTables tables = InitialGroupTables();
    int code = 0;
    FindLowGroup(a.n, D2hOperationTable(), a.x, a.y, a.z, a.mass, images, operations, frame, tables, code);
    EXPECT_EQ(code, kGroupC2);
    EXPECT_EQ(LabelText(Char4(tables.generatorNameTable(1, code))), " c2z");
    // new coordinates (x, -z, y): the atom on the axis lies on z, the frame's z is the old y.
    EXPECT_FLOAT_EQ(a.x(1), 0.0f);
    EXPECT_FLOAT_EQ(a.y(1), 0.0f);
    EXPECT_FLOAT_EQ(a.z(1), -0.5f);
    EXPECT_FLOAT_EQ(a.y(2), -0.3f);
    EXPECT_FLOAT_EQ(frame(2, 3), 1.0f);
    EXPECT_FLOAT_EQ(frame(3, 2), -1.0f);
    // The recorded rotation is the two-fold axis along the new z.
    EXPECT_FLOAT_EQ(operations(1, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(operations(1, 2, 2), -1.0f);
    EXPECT_FLOAT_EQ(operations(1, 3, 3), 1.0f);
    EXPECT_EQ(images(1), 1);
    EXPECT_EQ(images(2), 3);
}

TEST(PointGroupSearchTest, LowGroupsInEachOrientationNameTheOperationsTheyRecord) {
    // Operations with the group's unique axis along z, as sign triples of a diagonal matrix.
    struct Group {
        int code;
        std::vector<std::array<float, 3>> operations;
        std::vector<std::string> names;  // with the axis along z
    };
    const std::array<float, 3> sz{1, 1, -1}, sy{1, -1, 1}, sx{-1, 1, 1}, cx{1, -1, -1}, cy{-1, 1, -1},
        cz{-1, -1, 1}, inv{-1, -1, -1};
    const Group groups[] = {
        {kGroupCs, {sz}, {"sigz"}},
        {kGroupCi, {inv}, {" inv"}},
        {kGroupC2, {cz}, {" c2z"}},
        {kGroupC2v, {cz, sx, sy}, {"sigy", "sigx"}},
        {kGroupC2h, {cz, sz, inv}, {"sigz", " c2z"}},
        {kGroupD2, {cx, cy, cz}, {" c2x", " c2y"}},
        {kGroupD2h, {sz, sy, sx, cx, cy, cz, inv}, {"sigz", "sigy", "sigx"}},
    };
    const auto diagonal = [&](const std::string& name) {
        const std::pair<const char*, std::array<float, 3>> named[] = {
            {"sigz", sz}, {"sigy", sy}, {"sigx", sx}, {" c2x", cx}, {" c2y", cy}, {" c2z", cz}, {" inv", inv}};
        for (const auto& [n, d] : named)
            if (name == n) return d;
        return std::array<float, 3>{0, 0, 0};
    };
    const std::array<float, 3> seeds[] = {{0.9f, 0.4f, 0.3f}, {0.2f, -0.7f, 0.5f}};
    for (const Group& group : groups) {
        // The unique axis is put along z, x or y by a cyclic exchange of the axes.
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<testsupport::TestAtom> atoms;
            for (int s = 0; s < 2; ++s) {
                std::vector<std::array<float, 3>> orbit{seeds[s]};
                for (const auto& d : group.operations)
                    orbit.push_back({seeds[s][0] * d[0], seeds[s][1] * d[1], seeds[s][2] * d[2]});
                for (const auto& p : orbit) {
                    const std::array<float, 3> q = axis == 0   ? p
                                                   : axis == 1 ? std::array<float, 3>{p[2], p[0], p[1]}
                                                               : std::array<float, 3>{p[1], p[2], p[0]};
                    atoms.push_back({q[0], q[1], q[2], 1.0f + s});
                }
            }
            Atoms a(atoms);
            Array<int> images(kOperationSlots * a.n);
            Array<float> operations(kOperationSlots, 3, 3);
            Array<float> frame = IdentityMatrix3();
            GroupTables tables = InitialGroupTables();
            int code = 0;
            FindLowGroup(a.n, D2hOperationTable(), a.x, a.y, a.z, a.mass, images, operations, frame, tables, code);
            SCOPED_TRACE("group " + std::to_string(group.code) + ", axis " + std::to_string(axis));
            ASSERT_EQ(code, group.code);
            ASSERT_EQ(tables.generatorCountTable(code), static_cast<int>(group.names.size()));
            for (int g = 1; g <= tables.generatorCountTable(code); ++g) {
                const std::string name = LabelText(Char4(tables.generatorNameTable(g, code)));
                // C2v found with its axis along x names its mirrors the other way round.
                const bool exchanged = code == kGroupC2v && axis == 1;
                EXPECT_EQ(name, group.names[exchanged ? 2 - g : g - 1]);
                const std::array<float, 3> d = diagonal(name);
                for (int row = 1; row <= 3; ++row)
                    for (int col = 1; col <= 3; ++col)
                        EXPECT_FLOAT_EQ(operations(g, row, col), row == col ? d[row - 1] : 0.0f)
                            << name << " " << row << col;
            }
        }
    }
}

TEST(PointGroupSearchTest, CubicSearchFailsAtOnceOnAShellOfTwo) {
    Atoms a({{0, 0, 0, 12}, {0, 0, 1, 1}, {0, 0, -1, 1}, {1, 0.5f, 0, 16}, {-1, -0.5f, 0, 16}, {0.3f, -1, 0, 19}});
    // the last atom has no partner; only the pairs are shells, and the hydrogens come first
    Array<int> list(a.n);
    Array<int> images(kOperationSlots * a.n);
    Array<float> operations(kOperationSlots, 3, 3);
    Array<float> frame = IdentityMatrix3();
    int code = 0, status = 0, length = 0;
    FindCubicGroup(a.n, a.x, a.y, a.z, a.mass, images, operations, frame, list, D2hOperationTable(), code, status,
                   length);
    EXPECT_EQ(status, kCubicNotFound);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(list(1), 2);
    EXPECT_EQ(list(2), 3);
    EXPECT_FLOAT_EQ(a.z(2), 1.0f);
    EXPECT_FLOAT_EQ(frame(1, 1), 1.0f);
}

TEST(PointGroupSearchTest, CubicSearchFailsWhenTheCubeHasNoTwoFoldAxes) {
    // A carbon, an exact tetrahedron of hydrogens (the smallest shell) and twelve oxygens at the
    // images of a point under T, of which the point and its three two-fold images are moved
    // 0.007 across their radii: every three-fold rotation still passes within the tolerance, no
    // two-fold one does.
    std::vector<testsupport::TestAtom> atoms{{0, 0, 0, 12}};
    const float h = 0.63f;
    for (const auto& s : {std::array<float, 3>{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}})
        atoms.push_back({h * s[0], h * s[1], h * s[2], 1});
    const std::array<float, 3> p{1.2f, 0.9f, 0.3f}, shift{0.007f, -0.007f, -0.007f};
    for (int turn = 0; turn < 3; ++turn)
        for (const auto& s : {std::array<float, 3>{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}) {
            std::array<float, 3> q{};
            for (int k = 0; k < 3; ++k) q[k] = s[k] * p[(k + turn) % 3];
            if (turn == 0)
                for (int k = 0; k < 3; ++k) q[k] += (s[0] == 1 && s[1] == 1 ? 1.0f : -1.0f) * s[k] * shift[k];
            atoms.push_back({q[0], q[1], q[2], 16});
        }
    Atoms a(atoms);
    Array<int> list(a.n), images(kOperationSlots * a.n);
    Array<float> operations(kOperationSlots, 3, 3);
    Array<float> frame = IdentityMatrix3();
    int code = 0, status = 0, length = 0;
    FindCubicGroup(a.n, a.x, a.y, a.z, a.mass, images, operations, frame, list, D2hOperationTable(), code, status,
                   length);
    EXPECT_EQ(status, kCubicNotFound);
    EXPECT_EQ(length, 4);
    for (int i = 1; i <= a.n; ++i) {
        EXPECT_EQ(a.x(i), atoms[i - 1].x);
        EXPECT_EQ(a.z(i), atoms[i - 1].z);
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(frame(r, c), r == c ? 1.0f : 0.0f);
}

}  // namespace
}  // namespace orbanex
