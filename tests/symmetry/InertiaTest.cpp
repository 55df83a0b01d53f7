#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "symmetry/Symgrp.h"
#include "tests/support/TestMolecule.h"

using namespace orbanex;

namespace {

using Atom = testsupport::TestAtom;

struct Molecule : testsupport::TestMolecule {
    using TestMolecule::TestMolecule;
    int axes(int doubling = 0, int listLength = 0) {
        int inertiaClass = 0;
        InertiaAxes(doubling, listLength, n, x, y, z, mass, list, frame, inertiaClass);
        return inertiaClass;
    }
    double determinant() const {
        const Array<float>& A = frame;
        return (A(3, 3) * A(2, 2) - A(2, 3) * A(3, 2)) * A(1, 1) -
               (A(3, 3) * A(2, 1) - A(2, 3) * A(3, 1)) * A(1, 2) +
               (A(3, 2) * A(2, 1) - A(2, 2) * A(3, 1)) * A(1, 3);
    }
    // Off-diagonal products of the turned coordinates: zero in the principal frame.
    double offDiagonal() const {
        double xy = 0, xz = 0, yz = 0;
        for (int i = 1; i <= n; ++i) {
            xy += mass(i) * x(i) * y(i);
            xz += mass(i) * x(i) * z(i);
            yz += mass(i) * y(i) * z(i);
        }
        return std::fabs(xy) + std::fabs(xz) + std::fabs(yz);
    }
    Array<int> list{n};
    Array<float> frame{3, 3};
};

// Rotation by an arbitrary but fixed turn, so that the tensor is not diagonal.
std::vector<Atom> turned(std::vector<Atom> atoms) {
    const double a = 0.7, b = -0.4, c = 1.1;
    for (Atom& at : atoms) {
        double x = at.x, y = at.y, z = at.z;
        double x1 = std::cos(a) * x - std::sin(a) * y, y1 = std::sin(a) * x + std::cos(a) * y;
        double y2 = std::cos(b) * y1 - std::sin(b) * z, z2 = std::sin(b) * y1 + std::cos(b) * z;
        double x3 = std::cos(c) * x1 + std::sin(c) * z2, z3 = -std::sin(c) * x1 + std::cos(c) * z2;
        at.x = static_cast<float>(x3 + 0.3);
        at.y = static_cast<float>(y2 - 1.2);
        at.z = static_cast<float>(z3 + 2.0);
    }
    return atoms;
}

TEST(InertiaTensor, CentresAndScalesToTraceThirty) {
    Molecule m({{1, 0, 0, 1}, {3, 0, 0, 1}, {2, 2, 0, 2}});
    Array<float> tensor(6);
    InertiaTensor(tensor, m.n, m.x, m.y, m.z, m.mass);
    EXPECT_NEAR(tensor(1) + tensor(3) + tensor(6), 30.0f, 1e-4f);
    float cx = 0, cy = 0;
    for (int i = 1; i <= 3; ++i) cx += m.mass(i) * m.x(i), cy += m.mass(i) * m.y(i);
    EXPECT_NEAR(cx, 0, 1e-5);
    EXPECT_NEAR(cy, 0, 1e-5);
    EXPECT_FLOAT_EQ(m.x(1), -1.0f);
    EXPECT_FLOAT_EQ(m.y(3), 1.0f);
}

TEST(InertiaAxes, AsymmetricTopIsClassOne) {
    // A bent triatomic, turned off its axes.
    Molecule m(turned({{0, 0, 0, 16}, {0.76f, 0.59f, 0, 1}, {-0.76f, 0.59f, 0, 1}}));
    EXPECT_EQ(m.axes(), 1);
    EXPECT_NEAR(m.determinant(), 1.0, 1e-5);
    EXPECT_LT(m.offDiagonal(), 1e-4);
    // Distances survive the turn.
    const double d12 = std::hypot(m.x(1) - m.x(2), m.y(1) - m.y(2), m.z(1) - m.z(2));
    EXPECT_NEAR(d12, std::hypot(0.76, 0.59), 1e-5);
}

TEST(InertiaAxes, DiagonalTensorKeepsTheIdentityOrBringsTheUniqueAxisToZ) {
    struct Case {
        std::vector<Atom> atoms;
        int inertiaClass;
        float frame[3][3];  // columns
        Atom probe;         // the turned position of atom 1
    };
    // clang-format off
    const Case cases[] = {
        // A square in the xy-plane: xx = yy, zz distinct; the frame stays.
        {{{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}}, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 0, 0, 1}},
        // Along x: yy = zz; axes (-z, y, x), x goes to z.
        {{{1, 0, 0, 1}, {-1, 0, 0, 1}}, 2, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {0, 0, 1, 1}},
        // Along y: xx = zz; axes (x, -z, y), y goes to z.
        {{{0, 1, 0, 1}, {0, -1, 0, 1}}, 2, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {0, 0, 1, 1}},
        // Distinct moments on the axes: unsorted, unchanged.
        {{{2, 0, 0, 1}, {-2, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}}, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {2, 0, 0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Molecule m(c.atoms);
        EXPECT_EQ(m.axes(), c.inertiaClass);
        for (int col = 1; col <= 3; ++col)
            for (int row = 1; row <= 3; ++row)
                EXPECT_FLOAT_EQ(m.frame(row, col), c.frame[col - 1][row - 1] + 0.0f);
        EXPECT_NEAR(m.x(1), c.probe.x, 1e-6);
        EXPECT_NEAR(m.y(1), c.probe.y, 1e-6);
        EXPECT_NEAR(m.z(1), c.probe.z, 1e-6);
    }
}

TEST(InertiaAxes, TurnedSymmetricTopsPutTheUniqueAxisOnZ) {
    // An equilateral triangle (oblate, m1 = m2 < m3) and a linear molecule (prolate, m1 < m2 = m3).
    const float h = std::sqrt(3.0f) / 2;
    Molecule triangle(turned({{1, 0, 0, 1}, {-0.5f, h, 0, 1}, {-0.5f, -h, 0, 1}}));
    EXPECT_EQ(triangle.axes(), 2);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(triangle.z(i), 0.0f, 1e-5);
    EXPECT_NEAR(triangle.determinant(), 1.0, 1e-5);

    Molecule rod(turned({{0, 0, -1.2f, 12}, {0, 0, 0, 16}, {0, 0, 1.1f, 16}}));
    EXPECT_EQ(rod.axes(), 2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(rod.x(i), 0.0f, 1e-5);
        EXPECT_NEAR(rod.y(i), 0.0f, 1e-5);
    }
    EXPECT_NEAR(rod.determinant(), 1.0, 1e-5);
}

TEST(InertiaAxes, SphericalTopIsCentredButNotTurned) {
    std::vector<Atom> octahedron = {{1, 0, 0, 19},  {-1, 0, 0, 19}, {0, 1, 0, 19},
                                    {0, -1, 0, 19}, {0, 0, 1, 19},  {0, 0, -1, 19}};
    for (Atom& a : octahedron) a.x += 5, a.y -= 2;
    Molecule m(octahedron);
    EXPECT_EQ(m.axes(), 3);
    EXPECT_FLOAT_EQ(m.x(1), 1.0f);
    EXPECT_FLOAT_EQ(m.y(3), 1.0f);
    EXPECT_FLOAT_EQ(m.z(5), 1.0f);

    // One atom: trace 0, every moment equal; no division by zero.
    Molecule single({{1, 2, 3, 12}});
    EXPECT_EQ(single.axes(), 3);
    EXPECT_FLOAT_EQ(single.x(1), 0.0f);
    EXPECT_FALSE(std::isnan(single.frame(1, 1)));
}

TEST(InertiaAxes, DoublingWeighsListedAtomsTwiceAndRestoresTheMasses) {
    Molecule m({{0, 0, 1, 1}, {0, 0, -1, 1}, {1, 0, 0, 3}, {-1, 0, 0, 3}});
    m.list(1) = 1;
    m.axes(1, 1);
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(m.mass(i), i <= 2 ? 1.0f : 3.0f);
    // Centre with atom 1 doubled: z = (2*1 - 1) / 9; atom 2 ends at its distance 1 + 1/9 from it.
    const double d = std::hypot(m.x(2), m.y(2), m.z(2));
    EXPECT_NEAR(d, 1.0 + 1.0 / 9.0, 1e-5);
}

TEST(FixAxisFrame, NonPositiveDeterminantReversesTheFirstAxis) {
    Array<float> frame(3, 3);
    frame(1, 1) = 1, frame(2, 2) = 1, frame(3, 3) = -1;  // determinant -1
    FixAxisFrame(frame);
    EXPECT_FLOAT_EQ(frame(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(frame(3, 3), -1.0f);

    Array<float> flat(3, 3);  // determinant 0
    flat(1, 1) = 2, flat(2, 1) = 3, flat(1, 2) = 1;
    FixAxisFrame(flat);
    EXPECT_FLOAT_EQ(flat(1, 1), -2.0f);
    EXPECT_FLOAT_EQ(flat(2, 1), -3.0f);
    EXPECT_FLOAT_EQ(flat(1, 2), 1.0f);

    Array<float> right(3, 3);
    right(1, 1) = right(2, 2) = right(3, 3) = 1;
    FixAxisFrame(right);
    EXPECT_FLOAT_EQ(right(1, 1), 1.0f);
}

}  // namespace
