#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "symmetry/EIG.h"

using namespace orbanex;

namespace {

// Column-major ld x ld storage of a symmetric n x n matrix.
std::vector<double> matrix(int ld, std::initializer_list<std::initializer_list<double>> rows) {
    std::vector<double> m(static_cast<std::size_t>(ld) * ld, -99.0);
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double v : row) m[i + j * ld] = v, ++j;
        ++i;
    }
    return m;
}

TEST(Eig, OrderZeroTouchesNothing) {
    double a[1] = {3}, z[1] = {7}, d[1] = {8}, e[1] = {9};
    int ierr = 77;
    Eig(0, 1, a, z, d, e, 2, ierr);
    EXPECT_EQ(ierr, 77);
    EXPECT_EQ(z[0], 7);
    EXPECT_EQ(d[0], 8);
}

TEST(Eig, OrderOne) {
    double a[1] = {-2.5}, z[1] = {0}, d[1] = {0}, e[1] = {0};
    int ierr = 5;
    Eig(1, 1, a, z, d, e, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d[0], -2.5);
    EXPECT_EQ(z[0], 1.0);
}

TEST(Eig, DiagonalMatrixSortedWithUnitVectorsPermuted) {
    const int ld = 4;  // larger than the order
    std::vector<double> a = matrix(ld, {{3, 0, 0}, {0, 1, 0}, {0, 0, 2}});
    std::vector<double> z(ld * ld, 0.0);
    double d[3], e[3];
    int ierr = -1;
    Eig(3, ld, a.data(), z.data(), d, e, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(d[0], 1);
    EXPECT_DOUBLE_EQ(d[1], 2);
    EXPECT_DOUBLE_EQ(d[2], 3);
    // Column k is eigenvector k: e2, e3, e1.
    const int expectedRow[3] = {2, 3, 1};
    for (int k = 1; k <= 3; ++k)
        for (int r = 1; r <= 3; ++r)
            EXPECT_DOUBLE_EQ(std::fabs(z[(r - 1) + (k - 1) * ld]), r == expectedRow[k - 1] ? 1.0 : 0.0);
    // The input matrix is not written.
    EXPECT_EQ(a[3 * ld + 3], -99.0);
    EXPECT_EQ(a[0], 3);
}

TEST(Eig, EqualEigenvaluesKeepTheirOrder) {
    std::vector<double> a = matrix(3, {{2, 0, 0}, {0, 1, 0}, {0, 0, 2}});
    std::vector<double> z(9);
    double d[3], e[3];
    int ierr = 0;
    Eig(3, 3, a.data(), z.data(), d, e, 2, ierr);
    EXPECT_DOUBLE_EQ(d[0], 1);
    EXPECT_DOUBLE_EQ(d[1], 2);
    EXPECT_DOUBLE_EQ(d[2], 2);
    // The first 2 came from row 1, the second from row 3.
    EXPECT_DOUBLE_EQ(std::fabs(z[0 + 1 * 3]), 1.0);
    EXPECT_DOUBLE_EQ(std::fabs(z[2 + 2 * 3]), 1.0);
}

TEST(Eig, GeneralMatrixInEveryMode) {
    const auto rows = {
        std::initializer_list<double>{4, 1, -2, 0.5}, {1, 3, 0.25, 1}, {-2, 0.25, 5, -1}, {0.5, 1, -1, 2}};
    std::vector<double> a = matrix(4, rows);
    double full[4][4];
    {
        int i = 0;
        for (const auto& row : rows) {
            int j = 0;
            for (double v : row) full[i][j++] = v;
            ++i;
        }
    }
    std::vector<double> columns(16), inRows(16), valuesOnly(16);
    double d2[4], d3[4], d1[4], e[4];
    int ierr = -1;
    Eig(4, 4, a.data(), columns.data(), d2, e, 2, ierr);
    EXPECT_EQ(ierr, 0);
    Eig(4, 4, a.data(), inRows.data(), d3, e, 3, ierr);
    EXPECT_EQ(ierr, 0);
    Eig(4, 4, a.data(), valuesOnly.data(), d1, e, 1, ierr);
    EXPECT_EQ(ierr, 0);

    double trace = 0, sum = 0;
    for (int k = 0; k < 4; ++k) {
        trace += full[k][k];
        sum += d2[k];
        if (k > 0) {
            EXPECT_LE(d2[k - 1], d2[k]);
        }
        EXPECT_NEAR(d1[k], d2[k], 1e-12);
        EXPECT_NEAR(d3[k], d2[k], 1e-12);
        // A v = d v with v column k; mode 3 gives the same vector in row k.
        for (int r = 0; r < 4; ++r) {
            double av = 0;
            for (int c = 0; c < 4; ++c) av += full[r][c] * columns[c + 4 * k];
            EXPECT_NEAR(av, d2[k] * columns[r + 4 * k], 1e-12);
            EXPECT_DOUBLE_EQ(inRows[k + 4 * r], columns[r + 4 * k]);
        }
        for (int l = 0; l < 4; ++l) {
            double dot = 0;
            for (int r = 0; r < 4; ++r) dot += columns[r + 4 * k] * columns[r + 4 * l];
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-12);
        }
    }
    EXPECT_NEAR(trace, sum, 1e-12);

    // mode -2: the same array as input and vector matrix, overwritten by the eigenvectors.
    std::vector<double> same = a;
    double dm[4];
    Eig(4, 4, same.data(), same.data(), dm, e, -2, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(same[i], columns[i], 1e-12);
    // mode -3 gives them in rows.
    same = a;
    Eig(4, 4, same.data(), same.data(), dm, e, -3, ierr);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(same[k + 4 * r], columns[r + 4 * k], 1e-12);
}

}  // namespace
