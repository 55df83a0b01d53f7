// Whole runs of the analyser on molecules built here (BuiltMolecules.h), turned as a molecule from
// a collection comes: the group, and blocks and a C-matrix checked against the operations of the
// point group rebuilt from the geometry here, not taken from the analyser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/symmetry/AnalyserRun.h"
#include "tests/symmetry/BuiltMolecules.h"
#include "tests/symmetry/GroupBlocksCheck.h"

namespace orbanex_test {
namespace {

namespace fs = std::filesystem;

// A turn of no particular kind, one per n, and a shift off the origin.
Mat SomeTurn(int n) { return Rotation({0.3 + std::sin(n), -0.7 + std::cos(3 * n), 0.4 * n - 0.2}, 0.5 + 0.9 * n); }
const Vec kShift{0.2, -0.1, 0.3};

RunResult RunBuilt(const BuiltMolecule& m, const Mat& turn) {
    return RunOnFolder("Built", [&](const fs::path& folder) { WriteBuiltModel(m.model(turn, kShift), folder); });
}

struct Expected {
    std::string group, generators;
};

void ExpectAnalysed(const BuiltMolecule& m, const RunResult& r, const Expected& e) {
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_FALSE(r.errorsExist);
    EXPECT_EQ(ReportField(r.symmetry, "==> Symmetry group "), e.group);
    EXPECT_EQ(ReportField(r.symmetry, "==> Group generators "), e.generators);
    ExpectBlocksOfTheGroup(m, r);
}

// Pyridine's bend directions against opposite ring bonds lie about 0.8 degrees apart, at the
// exact image matching's tolerance: in many orientations a bend's image direction missed the one
// its image coordinate has, or another caught it first.
TEST(ImageTableModels, TurnedPyridineWithInPlaneBends) {
    const BuiltMolecule m = Pyridine();
    ASSERT_EQ(CoordCount(m), 37);
    for (int turn = 0; turn < 12; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const RunResult r = RunBuilt(m, SomeTurn(turn));
        ASSERT_NO_FATAL_FAILURE(ExpectAnalysed(
            m, r,
            {" C2v", r.symmetry.find("sigx sigy") != std::string::npos ? "sigx sigy     " : "sigy sigx     "}));
    }
}

// Biphenyl's rings twisted by 0.005 Angstrom, as its two-fold axis allows: the normals of one
// ring's planes are kept as several directions a fraction of a degree apart. With flat rings and
// an inter-ring bond of 1.4984 the projections on the normals lie at 0.4200, where the rounding
// of the written rows splits the codes of equal torsions by one step.
TEST(ImageTableModels, BiphenylWithTorsions) {
    struct Case {
        const char* label;
        BuiltMolecule molecule;
    } cases[] = {{"twisted rings", Biphenyl(44.4, 0.005)},
                 {"inter-ring bond 1.4984", Biphenyl(44.4, 0.0, 1.4984)}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.molecule.His.size(), 16u);
        for (int turn = 0; turn < 12; ++turn) {
            SCOPED_TRACE(std::string(c.label) + ", turn " + std::to_string(turn));
            const RunResult r = RunBuilt(c.molecule, SomeTurn(turn));
            ASSERT_NO_FATAL_FAILURE(ExpectAnalysed(c.molecule, r, {"  D2", " c2x  c2y     "}));
        }
    }
}

// A chemist who bends each C-H of pyridine against one ring neighbour only, the lower-numbered
// one, leaves the mirror through the nitrogen without images for the bends. The refusal names the
// first bend and that mirror, found here from the frame of the analysis of the whole model: the
// ring lies in the plane of the two axes whose coordinates vary.
TEST(ImageTableModels, CoordinatesThatBreakTheSymmetryAreRefusedByName) {
    const BuiltMolecule whole = Pyridine();
    BuiltMolecule oneSided = whole;
    oneSided.Gammas.clear();
    for (int c = 2; c <= 6; ++c) oneSided.inPlaneBend(c - 1, c, c + 5);
    for (int turn : {0, 7}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const RunResult analysed = RunBuilt(whole, SomeTurn(turn));
        ASSERT_EQ(analysed.status, 0);
        bool ringInXz = true;
        for (std::size_t at = analysed.symmetry.find("y -> "); at != std::string::npos;
             at = analysed.symmetry.find("y -> ", at + 1))
            ringInXz = ringInXz && std::fabs(std::stod(analysed.symmetry.substr(at + 5, 6))) < 0.005;
        const std::string generators = ReportField(analysed.symmetry, "==> Group generators ");
        const std::string across = ringInXz ? "sigx" : "sigy";
        const std::string number = generators.substr(0, 4) == across ? "1" : "2";

        const RunResult refused = RunBuilt(oneSided, SomeTurn(turn));
        EXPECT_NE(refused.status, 0);
        EXPECT_EQ(refused.symmetry, "");
        const std::string expected =
            "\r\n   ** Error in symmetry determination\r\n"
            "   ** Error: coordinate 28, gamma 1 (atoms 1, 2, 7), has no image under generator " +
            number + " (" + across +
            "):\r\n"
            "   **        the model's internal coordinates do not follow its symmetry\r\n"
            "          63\r\n";
        EXPECT_EQ(refused.errors, expected);
    }
}

// Axes of order ten and more have no digit in the group's name; without a vertical element the
// group is the cyclic one (or its product with the horizontal mirror, or the improper axis).
TEST(ImageTableModels, TenFoldAxesWithoutVerticalElements) {
    struct Case {
        const char* label;
        BuiltMolecule molecule;
        Expected expected;
    } cases[] = {
        {"C10", RingWithLeaningHydrogens(10, 20, 15, 0, 10, 0), {" C* ", "  cn          "}},
        {"C10h", RingWithLeaningHydrogens(10, 20, 0, 0, 10, 2), {" C*h", "  cn  inv     "}},
        {"S20", RingWithLeaningHydrogens(20, 20, 0, 0.25, 20, 1), {" S* ", "  sn          "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const RunResult r = RunBuilt(c.molecule, SomeTurn(3));
        ExpectAnalysed(c.molecule, r, c.expected);
    }
}

}  // namespace
}  // namespace orbanex_test
