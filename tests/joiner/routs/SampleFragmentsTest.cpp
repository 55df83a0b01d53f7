// The sample fragments of samples/fragments join, by their recipe, into the library's ethane.
// FUSOLET_UPDATE_SAMPLES=1 rebuilds them (two methyl groups with the ethane's bond lengths and
// angles, the second one turned and moved away) before checking.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/joiner/routs/JoinerFixture.h"
#include "modelfolder/Convert.h"
#include "modelfolder/TextFile.h"

namespace {

const fs::path kSamples = fs::path(CORVATHEN_SOURCE_DIR) / "samples";

// A host folder seen through drive Z:, the way a file dialog result is.
std::string ZFolder(const fs::path& p) { return platform::toWindowsPath(p / ""); }

joiner::JoinModel Methyl(bool turned) {
    using std::numbers::pi;
    const double cc = 1.535, ch = 1.094, hcc = 111.2 * pi / 180;
    const double r = ch * std::sin(pi - hcc), z = -ch * std::cos(pi - hcc);
    std::vector<modelfolder::Vector> pts = {{0, 0, 0}, {0, 0, cc}};
    for (int k = 0; k < 3; ++k) pts.push_back({r * std::cos(2 * pi * k / 3), r * std::sin(2 * pi * k / 3), z});
    std::vector<AtomSpec> atoms;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        auto p = pts[i];
        // Turned by 90 degrees about y (the pending atom then lies along +x) and moved.
        if (turned) p = {p[2] + 0.5, p[1] - 1.0, -p[0] + 2.0};
        atoms.push_back({i < 2 ? "C" : "H", i < 2 ? 12.0 : 1.0078, p[0], p[1], p[2]});
    }
    joiner::JoinModel m = MakeModel(atoms, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
    for (auto [a, b] : std::vector<std::pair<int, int>>{{2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}}) {
        modelfolder::TAlpha alpha;
        alpha.atom1 = a;
        alpha.atom2 = 1;
        alpha.atom3 = b;
        m.Alphas.push_back(alpha);
    }
    m.nAlpha = 6;
    m.nBlocks = 1;
    return m;
}

std::vector<double> SortedDistances(const joiner::JoinModel& m) {
    std::vector<double> d;
    for (int i = 0; i < m.nAtoms; ++i)
        for (int j = i + 1; j < m.nAtoms; ++j) d.push_back(modelfolder::DistanceBetween(m.Coords, i, j));
    std::sort(d.begin(), d.end());
    return d;
}

class SampleFragmentsTest : public JoinerTest {};

TEST_F(SampleFragmentsTest, MethylFragmentsJoinByTheirRecipeIntoStaggeredEthane) {
    const fs::path fragments = kSamples / "fragments";
    if (std::getenv("FUSOLET_UPDATE_SAMPLES")) {
        for (auto [name, turned] : {std::pair{"Methyl1", false}, std::pair{"Methyl2", true}}) {
            fs::create_directories(fragments / name);
            joiner::JoinModel m = Methyl(turned);
            modelfolder::WriteModelFolder(ZFolder(fragments / name), m);
        }
        const std::string folder = "C:\\Morvalentix\\Molecules\\fragments\\";
        modelfolder::ReplaceFile(
            ZFolder(fragments) + "ToJoin.txt",
            modelfolder::JoinCrLf(
                {folder + "Methyl1\\", "1  Fgm1 sceletal atom to keep in Joint",
                 "2  Fgm1 pending atom to throw from Joint", "3  Fgm1 start atom for fragments orientation",
                 "4  Fgm1 end atom for fragments orientation", folder + "Methyl2\\",
                 "1  Fgm2 sceletal atom to keep in Joint", "2  Fgm2 pending atom to throw from Joint",
                 "3  Fgm2 start atom for fragments orientation", "4  Fgm2 end atom for fragments orientation",
                 "C:\\Corvathen\\Fragments\\Joint\\ Joint folder name"}));
    }

    // The recipe's numbers, with the fragments read from the source tree.
    const auto recipe = modelfolder::LoadLines(ZFolder(fragments) + "ToJoin.txt");
    ASSERT_EQ(recipe.size(), 11u);
    int numbers[8];
    for (int i = 0, k = 0; i < 10; ++i)
        if (i != 0 && i != 5) numbers[k++] = modelfolder::StrToInt(recipe[i].substr(0, recipe[i].find(' ')));
    joiner::JoinAtoms = {numbers[0], numbers[1], numbers[2], numbers[3],
                         numbers[4], numbers[5], numbers[6], numbers[7]};
    joiner::Fragment1Folder = ZFolder(fragments / "Methyl1");
    joiner::Fragment2Folder = ZFolder(fragments / "Methyl2");
    joiner::BuildAndCentreJoint();
    const joiner::JoinModel joint = joiner::Fragment1Model;

    joiner::JoinModel ethane;
    joiner::ModelFolder = ZFolder(kSamples / "Ethane");
    joiner::ReadModelFolder(ethane);
    EXPECT_EQ(joint.nAtoms, ethane.nAtoms);
    EXPECT_EQ(joint.nBonds, ethane.nBonds);
    EXPECT_EQ(joint.nAlpha, ethane.nAlpha);
    const auto expected = SortedDistances(ethane);
    const auto actual = SortedDistances(joint);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 2e-3) << i;
    for (double c : joiner::MassCentre(joint)) EXPECT_NEAR(c, 0, 1e-12);
}

}  // namespace
