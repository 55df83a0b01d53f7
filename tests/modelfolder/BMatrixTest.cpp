#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "modelfolder/BMatrix.h"

using namespace modelfolder;

namespace {

void expectNear(const Vector& a, const Vector& b, double tol, const std::string& what = "") {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << what << " component " << k;
}

double bondLength(const CoordList<double>& c, const TBond& b) {
    return DistanceBetween(c, b.atom1 - 1, b.atom2 - 1);
}

double alphaAngle(const CoordList<double>& c, const TAlpha& a) {
    const Vector e1 = UnitVectorBetween(c, a.atom2 - 1, a.atom1 - 1);
    const Vector e3 = UnitVectorBetween(c, a.atom2 - 1, a.atom3 - 1);
    return std::atan2(VectorLength(CrossProduct(e1, e3)), DotProduct(e1, e3));
}

// Central differences of f with respect to each coordinate of each atom of the row.
template <std::size_t K, typename F>
void expectGradient(const CoordList<double>& coords, const SRow<K>& row, double factor, F f) {
    const double h = 1e-6;
    for (std::size_t a = 0; a < K; ++a) {
        Vector numeric{};
        for (int k = 0; k < 3; ++k) {
            CoordList<double> plus = coords, minus = coords;
            plus[row.atoms[a] - 1][k] += h;
            minus[row.atoms[a] - 1][k] -= h;
            numeric[k] = factor * (f(plus) - f(minus)) / (2 * h);
        }
        expectNear(row.s[a], numeric, 1e-6, "atom " + std::to_string(row.atoms[a]));
    }
}

CoordList<double> randomAtoms(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    CoordList<double> c(static_cast<std::size_t>(n));
    for (auto& p : c) p = {u(rng), u(rng), u(rng)};
    return c;
}

TEST(BMatrix, BondRowsAreTheGradientOfTheBondLength) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20; ++trial) {
        const auto c = randomAtoms(rng, 3);
        for (const TBond b : {TBond{1, 2}, TBond{3, 1}}) {
            const auto row = BondRow(c, b);
            EXPECT_FALSE(row.degenerate());
            expectGradient(c, row, 1.0, [&](const CoordList<double>& x) { return bondLength(x, b); });
        }
    }
}

TEST(BMatrix, AlphaRowsAreTheGradientOfTheAngleScaledBy109) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 20; ++trial) {
        const auto c = randomAtoms(rng, 4);
        for (const TAlpha a : {TAlpha{1, 2, 3}, TAlpha{4, 1, 3}, TAlpha{3, 4, 2}}) {
            const auto row = AlphaRow(c, a);
            ASSERT_FALSE(row.degenerate());
            EXPECT_EQ(row.atoms, (std::array<int, 3>{a.atom1, a.atom2, a.atom3}));
            expectGradient(c, row, bScale, [&](const CoordList<double>& x) { return alphaAngle(x, a); });
        }
    }
}

TEST(BMatrix, AlphaRowsFromSinglePrecisionCoordinates) {
    const CoordList<float> c = {{2, 0, 0}, {0, 0, 0}, {1, 1, 0}};
    const auto row = AlphaRow(c, TAlpha{1, 2, 3});
    expectNear(row.s[0], {0, -0.5450, 0}, 5e-5);
    expectNear(row.s[1], {0.5450, 0, 0}, 5e-5);
    expectNear(row.s[2], {-0.5450, 0.5450, 0}, 5e-5);
}

TEST(BMatrix, RightAngleAlpha) {
    const CoordList<double> c = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}};
    const auto row = AlphaRow(c, TAlpha{1, 2, 3});
    expectNear(row.s[0], {0, -1.09, 0}, 1e-12);
    expectNear(row.s[1], {1.09, 1.09, 0}, 1e-12);
    expectNear(row.s[2], {-1.09, 0, 0}, 1e-12);
}

