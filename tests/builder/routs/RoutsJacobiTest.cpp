#include "builder/routs/RoutsJacobi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TDynArray2 matrix(int n) { return TDynArray2(n, TDynArray1(n, 0.0)); }

TEST(RoutsJacobi, TwoByTwoExampleHasItsSignsAndOneRotation) {
    TDynArray2 a = {{2.0, 1.0}, {1.0, 2.0}};
    TDynArray1 d(2);
    TDynArray2 v = matrix(2);
    const int rotations = JacobiEigen(a, 2, TDynArray1(JacobiMaxRows), TDynArray1(JacobiMaxRows), d, v);
    EXPECT_EQ(rotations, 1);
    EXPECT_DOUBLE_EQ(d[0], 1.0);
    EXPECT_DOUBLE_EQ(d[1], 3.0);
    // Columns are the eigenvectors: (1, -1) / sqrt 2 and (1, 1) / sqrt 2. The rotation keeps
    // its sine and tau as doubles: sn = 0x1.6a09e667f3bcdp-1, and 1 - sn tau rounds to the
    // double just below it.
    const double sn = 0x1.6a09e667f3bcdp-1;
    const double below = 0x1.6a09e667f3bccp-1;
    EXPECT_EQ(v[0][0], below);
    EXPECT_EQ(v[1][0], -sn);
    EXPECT_EQ(v[0][1], sn);
    EXPECT_EQ(v[1][1], below);
    // Upper triangle destroyed, diagonal and lower triangle kept.
    EXPECT_EQ(a[0][1], 0.0);
    EXPECT_EQ(a[1][0], 1.0);
    EXPECT_EQ(a[0][0], 2.0);
    EXPECT_EQ(a[1][1], 2.0);
}

TEST(RoutsJacobi, DiagonalMatrixNeedsNoRotationAndKeepsTheUnitVectors) {
    TDynArray2 a = {{5.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 3.0}};
    TDynArray1 d(3);
    TDynArray2 v = matrix(3);
    EXPECT_EQ(JacobiEigen(a, 3, TDynArray1(JacobiMaxRows), TDynArray1(JacobiMaxRows), d, v), 0);
    EXPECT_EQ(d, (TDynArray1{5.0, 1.0, 3.0}));  // not sorted
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(v[i][j], i == j ? 1.0 : 0.0);
}

TEST(RoutsJacobi, RandomSymmetricMatricesDecomposeIntoProperRotations) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> dist(-3.0, 3.0);
    for (int n : {3, 6, 20}) {
        TDynArray2 a = matrix(n);
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j) a[i][j] = a[j][i] = dist(gen);
        const TDynArray2 orig = a;
        TDynArray1 d(n);
        TDynArray2 v = matrix(n);
        JacobiEigen(a, n, TDynArray1(JacobiMaxRows), TDynArray1(JacobiMaxRows), d, v);
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < n; ++i) {
                double av = 0.0;
                for (int j = 0; j < n; ++j) av += orig[i][j] * v[j][k];
                EXPECT_NEAR(av, d[k] * v[i][k], 1e-10) << "n " << n << " k " << k;
            }
            for (int l = 0; l < n; ++l) {
                double dot = 0.0;
                for (int i = 0; i < n; ++i) dot += v[i][k] * v[i][l];
                EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-12);
            }
        }
        if (n == 3) {
            const double det = v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                               v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                               v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0]);
            EXPECT_NEAR(det, 1.0, 1e-12);
        }
    }
}

}  // namespace
