#include "builder/routs/RoutsSymmetry.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "modelfolder/Error.h"
#include "tests/support/ModelBuilding.h"

namespace {

using namespace testsupport;
using Model = modelfolder::Model<float>;
using P = std::pair<int, int>;

void expectAtom(const Model& m, int number, double x, double y, double z, double tol = 1e-6) {
    const auto& c = m.Coords[number - 1];
    EXPECT_NEAR(c[0], x, tol) << "atom " << number;
    EXPECT_NEAR(c[1], y, tol) << "atom " << number;
    EXPECT_NEAR(c[2], z, tol) << "atom " << number;
}

TEST(RoutsSymmetry, MirrorXAddsImagesOffThePlaneOnlyAndIsIdempotent) {
    Model m;
    AddAtom(m, 0, 1, 2, "O", 16.0);   // on the plane x = 0
    AddAtom(m, 1, 0, 0, "H", 1.088);  // off it
    AddAtom(m, 0, -1, 0, "N", 14.0);  // on it: the bond 1-3 lies in the plane
    AddBond(m, 1, 2);
    AddBond(m, 1, 3);
    ApplyMirrorOrInversion(m, {1, 0, 0});
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 4, -1, 0, 0);
    EXPECT_EQ(m.Symbols[3], "H");
    EXPECT_EQ(m.Masses[3], 1.088);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {1, 3}, {1, 4}}));

    ApplyMirrorOrInversion(m, {1, 0, 0});
    EXPECT_EQ(m.nAtoms, 4);
    EXPECT_EQ(m.nBonds, 3);
    EXPECT_EQ(m.Coords.size(), 4u);
}

TEST(RoutsSymmetry, InversionOfABondAddsTwoAtomsAndTheImageBond) {
    Model m;
    AddAtom(m, 1, 0, 0);
    AddAtom(m, 2, 0, 0);
    AddBond(m, 1, 2);
    ApplyMirrorOrInversion(m, {0, 0, 0});
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 3, -1, 0, 0);
    expectAtom(m, 4, -2, 0, 0);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {3, 4}}));
    EXPECT_EQ(m.nAlpha, 0);
}

TEST(RoutsSymmetry, CoincidenceToleranceIsStrictlyBelowOneThousandth) {
    struct Case {
        float offset;
        int atoms;
    };
    // The image of (0.1, 0, 0) is (-0.1, 0, 0); the second atom sits at -0.1 + offset.
    for (const Case c :
         {Case{0.0f, 2}, Case{0.0009f, 2}, Case{0.00099f, 2}, Case{0.00101f, 4}, Case{0.0011f, 4}}) {
        Model m;
        AddAtom(m, 0.1f, 0, 0);
        AddAtom(m, -0.1f + c.offset, 0, 0);
        AddBond(m, 1, 2);
        ApplyMirrorOrInversion(m, {1, 0, 0});
        EXPECT_EQ(m.nAtoms, c.atoms) << c.offset;
        EXPECT_EQ(m.nBonds, c.atoms == 2 ? 1 : 2) << c.offset;
    }
}

TEST(RoutsSymmetry, ImageTakesTheFirstAtomWithinTheTolerance) {
    Model m;
    AddAtom(m, 1, 0, 0);
    AddAtom(m, 1, 5, 0);
    AddAtom(m, -0.9995f, 0, 0);
    AddAtom(m, -1.0005f, 0, 0);
    AddBond(m, 1, 2);
    ApplyMirrorOrInversion(m, {1, 0, 0});
    // Atom 1's image lies within 0.001 of atoms 3 and 4 and takes number 3; atom 2's is new (5).
    ASSERT_EQ(m.nAtoms, 5);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {3, 5}}));
}