TEST(BMatrix, GammaUsesTheDirectionAsItIs) {
    const CoordList<double> c = {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {5, 5, 0}, {5, 5, 3}};
    const auto fixed = GammaRow(c, TGamma{1, 2, 3, 5, 0, 0});
    expectNear(fixed.s[0], {0, 0, -1.09}, 1e-12);
    expectNear(fixed.s[1], {0, 0, 1.635}, 1e-12);
    expectNear(fixed.s[2], {0, 0, -0.545}, 1e-12);
    // A pair of atoms pointing along +z gives the same rows as code 5.
    const auto pair = GammaRow(c, TGamma{1, 2, 3, 0, 4, 5});
    for (int a = 0; a < 3; ++a) expectNear(pair.s[a], fixed.s[a], 1e-12);
    // A pair along atom1's arm has no perpendicular part.
    const auto along = GammaRow(c, TGamma{1, 2, 3, 0, 2, 1});
    EXPECT_EQ(along.fault, FpFault::InvalidOperation);
    EXPECT_TRUE(along.degenerate());
}

// The angle of atom4's arm with the plane of atom1's and atom3's arms about the centre.
double roAngle(const CoordList<double>& c, const TRo& r) {
    const Vector e1 = UnitVectorBetween(c, r.atom2 - 1, r.atom1 - 1);
    const Vector e3 = UnitVectorBetween(c, r.atom2 - 1, r.atom3 - 1);
    const Vector e4 = UnitVectorBetween(c, r.atom2 - 1, r.atom4 - 1);
    const Vector m = CrossProduct(e1, e3);
    return std::asin(DotProduct(e4, m) / VectorLength(m));
}

TEST(BMatrix, RoRowsAreTheGradientOfTheOutOfPlaneAngleScaledBy109) {
    std::mt19937 rng(13);
    for (int trial = 0; trial < 20; ++trial) {
        const auto c = randomAtoms(rng, 5);
        for (const TRo r : {TRo{1, 2, 3, 4}, TRo{5, 3, 1, 2}}) {
            const auto row = RoRow(c, r);
            ASSERT_FALSE(row.degenerate());
            EXPECT_EQ(row.atoms, (std::array<int, 4>{r.atom1, r.atom2, r.atom3, r.atom4}));
            expectGradient(c, row, bScale, [&](const CoordList<double>& x) { return roAngle(x, r); });
        }
    }
}

TEST(BMatrix, RoExample) {
    const CoordList<double> c = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, -1, 1}};
    const auto row = RoRow(c, TRo{1, 2, 3, 4});
    expectNear(row.s[0], {0, 0, 0.7707}, 5e-5);
    expectNear(row.s[1], {-0.2569, -0.2569, -2.0553}, 5e-5);
    expectNear(row.s[2], {0, 0, 0.7707}, 5e-5);
    expectNear(row.s[3], {0.2569, 0.2569, 0.5138}, 5e-5);
    EXPECT_FALSE(row.degenerate());
}

TEST(BMatrix, HiPlanesInFileOrder) {
    // Plane 1 as in the format's example; plane 2 the same plane about axis code 3 (+y).
    const CoordList<double> c = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}};
    const auto row = HiRow(c, THi{1, 2, 3, 1, 0, 0, 1, 2, 3, 3, 0, 0});
    EXPECT_EQ(row.atoms, (std::array<int, 6>{1, 2, 3, 1, 2, 3}));
    expectNear(row.s[0], {0, 0, 0}, 1e-12);
    expectNear(row.s[1], {0, 0, 1.09}, 1e-12);
    expectNear(row.s[2], {0, 0, -1.09}, 1e-12);
    expectNear(row.s[3], {0, 0, 1.09}, 1e-12);
    expectNear(row.s[4], {0, 0, -1.09}, 1e-12);
    expectNear(row.s[5], {0, 0, 0}, 1e-12);
    // An axis given by a pair of atoms equals the code of the same direction.
    const CoordList<double> c2 = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {3, 3, 3}, {7, 3, 3}};
    const auto byPair = HiRow(c2, THi{1, 2, 3, 0, 4, 5, 1, 2, 3, 1, 0, 0});
    for (int a = 0; a < 3; ++a) expectNear(byPair.s[a], byPair.s[a + 3], 1e-12);
}

