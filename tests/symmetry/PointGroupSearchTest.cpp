// The searches' helpers on their own: the smallest shell, axis operations, the low search's turn
// and the cubic search's early failure.
#include <gtest/gtest.h>

#include <cmath>

#include "symmetry/Char4.h"
#include "symmetry/CubicGroup.h"
#include "symmetry/GroupTables.h"
#include "symmetry/LowGroup.h"
#include "symmetry/PointGroupFrame.h"
#include "symmetry/Symmtc.h"

namespace orbanex {
namespace {

struct Atoms {
    Array<float> x, y, z, mass;
    int n = 0;
    explicit Atoms(std::initializer_list<std::array<float, 4>> list)
        : x(static_cast<int>(list.size())), y(static_cast<int>(list.size())), z(static_cast<int>(list.size())),
          mass(static_cast<int>(list.size())), n(static_cast<int>(list.size())) {
        int i = 0;
        for (const auto& a : list) {
            ++i;
            mass(i) = a[0];
            x(i) = a[1];
            y(i) = a[2];
            z(i) = a[3];
        }
    }
};

TEST(PointGroupSearchTest, SmallestShellPrefersTheLowestSeedAmongEqualSizes) {
    // Two pairs of equal size and a triple: the pair seeded by atom 2 wins over the one by atom 3.
    const Atoms a({{12, 0, 0, 0}, {1, 1, 0, 0}, {19, 0, 2, 0}, {19, 0, -2, 0}, {1, -1, 0, 0},
                   {16, 0, 0, 3}, {16, 3, 0, 0}, {16, 0, 3, 0}});
    Array<int> list(a.n);
    int count = 0;
    FindSmallestShell(list, a.n, count, a.x, a.y, a.z, a.mass);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list(1), 2);
    EXPECT_EQ(list(2), 5);
}

TEST(PointGroupSearchTest, WithoutAnyShellTheFirstAtomStandsAlone) {
    const Atoms a({{12, 0, 0, 0}, {1, 1, 0, 0}, {19, 0, 2, 0}});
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
    Atoms a({{12, 0, -0.5f, 0}, {1, 1, 0.4f, 0.3f}, {1, -1, 0.4f, -0.3f}});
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

TEST(PointGroupSearchTest, CubicSearchFailsAtOnceOnAShellOfTwo) {
    Atoms a({{12, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, -1}, {16, 1, 0.5f, 0}, {16, -1, -0.5f, 0}, {19, 0.3f, -1, 0}});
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

}  // namespace
}  // namespace orbanex
