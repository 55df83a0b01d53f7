// Molecules whose principal moments are equal or nearly so although they have no cubic symmetry:
// cubic molecules drawn out a little along one axis, an elongated octahedral complex, close-packed
// clusters. Turned at random and written with the folder's four decimals, each must be named by one
// group in every turn, the molecule's own; the generators the report names must hold for the atoms
// it prints and make that group; and the C-matrix must fit the group, all checked here from the
// geometry. Molecules whose moments lie close but whose group is low must not be promoted.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/symmetry/AnalyserRun.h"
#include "tests/symmetry/NamedGroupCheck.h"
#include "tests/symmetry/SpeciesCheck.h"
#include "tests/symmetry/TurnedMolecules.h"

namespace orbanex_test {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* label;
    BuiltMolecule molecule;
    const char* group;
    int turns;
    double within = 1e-6;  // how far the molecule is from exact symmetry, for the C-matrix check
};

// Runs every case in `turns` random turns (seeded) and returns a line per turn that fails.
std::vector<std::string> FailedTurns(const Case& c, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> failed;
    const AnalyserPrefix prefix("Top");
    for (int k = 0; k < c.turns; ++k) {
        const modelfolder::Model<float> turned = c.molecule.model(RandomTurn(rng), {0.2, -0.1, 0.3});
        const RunResult r = prefix.run([&](const fs::path& folder) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            WriteBuiltModel(turned, folder);
        });
        std::string fault;
        if (r.status != 0) fault = "status " + std::to_string(r.status) + ": " + r.errors;
        else if (ReportedGroup(r) != c.group) fault = "named \"" + ReportedGroup(r) + "\"";
        else fault = SpeciesFault(c.molecule, c.molecule.operations, ParseCmatrix(r.cmatrix), c.within);
        if (fault.empty()) {
            const Determined d = Determine(turned);
            fault = d.group != c.group ? "determined \"" + d.group + "\" in process"
                                       : ReportFault(d.group, d.generators, d.atoms);
        }
        if (!fault.empty()) failed.push_back("turn " + std::to_string(k) + ": " + fault);
    }
    return failed;
}

void ExpectOneGroupInEveryTurn(const std::vector<Case>& cases) {
    unsigned seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> failed = FailedTurns(c, seed++);
        std::string lines;
        for (std::size_t k = 0; k < failed.size() && k < 5; ++k) lines += failed[k] + "\n";
        EXPECT_TRUE(failed.empty()) << failed.size() << " of " << c.turns << " turns fail, among them:\n" << lines;
    }
}

TEST(NearSphericalTops, OneGroupInEveryTurnAndACMatrixThatFitsIt) {
    ExpectOneGroupInEveryTurn({
        {"cubane drawn out 1 %", Cubane(0.01), " D4h", 40},
        {"cubane drawn out 0.3 %", Cubane(0.003), " D4h", 24},
        {"adamantane drawn out 1 %", Adamantane(0.01), " D2d", 24},
        {"adamantane drawn out 0.3 %", Adamantane(0.003), " D2d", 24},
        {"chromium hexacarbonyl, axial bonds 1 % longer", ElongatedHexacarbonyl(0.01), " D4h", 24},
        {"chromium hexacarbonyl, axial bonds 0.3 % longer", ElongatedHexacarbonyl(0.003), " D4h", 24},
        {"copper cuboctahedron drawn out 1 %", CopperCuboctahedron(0.01), " D4h", 16},
        {"copper cuboctahedron drawn out 0.3 %", CopperCuboctahedron(0.003), " D4h", 16},
        {"hexagonal close-packed helium cluster", HexagonalCluster("He", kMassHe), " D3h", 16},
        {"the same cluster, each coordinate moved up to 0.001", HexagonalCluster("He", kMassHe, 0.001), " D3h", 16,
         0.02},
    });
}

// Close moments, a low group: an axis of order three that a stretch across it has broken is not
// taken back, though every atom still lies within a few thousandths of its image under it.
TEST(NearSphericalTops, LowGroupsWithCloseMomentsAreNotPromoted) {
    ExpectOneGroupInEveryTurn({
        {"phosphorus pentafluoride stretched 0.3 % across its axis", PhosphorusPentafluoride(0.003), " C2v", 24},
        {"staggered ethane stretched 1 % across its bond", StaggeredEthane(0.01), " C2h", 24},
    });
}

}  // namespace
}  // namespace orbanex_test