TEST(BMatrix, DegenerateGeometryIsReportedWithTheFaultAnUnmaskedRunWouldMeet) {
    const CoordList<double> c = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
    // Coincident end and centre: 1.09 / 0.
    EXPECT_EQ(AlphaRow(c, TAlpha{1, 2, 3}).fault, FpFault::DivisionByZero);
    // Collinear: the sine is zero.
    const auto line = AlphaRow(c, TAlpha{1, 3, 4});
    EXPECT_NE(line.fault, FpFault::None);
    EXPECT_TRUE(line.degenerate());
    // A ro whose plane atoms are in line.
    EXPECT_TRUE(RoRow(c, TRo{1, 3, 4, 5}).degenerate());
    // A hi whose axis is normal to its plane: D = 0.
    const auto hi = HiRow(c, THi{3, 1, 5, 5, 0, 0, 3, 1, 5, 1, 0, 0});
    EXPECT_EQ(hi.fault, FpFault::InvalidOperation);
    // A coincident bond gives a zero row, flagged.
    const auto bond = BondRow(c, TBond{1, 2});
    EXPECT_TRUE(bond.degenerate());
    expectNear(bond.s[0], {0, 0, 0}, 0);
    // Collinear within float rounding is caught too, though finite.
    const CoordList<float> f = {{0.1f, 0.2f, 0.3f}, {1.1f, 1.2f, 1.3f}, {2.1f, 2.2f, 2.3f}};
    EXPECT_TRUE(AlphaRow(f, TAlpha{1, 2, 3}).degenerate());
    EXPECT_STREQ(FpFaultMessage(FpFault::DivisionByZero), "Floating point division by zero");
    EXPECT_STREQ(FpFaultMessage(FpFault::InvalidOperation), "Invalid floating point operation");
}

// A degenerate row says what is degenerate, in the words of the atoms the user typed.
TEST(BMatrix, ADegenerateRowSaysWhatIsDegenerate) {
    // 1 and 2 at the origin; 3, 4 on the x axis; 5 on y; 6 on z.
    const CoordList<double> c = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const struct {
        const char* name;
        std::string reason;
        std::string expected;
    } cases[] = {
        {"q on one place", BondRow(c, TBond{1, 2}).reason, "atoms 1 and 2 lie at one place"},
        {"alpha with an end on its centre", AlphaRow(c, TAlpha{1, 2, 3}).reason, "atoms 2 and 1 lie at one place"},
        {"alpha in line", AlphaRow(c, TAlpha{1, 3, 4}).reason, "atoms 1, 3 and 4 lie on one line"},
        {"gamma direction atoms on one place", GammaRow(c, TGamma{3, 1, 5, 0, 1, 2}).reason,
         "its direction atoms 1 and 2 lie at one place"},
        {"gamma bent along its arm", GammaRow(c, TGamma{3, 1, 5, 0, 1, 4}).reason,
         "its bend direction lies along the line from atom 1 to atom 3"},
        {"gamma code above 6", GammaRow(c, TGamma{3, 1, 5, 7, 0, 0}).reason,
         "its direction code 7 names no direction"},
        {"ro plane in line", RoRow(c, TRo{3, 1, 4, 5}).reason, "atoms 3, 1 and 4 lie on one line"},
        {"ro atom on the normal", RoRow(c, TRo{3, 1, 5, 6}).reason,
         "the bond from atom 1 to atom 6 lies along the normal of the plane of atoms 3, 1 and 5"},
        {"hi plane in line", HiRow(c, THi{3, 1, 5, 1, 0, 0, 3, 1, 4, 1, 0, 0}).reason,
         "atoms 3, 1 and 4 of plane 2 lie on one line"},
        {"hi axis normal to its plane", HiRow(c, THi{3, 1, 5, 5, 0, 0, 3, 1, 5, 1, 0, 0}).reason,
         "the axis of plane 1 lies along the normal of that plane"},
        {"hi axis atoms on one place", HiRow(c, THi{3, 1, 5, 1, 0, 0, 3, 1, 5, 0, 2, 1}).reason,
         "the axis atoms 2 and 1 of plane 2 lie at one place"},
        {"hi axis code above 6", HiRow(c, THi{3, 1, 5, 9, 0, 0, 3, 1, 5, 1, 0, 0}).reason,
         "the axis code 9 of plane 1 names no direction"},
        {"a row that is not degenerate", AlphaRow(c, TAlpha{3, 1, 5}).reason, ""},
    };
    for (const auto& k : cases) EXPECT_EQ(k.reason, k.expected) << k.name;
}

}  // namespace
