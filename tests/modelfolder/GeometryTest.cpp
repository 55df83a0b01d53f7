#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "modelfolder/Geometry.h"

using namespace modelfolder;

namespace {

void expectNear(const Vector& a, const Vector& b, double tol = 1e-12) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << "component " << k;
}

TEST(Geometry, DistanceAndUnitVectorAreSymmetricAndZeroForCoincidentAtoms) {
    const CoordList<double> c = {{1, 2, 3}, {4, 6, 3}, {1, 2, 3}};
    EXPECT_DOUBLE_EQ(DistanceBetween(c, 0, 1), 5.0);
    EXPECT_DOUBLE_EQ(DistanceBetween(c, 1, 0), 5.0);
    expectNear(UnitVectorBetween(c, 0, 1), {0.6, 0.8, 0});
    expectNear(UnitVectorBetween(c, 1, 0), {-0.6, -0.8, 0});
    EXPECT_EQ(UnitVectorBetween(c, 0, 2), (Vector{0, 0, 0}));
    EXPECT_EQ(UnitVectorBetween(c, 1, 1), (Vector{0, 0, 0}));
    EXPECT_EQ(DistanceBetween(c, 0, 2), 0.0);
}

TEST(Geometry, SinglePrecisionCoordinatesAreWidenedExactly) {
    const CoordList<float> c = {{0, 0, 0}, {0.1f, 0, 0}};
    EXPECT_EQ(DistanceBetween(c, 0, 1), static_cast<double>(0.1f));
    EXPECT_NE(DistanceBetween(c, 0, 1), 0.1);
}

TEST(Geometry, CrossProductAndLength) {
    EXPECT_EQ(CrossProduct({1, 0, 0}, {0, 1, 0}), (Vector{0, 0, 1}));
    EXPECT_EQ(CrossProduct({0, 1, 0}, {1, 0, 0}), (Vector{0, 0, -1}));
    EXPECT_EQ(CrossProduct({1, 2, 3}, {2, 4, 6}), (Vector{0, 0, 0}));
    EXPECT_DOUBLE_EQ(VectorLength({2, 3, 6}), 7.0);
    EXPECT_EQ(VectorLength({0, 0, 0}), 0.0);
}

TEST(Geometry, RotationTurnsCounterClockwiseAboutTheAxis) {
    const double pi = std::numbers::pi;
    expectNear(MultiplyMatrixVector(MakeRotationMatrix({0, 0, 1}, pi / 2), {1, 0, 0}), {0, 1, 0});
    expectNear(MultiplyMatrixVector(MakeRotationMatrix({0, 0, 1}, -pi / 2), {1, 0, 0}), {0, -1, 0});
    expectNear(MultiplyMatrixVector(MakeRotationMatrix({1, 0, 0}, pi / 2), {0, 1, 0}), {0, 0, 1});
    expectNear(MultiplyMatrixVector(MakeRotationMatrix({0, 1, 0}, pi / 2), {0, 0, 1}), {1, 0, 0});
    // A turn of 120 degrees about the body diagonal cycles the axes.
    const double s = 1 / std::sqrt(3.0);
    expectNear(MultiplyMatrixVector(MakeRotationMatrix({s, s, s}, 2 * pi / 3), {1, 0, 0}), {0, 1, 0});

    const Matrix unit = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const Vector& axis : {Vector{1, 0, 0}, Vector{0, 0.6, 0.8}, Vector{s, -s, s}})
        EXPECT_EQ(MakeRotationMatrix(axis, 0), unit);
    // A zero axis gives cos(t) times the unit matrix.
    const Matrix m = MakeRotationMatrix({0, 0, 0}, pi / 3);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], i % 4 == 0 ? 0.5 : 0.0, 1e-15);
}

TEST(Geometry, MultiplyAddsRowByRow) {
    const Matrix m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(MultiplyMatrixVector(m, {1, 0, -1}), (Vector{-2, -2, -2}));
    Vector v{1, 1, 1};
    v = MultiplyMatrixVector(m, v);
    EXPECT_EQ(v, (Vector{6, 15, 24}));
}

TEST(Geometry, ViewRadiusOnlyGrows) {
    const CoordList<float> c = {{3, 4, 0}, {1, 0, 0}, {0, 0, 5}, {0, -6, 0}};
    double r = 0;
    UpdateMaxRadius(c, 0, r);
    EXPECT_DOUBLE_EQ(r, 5.0);
    UpdateMaxRadius(c, 1, r);
    EXPECT_DOUBLE_EQ(r, 5.0);
    UpdateMaxRadius(c, 2, r);
    EXPECT_DOUBLE_EQ(r, 5.0);
    UpdateMaxRadius(c, 3, r);
    EXPECT_DOUBLE_EQ(r, 6.0);
}

TEST(Geometry, DirectionsTable) {
    EXPECT_EQ(Directions[1], (Vector{1, 0, 0}));
    EXPECT_EQ(Directions[2], (Vector{-1, 0, 0}));
    EXPECT_EQ(Directions[3], (Vector{0, 1, 0}));
    EXPECT_EQ(Directions[4], (Vector{0, -1, 0}));
    EXPECT_EQ(Directions[5], (Vector{0, 0, 1}));
    EXPECT_EQ(Directions[6], (Vector{0, 0, -1}));
}

}  // namespace
