#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "symmetry/Symmtc.h"
#include "tests/support/TestMolecule.h"

using namespace orbanex;

namespace {

struct Molecule : testsupport::TestMolecule {
    using TestMolecule::TestMolecule;
    int matches(const Array<float>& R) {
        int found = -1;
        MatchesMolecule(n, R, found, x, y, z, mass, images, operations, offset);
        return found;
    }
    std::vector<int> equivalents(int atom) {
        Array<int> list(n);
        int count = 0;
        ListEquivalentAtoms(atom, list, count, n, 2, x, y, z, mass);
        return std::vector<int>(list.data(), list.data() + count);
    }
    Array<int> images{kOperationSlots * n};
    Array<float> operations{kOperationSlots, 3, 3};
    int offset = 0;
};

Array<float> diagonal(float a, float b, float c) {
    Array<float> R(3, 3);
    R(1, 1) = a, R(2, 2) = b, R(3, 3) = c;
    return R;
}

Array<float> erot(float a, float b, int kind, int form) {
    Array<float> R(3, 3);
    EROT(a, b, kind, R, form);
    return R;
}

TEST(EROT, OperationsOfTheSearches) {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    struct Case {
        Array<float> R;
        float expected[3][3];  // rows
    };
    const Case cases[] = {
        // two-fold rotation about u = (c, s, 0): 2 u u^T - I
        {erot(c, s, 1, 1), {{2 * c * c - 1, 2 * c * s, 0}, {2 * c * s, 2 * s * s - 1, 0}, {0, 0, -1}}},
        // reflection in the plane of z and u
        {erot(c, s, 2, 1), {{c * c - s * s, 2 * c * s, 0}, {2 * c * s, s * s - c * c, 0}, {0, 0, 1}}},
        // rotation about z: (x, y) -> (c x + s y, -s x + c y)
        {erot(c, s, 5, 2), {{c, s, 0}, {-s, c, 0}, {0, 0, 1}}},
        // improper rotation; with (1, 0) the reflection in the xy-plane
        {erot(c, s, 3, 2), {{c, s, 0}, {-s, c, 0}, {0, 0, -1}}},
        {erot(1, 0, 3, 2), {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        // inversion
        {erot(1, 0, 4, 2), {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
    };
    for (const Case& k : cases)
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) EXPECT_NEAR(k.R(a, b), k.expected[a - 1][b - 1], 1e-6) << a << "," << b;
}

TEST(MatchesMolecule, IdentityAndATwoFoldAxis) {
    // A bent triatomic in the xz-plane with its two-fold axis along z.
    Molecule m({{0, 0, 0.1f, 16}, {0.76f, 0, -0.5f, 1}, {-0.76f, 0, -0.5f, 1}});
    EXPECT_EQ(m.matches(diagonal(1, 1, 1)), 1);
    EXPECT_EQ(m.offset, 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.images(i), i);

    EXPECT_EQ(m.matches(diagonal(-1, -1, 1)), 1);  // c2z
    EXPECT_EQ(m.offset, 6);
    EXPECT_EQ(m.images(4), 1);
    EXPECT_EQ(m.images(5), 3);
    EXPECT_EQ(m.images(6), 2);
    EXPECT_FLOAT_EQ(m.operations(2, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(m.operations(2, 3, 3), 1.0f);

    // sigz is no symmetry: nothing recorded.
    EXPECT_EQ(m.matches(diagonal(1, 1, -1)), 0);
    EXPECT_EQ(m.offset, 6);
    EXPECT_FLOAT_EQ(m.operations(3, 3, 3), 0.0f);
}

TEST(MatchesMolecule, MassesAndTheTolerance) {
    // Positions that coincide under the inversion, but different masses (more than 0.01 apart).
    Molecule heavy({{0.5f, 0, 0, 1.0f}, {-0.5f, 0, 0, 1.02f}});
    EXPECT_EQ(heavy.matches(diagonal(-1, -1, -1)), 0);
    Molecule light({{0.5f, 0, 0, 1.0f}, {-0.5f, 0, 0, 1.005f}});
    EXPECT_EQ(light.matches(diagonal(-1, -1, -1)), 1);

    // A difference of exactly 0.01 passes.
    Molecule edge({{0, 0, 1, 1}, {0.01f, 0, -1, 1}});
    EXPECT_EQ(edge.matches(diagonal(1, 1, -1)), 1);
    Molecule beyond({{0, 0, 1, 1}, {0.0101f, 0, -1, 1}});
    EXPECT_EQ(beyond.matches(diagonal(1, 1, -1)), 0);

    // Two atoms closer than 0.01 may take the same image; the operation still counts.
    Molecule crowded({{1, 0, 0, 1}, {1.005f, 0, 0, 1}, {-1, 0, 0, 1}});
    EXPECT_EQ(crowded.matches(diagonal(-1, 1, 1)), 1);
    EXPECT_EQ(crowded.images(1), 3);
    EXPECT_EQ(crowded.images(2), 3);
    EXPECT_EQ(crowded.images(3), 1);
}

TEST(MatchesMolecule, FiveOperationsFillFiveSlotsInOrder) {
    Molecule m({{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}});
    const float signs[5][3] = {{1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {1, -1, -1}, {-1, -1, -1}};
    for (const auto& s : signs) EXPECT_EQ(m.matches(diagonal(s[0], s[1], s[2])), 1);
    EXPECT_EQ(m.offset, 5 * 4);
    for (int k = 1; k <= 5; ++k)
        for (int a = 1; a <= 3; ++a) EXPECT_FLOAT_EQ(m.operations(k, a, a), signs[k - 1][a - 1]);
    EXPECT_EQ(m.images(4 * 4 + 1), 2);  // the inversion carries atom 1 onto atom 2
}

TEST(ListEquivalentAtoms, SameMassSameRadiusNearestFirst) {
    // Atom 1 and atoms 2 to 5 share mass and radius; 6 has another mass; 7 another radius.
    Molecule m({{1, 0, 0, 1},
                {-1, 0, 0, 1},       // distance 2 from atom 1
                {0, 1, 0, 1},        // sqrt 2
                {0, -1, 0, 1},       // sqrt 2, higher-numbered: comes first
                {0.6f, 0.8f, 0, 1},  // 0.894
                {0, 0, 1, 12},
                {0, 0, 2, 1},
                {0, 0, 0, 1},
                {0, 0, 0, 1},
                {0, 0, 0, 12}});
    EXPECT_EQ(m.equivalents(1), (std::vector<int>{1, 5, 4, 3, 2}));
    EXPECT_EQ(m.equivalents(6), (std::vector<int>{6}));
    EXPECT_EQ(m.equivalents(7), (std::vector<int>{7}));
    // An atom at the centre: only the other centre atoms of its mass; two entries stay unordered.
    EXPECT_EQ(m.equivalents(8), (std::vector<int>{8, 9}));
    EXPECT_EQ(m.equivalents(10), (std::vector<int>{10}));
}

TEST(TurnOperationMatrices, TurnsTheFirstSlotsIntoTheNewFrame) {
    Array<float> operations(kOperationSlots, 3, 3);
    // Slot 1: two-fold rotation about x; slot 2: reflection x -> -x; slot 3 must stay.
    operations(1, 1, 1) = 1, operations(1, 2, 2) = -1, operations(1, 3, 3) = -1;
    operations(2, 1, 1) = -1, operations(2, 2, 2) = 1, operations(2, 3, 3) = 1;
    operations(3, 1, 2) = 7;
    // S brings x onto z: new coordinates (-z, y, x) = S^T old.
    Array<float> S(3, 3);
    S(3, 1) = -1, S(2, 2) = 1, S(1, 3) = 1;
    TurnOperationMatrices(2, operations, S);
    // The rotation about the old x is now about z; the reflection now flips z.
    EXPECT_FLOAT_EQ(operations(1, 1, 1), -1.0f);
    EXPECT_FLOAT_EQ(operations(1, 2, 2), -1.0f);
    EXPECT_FLOAT_EQ(operations(1, 3, 3), 1.0f);
    EXPECT_FLOAT_EQ(operations(2, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(operations(2, 3, 3), -1.0f);
    EXPECT_FLOAT_EQ(operations(3, 1, 2), 7.0f);

    // A general turn: W = S^T A S.
    Array<float> ops(kOperationSlots, 3, 3), T(3, 3);
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    T(1, 1) = c, T(1, 2) = -s, T(2, 1) = s, T(2, 2) = c, T(3, 3) = 1;
    float A[3][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) ops(1, a, b) = A[a - 1][b - 1];
    TurnOperationMatrices(1, ops, T);
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k) {
            double w = 0;
            for (int l = 1; l <= 3; ++l)
                for (int m2 = 1; m2 <= 3; ++m2) w += T(l, j) * A[l - 1][m2 - 1] * T(m2, k);
            EXPECT_NEAR(ops(1, j, k), w, 1e-5);
        }
}

}  // namespace
