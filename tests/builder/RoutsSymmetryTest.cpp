#include "builder/RoutsSymmetry.h"

#include <gtest/gtest.h>

#include "modelfolder/Error.h"
#include "tests/builder/EditTestModel.h"

namespace {

using namespace edittest;
using P = std::pair<int, int>;

void expectAtom(const Model& m, int number, double x, double y, double z, double tol = 1e-6)
{
    const auto& c = m.Coords[number - 1];
    EXPECT_NEAR(c[0], x, tol) << "atom " << number;
    EXPECT_NEAR(c[1], y, tol) << "atom " << number;
    EXPECT_NEAR(c[2], z, tol) << "atom " << number;
}

TEST(RoutsSymmetry, MirrorXAddsImagesOffThePlaneOnlyAndIsIdempotent)
{
    Model m;
    addAtom(m, 0, 1, 2, "O", 16.0);   // on the plane x = 0
    addAtom(m, 1, 0, 0, "H", 1.088);  // off it
    addAtom(m, 0, -1, 0, "N", 14.0);  // on it: the bond 1-3 lies in the plane
    addBond(m, 1, 2);
    addBond(m, 1, 3);
    ApplyMirrorOrInversion(m, {1, 0, 0});
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 4, -1, 0, 0);
    EXPECT_EQ(m.Symbols[3], "H");
    EXPECT_EQ(m.Masses[3], 1.088);
    EXPECT_EQ(bondPairs(m), (std::vector<P>{{1, 2}, {1, 3}, {1, 4}}));

    ApplyMirrorOrInversion(m, {1, 0, 0});
    EXPECT_EQ(m.nAtoms, 4);
    EXPECT_EQ(m.nBonds, 3);
    EXPECT_EQ(m.Coords.size(), 4u);
}

TEST(RoutsSymmetry, InversionOfABondAddsTwoAtomsAndTheImageBond)
{
    Model m;
    addAtom(m, 1, 0, 0);
    addAtom(m, 2, 0, 0);
    addBond(m, 1, 2);
    ApplyMirrorOrInversion(m, {0, 0, 0});
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 3, -1, 0, 0);
    expectAtom(m, 4, -2, 0, 0);
    EXPECT_EQ(bondPairs(m), (std::vector<P>{{1, 2}, {3, 4}}));
    EXPECT_EQ(m.nAlpha, 0);
}

TEST(RoutsSymmetry, CoincidenceToleranceIsStrictlyBelowOneThousandth)
{
    struct Case { float offset; int atoms; };
    // The image of (0.1, 0, 0) is (-0.1, 0, 0); the second atom sits at -0.1 + offset.
    for (const Case c : {Case{0.0f, 2}, Case{0.0009f, 2}, Case{0.00099f, 2}, Case{0.00101f, 4},
                         Case{0.0011f, 4}}) {
        Model m;
        addAtom(m, 0.1f, 0, 0);
        addAtom(m, -0.1f + c.offset, 0, 0);
        addBond(m, 1, 2);
        ApplyMirrorOrInversion(m, {1, 0, 0});
        EXPECT_EQ(m.nAtoms, c.atoms) << c.offset;
        EXPECT_EQ(m.nBonds, c.atoms == 2 ? 1 : 2) << c.offset;
    }
}

TEST(RoutsSymmetry, ImageTakesTheFirstAtomWithinTheTolerance)
{
    Model m;
    addAtom(m, 1, 0, 0);
    addAtom(m, 1, 5, 0);
    addAtom(m, -0.9995f, 0, 0);
    addAtom(m, -1.0005f, 0, 0);
    addBond(m, 1, 2);
    ApplyMirrorOrInversion(m, {1, 0, 0});
    // Atom 1's image lies within 0.001 of atoms 3 and 4 and takes number 3; atom 2's is new (5).
    ASSERT_EQ(m.nAtoms, 5);
    EXPECT_EQ(bondPairs(m), (std::vector<P>{{1, 2}, {3, 5}}));
}

TEST(RoutsSymmetry, ThreeFoldAxisAddsImagesInOrderWithTheirBonds)
{
    Model m;
    addAtom(m, 0, 0, 1, "C", 12.0);    // on the axis
    addAtom(m, 1, 0, 1, "H", 1.088);
    addBond(m, 1, 2);
    ApplySymmetryAxis(m, {0, 0, 1}, 3);
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 3, -0.5, 0.8660254, 1, 1e-5);
    expectAtom(m, 4, -0.5, -0.8660254, 1, 1e-5);
    EXPECT_EQ(m.Symbols[2], "H");
    EXPECT_EQ(bondPairs(m), (std::vector<P>{{1, 2}, {1, 3}, {1, 4}}));
    // Applying it again finds every image present.
    ApplySymmetryAxis(m, {0, 0, 1}, 3);
    EXPECT_EQ(m.nAtoms, 4);
    EXPECT_EQ(m.nBonds, 3);
}

TEST(RoutsSymmetry, AxisOrdersOneTwoAndBelowOne)
{
    Model m;
    addAtom(m, 1, 0, 0);
    ApplySymmetryAxis(m, {0, 0, 1}, 1);
    EXPECT_EQ(m.nAtoms, 1);
    ApplySymmetryAxis(m, {0, 0, 1}, 2);
    ASSERT_EQ(m.nAtoms, 2);
    expectAtom(m, 2, -1, 0, 0, 1e-6);
    for (int n : {0, -3}) {
        const Model before = m;
        try {
            ApplySymmetryAxis(m, {0, 0, 1}, n);
            ADD_FAILURE() << "no error for order " << n;
        } catch (const modelfolder::Error& e) {
            EXPECT_STREQ(e.what(), "Range check error");
        }
        EXPECT_EQ(m.nAtoms, before.nAtoms);
        EXPECT_EQ(m.Coords, before.Coords);
    }
    Model empty;
    EXPECT_NO_THROW(ApplySymmetryAxis(empty, {0, 0, 1}, 0));
}

TEST(RoutsSymmetry, BondsAreNotDoubledEitherWayRound)
{
    Model m;
    addAtom(m, 1, 0, 0);
    addAtom(m, -1, 0, 0);
    addBond(m, 1, 2);
    // The image of bond (1, 2) is (2, 1): already present the other way round.
    ApplyMirrorOrInversion(m, {0, 0, 0});
    EXPECT_EQ(m.nAtoms, 2);
    EXPECT_EQ(bondPairs(m), (std::vector<P>{{1, 2}}));
}

}  // namespace