TEST(RoutsSymmetry, ThreeFoldAxisAddsImagesInOrderWithTheirBonds) {
    Model m;
    AddAtom(m, 0, 0, 1, "C", 12.0);  // on the axis
    AddAtom(m, 1, 0, 1, "H", 1.088);
    AddBond(m, 1, 2);
    ApplySymmetryAxis(m, {0, 0, 1}, 3);
    ASSERT_EQ(m.nAtoms, 4);
    expectAtom(m, 3, -0.5, 0.8660254, 1, 1e-5);
    expectAtom(m, 4, -0.5, -0.8660254, 1, 1e-5);
    EXPECT_EQ(m.Symbols[2], "H");
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {1, 3}, {1, 4}}));
    // Applying it again finds every image present.
    ApplySymmetryAxis(m, {0, 0, 1}, 3);
    EXPECT_EQ(m.nAtoms, 4);
    EXPECT_EQ(m.nBonds, 3);
}

TEST(RoutsSymmetry, AxisOrdersOneTwoAndBelowOne) {
    Model m;
    AddAtom(m, 1, 0, 0);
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
    // Without atoms there is nothing to turn, whatever the order: done at once.
    EXPECT_NO_THROW(ApplySymmetryAxis(empty, {0, 0, 1}, 2147483647));
    EXPECT_EQ(empty.nAtoms, 0);
}

TEST(RoutsSymmetry, AxisOrderThatWouldOverrunMemoryIsRefusedBeforeAnyChange) {
    Model m;
    AddAtom(m, 1, 0, 0);
    AddAtom(m, 0, 0, 1);
    const Model before = m;
    try {
        ApplySymmetryAxis(m, {0, 0, 1}, 1000000000);
        ADD_FAILURE() << "no error for a huge order";
    } catch (const modelfolder::Error& e) {
        EXPECT_STREQ(e.what(), "Axis order 1000000000 could make more than 10000000 atoms");
    }
    EXPECT_EQ(m.Coords, before.Coords);
}

TEST(RoutsSymmetry, BondsAreNotDoubledEitherWayRound) {
    Model m;
    AddAtom(m, 1, 0, 0);
    AddAtom(m, -1, 0, 0);
    AddBond(m, 1, 2);
    // The image of bond (1, 2) is (2, 1): already present the other way round.
    ApplyMirrorOrInversion(m, {0, 0, 0});
    EXPECT_EQ(m.nAtoms, 2);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}}));
}

// The images as the plain search over all atoms finds them, for comparison.
void referenceImages(Model& m, int copies,
                     const std::function<modelfolder::Vector(const modelfolder::Vector&, int)>& image) {
    const int n0 = m.nAtoms;
    std::vector<int> map(static_cast<std::size_t>(n0) * copies);
    for (int i = 0; i < n0; ++i) {
        const auto& c = m.Coords[i];
        const modelfolder::Vector p{c[0], c[1], c[2]};
        for (int k = 0; k < copies; ++k) {
            const modelfolder::Vector q = image(p, k);
            int found = 0;
            for (int j = 0; j < m.nAtoms && !found; ++j) {
                const auto& a = m.Coords[j];
                const modelfolder::Vector d{double(a[0]) - q[0], double(a[1]) - q[1], double(a[2]) - q[2]};
                if (modelfolder::VectorLength(d) < 0.001) found = j + 1;
            }
            if (!found) {
                AddAtom(m, float(q[0]), float(q[1]), float(q[2]), m.Symbols[i], m.Masses[i]);
                found = m.nAtoms;
            }
            map[static_cast<std::size_t>(i) * copies + k] = found;
        }
    }
    const int b0 = m.nBonds;
    for (int b = 0; b < b0; ++b)
        for (int k = 0; k < copies; ++k) {
            const int u = map[static_cast<std::size_t>(m.Bonds[b].atom1 - 1) * copies + k];
            const int v = map[static_cast<std::size_t>(m.Bonds[b].atom2 - 1) * copies + k];
            bool known = false;
            for (const auto& e : m.Bonds)
                known = known || (e.atom1 == u && e.atom2 == v) || (e.atom1 == v && e.atom2 == u);
            if (!known) AddBond(m, u, v);
        }
}

