// Whole runs on molecules whose coordinates the exact image matching misses: an image is taken as
// far as the atoms' own deviation from symmetry explains it, and a torsion about a three-ring
// hinge is the same torsion with the hinge atoms exchanged. Each run in several random turns; the
// C-matrix checked against the group's operations rebuilt from the geometry here.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/symmetry/GroupBlocksCheck.h"
#include "tests/symmetry/SpeciesCheck.h"
#include "tests/symmetry/SymmetricTops.h"
#include "tests/symmetry/TurnedMolecules.h"

namespace orbanex_test {
namespace {

constexpr int kTurns = 5;

RunResult RunTurned(const BuiltMolecule& m, const Mat& turn) {
    return RunOnFolder("Turned", [&](const std::filesystem::path& folder) {
        WriteBuiltModel(m.model(turn, {0.2, -0.1, 0.3}), folder);
    });
}

// The molecule in kTurns random turns (seeded) must be analysed as `group`, and its C-matrix pass
// `fault` ("" for none).
template <class Fault>
void ExpectAnalysedInEveryTurn(const BuiltMolecule& m, const std::string& group, unsigned seed, Fault fault) {
    std::mt19937 rng(seed);
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const RunResult r = RunTurned(m, RandomTurn(rng));
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(ReportField(r.symmetry, "==> Symmetry group "), group);
        EXPECT_EQ(fault(ParseCmatrix(r.cmatrix)), "");
    }
}

TEST(NearImageRuns, EclipsedFerroceneIsD5h) {
    const BuiltMolecule m = Ferrocene();
    ExpectAnalysedInEveryTurn(m, " D5h", 1, [&m](const Cmatrix& c) { return SpeciesFault(m, m.operations, c); });
}

// One bend of the exactly symmetric ferrocene, that of H12 about C2, bent towards the atom pair
// C3 -> H19 instead of C2 -> C7: its direction lies 3.3 degrees off those of its partners, farther
// than the model's four decimals can turn it. No other coordinate is its image.
TEST(NearImageRuns, BendPointedOffItsPartnersIsRefusedByName) {
    BuiltMolecule odd = Ferrocene();
    odd.Gammas[0] = {12, 2, 3, 0, 3, 19};
    const std::string coordinate = std::to_string(odd.Bonds.size() + odd.Alphas.size() + 1);
    std::mt19937 rng(2);
    for (int turn = 0; turn < kTurns; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const RunResult r = RunTurned(odd, RandomTurn(rng));
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.symmetry, "");
        // The five-fold axis is the first generator, and the bend the first coordinate it misses.
        EXPECT_EQ(r.errors,
                  "\r\n   ** Error in symmetry determination\r\n"
                  "   ** Error: coordinate " +
                      coordinate +
                      ", gamma 1 (atoms 12, 2, 3), has no image under generator 1 (cn):\r\n"
                      "   **        the model's internal coordinates do not follow its symmetry\r\n"
                      "          63\r\n");
    }
}

// Atoms moved by up to 0.0015 Angstrom: the ring torsions' end-atom projections of partners lie up
// to two truncation steps apart (codes 30106 and 30108), as far as the atoms' deviation moves them.
// Their rows differ by up to 0.03 (C10h's species are complex: the check by blocks, not species).
TEST(NearImageRuns, NoisyPinwheelIsAnalysed) {
    const BuiltMolecule m = Pinwheel(0.0015, 14);
    ExpectAnalysedInEveryTurn(m, " C*h", 14,
                              [&m](const Cmatrix& c) { return BlockFault(m, m.operations, c, 0.03); });
}

// One torsion per carbon-carbon bond, between the two three-membered rings that share it: the
// image of one is the torsion about another bond, whose hinge atoms the model names the other way
// round (3-1-2-4 carried to 2-3-1-4, where the model has 2-1-3-4).
TEST(NearImageRuns, TetrahedraneHingeTorsionsAreTd) {
    const BuiltMolecule m = Tetrahedrane();
    ExpectAnalysedInEveryTurn(m, "  Td", 3, [&m](const Cmatrix& c) { return SpeciesFault(m, m.operations, c); });
}

// Two bicyclobutane-like frames of unequal bonds, each other's inversion images: the torsion of
// the first about its hinge 1-2 is carried to 7-5-6-8, the model names it 7-6-5-8. The hinge
// atoms' projections differ, so the rows agree only atom by atom.
TEST(NearImageRuns, TorsionAboutAHingeOfUnequalBondsFindsItsImageAtomByAtom) {
    BuiltMolecule m;
    const Vec frame[4] = {{-0.70, 0.10, 2.40}, {0.80, 0.00, 2.55}, {0.05, 1.30, 2.10}, {0.30, -1.00, 3.35}};
    for (double side : {1.0, -1.0})
        for (const Vec& p : frame) m.atom("C", kMassC, side * p);
    for (int first : {0, 4})
        for (const auto& [a, b] : {std::pair{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}})
            m.Bonds.push_back({first + a, first + b});
    testsupport::AddAllAlphas(m);
    m.torsion(3, 1, 2, 4);
    m.torsion(7, 6, 5, 8);
    m.operations = GroupOf({Diagonal(-1, -1, -1)});
    ExpectAnalysedInEveryTurn(m, "  Ci", 4, [&m](const Cmatrix& c) { return SpeciesFault(m, m.operations, c); });
}

}  // namespace
}  // namespace orbanex_test