TEST(RoutsSymmetry, GridSearchFindsWhatThePlainSearchFinds) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> cell(-4, 4);
    std::uniform_real_distribution<float> jitter(-0.0012f, 0.0012f);
    for (int round = 0; round < 20; ++round) {
        Model m;
        // Atoms crowded on a coarse grid, many within about 0.001 of another's image.
        for (int i = 0; i < 150; ++i)
            AddAtom(m, cell(gen) * 0.5f + jitter(gen), cell(gen) * 0.5f + jitter(gen),
                    cell(gen) * 0.25f + jitter(gen), i % 2 ? "H" : "C", i % 2 ? 1.088 : 12.0);
        for (int i = 1; i < 150; i += 3) AddBond(m, i, i + 1);
        Model inverted = m, expectedInverted = m, turned = m, expectedTurned = m;
        ApplyMirrorOrInversion(inverted, {0, 0, 0});
        referenceImages(expectedInverted, 1, [](const modelfolder::Vector& p, int) {
            return modelfolder::Vector{-p[0], -p[1], -p[2]};
        });
        EXPECT_EQ(inverted.Coords, expectedInverted.Coords) << round;
        EXPECT_EQ(BondPairs(inverted), BondPairs(expectedInverted)) << round;

        ApplySymmetryAxis(turned, {0, 0, 1}, 4);
        referenceImages(expectedTurned, 3, [](const modelfolder::Vector& p, int k) {
            return modelfolder::MultiplyMatrixVector(
                modelfolder::MakeRotationMatrix({0, 0, 1}, 2 * (k + 1) * 3.1415926 / 4), p);
        });
        EXPECT_EQ(turned.Coords, expectedTurned.Coords) << round;
        EXPECT_EQ(turned.Symbols, expectedTurned.Symbols) << round;
        EXPECT_EQ(BondPairs(turned), BondPairs(expectedTurned)) << round;
    }
}

}  // namespace

namespace {

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const modelfolder::Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// An image whose position does not fit the 11 columns of "AtomCoords.txt" with a blank before
// it is refused, and none of the images is added.
TEST(RoutsSymmetry, AnImageBeyondTheColumnsOfAPositionAddsNothing) {
    const std::pair<const char*, std::function<void(Model&)>> commands[] = {
        {"inversion",
         [](Model& m) {
             ApplyMirrorOrInversion(m, {0, 0, 0});
         }},
        {"plane x",
         [](Model& m) {
             ApplyMirrorOrInversion(m, {1, 0, 0});
         }},
        {"axis z of order 2",
         [](Model& m) {
             ApplySymmetryAxis(m, {0, 0, 1}, 2);
         }},
        {"axis z of order 4",
         [](Model& m) {
             ApplySymmetryAxis(m, {0, 0, 1}, 4);
         }},
    };
    // Its image at -600000 needs 12 columns; one at -10000 fills all 11.
    for (const float far : {600000.0f, 10000.0f})
        for (const auto& [name, apply] : commands) {
            SCOPED_TRACE(std::string(name) + " of " + std::to_string(far));
            Model m;
            AddAtom(m, 1, 0, 0, "C", 12.0);
            AddAtom(m, far, 0, 0, "H", 1.088);
            AddBond(m, 1, 2);
            const Model before = m;
            EXPECT_EQ(errorOf([&] { apply(m); }), "The new position is out of range");
            EXPECT_EQ(m.nAtoms, 2);
            EXPECT_EQ(m.Coords, before.Coords);
            EXPECT_EQ(m.Masses, before.Masses);
            EXPECT_EQ(m.Symbols, before.Symbols);
            EXPECT_EQ(BondPairs(m), BondPairs(before));
        }
    // Images that fit are added, up to the column before the last.
    Model m;
    AddAtom(m, 9999, 0, 0);
    ApplyMirrorOrInversion(m, {1, 0, 0});
    ASSERT_EQ(m.nAtoms, 2);
    EXPECT_EQ(m.Coords[1][0], -9999.0f);
}
