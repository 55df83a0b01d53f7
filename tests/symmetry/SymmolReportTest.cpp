// The layouts of "Symmetry.txt" and of the analysis messages in "Errors.txt".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symmetry/Params.h"
#include "symmetry/SymmetryBlocks.h"
#include "symmetry/Symmol.h"
#include "symmetry/Tarnix.h"
#include "tests/support/ScratchFolder.h"

namespace orbanex {
namespace {

struct BlockTable {
    Array<Label4> labels;
    Array<int> sizes;
    explicit BlockTable(const std::vector<std::vector<const char*>>& rows, const std::vector<int>& s = {})
        : labels(static_cast<int>(rows.size()) + 1, 3), sizes(static_cast<int>(rows.size()) + 1) {
        for (int b = 1; b <= static_cast<int>(rows.size()); ++b) {
            for (int c = 1; c <= 3; ++c) labels(b, c) = ToLabel4(rows[b - 1][c - 1]);
            sizes(b) = s.empty() ? 1 : s[b - 1];
        }
    }
};

std::string Report(const BlockTable& t, int nBlocks, const std::vector<std::array<float, 3>>& atoms = {}) {
    Array<Label4> names(4);
    names(1) = ToLabel4(" D6h");
    names(2) = ToLabel4("  cn");
    names(3) = ToLabel4(" c2x");
    names(4) = ToLabel4("    ");
    const int nAtoms = static_cast<int>(atoms.size());
    Array<float> coords(std::max(nAtoms, 1), 3);
    for (int i = 1; i <= nAtoms; ++i)
        for (int k = 1; k <= 3; ++k) coords(i, k) = atoms[i - 1][k - 1];
    return SymmetryReport(names, t.labels, t.sizes, nBlocks, FullSymmetryBlock(t.labels, nBlocks), coords, nAtoms);
}

TEST(SymmolReportTest, FourBlocksGiveTwoGroupsOfLines) {
    const BlockTable t(
        {{"   a", " sim", " sim"}, {"   b", "asim", "    "}, {"  e1", " sim", "asim"}, {"    ", "    ", "    "}},
        {3, 12, 7, 1});
    const std::string expected =
        "\r\n"
        "     ==> Symmetry group  D6h\r\n"
        "\r\n"
        "     ==> Group generators   cn  c2x     \r\n"
        "\r\n"
        "     ==> Symmetry types\r\n"
        "\r\n"
        "     ==> Block number  :           1                2                3       \r\n"
        "     ==> Symmetry type :        a  sim  sim      b asim          e1  sim asim\r\n"
        "     ==> Block size    :           3               12                7       \r\n"
        "\r\n"
        "     ==> Block number  :           4       \r\n"
        "     ==> Symmetry type :                   \r\n"
        "     ==> Block size    :           1       \r\n"
        "\r\n"
        "     ==> Full symmetry block: \r\n"
        "              4\r\n"
        "\r\n"
        "     ==> New atomic coordinates\r\n"
        "\r\n"
        "     #   1  |  x ->    .50  |  y ->   -.25  |  z ->    .00  |\r\n"
        "     #   2  |  x -> 999.99  |  y -> -99.99  |  z ->  12.35  |\r\n"
        "     #   3  |  x -> ******  |  y -> ******  |  z ->   -.00  |\r\n";
    // The last line: 1000 and -100 do not fit; a value that rounds to zero keeps no sign.
    std::string want = expected;
    want.replace(want.rfind("-.00"), 4, " .00");
    EXPECT_EQ(Report(t, 4, {{0.5f, -0.25f, 0.0f}, {999.99f, -99.99f, 12.345f}, {1000.0f, -100.0f, -0.001f}}),
              want);
}

TEST(SymmolReportTest, WideBlockSizesWidenTheirCells) {
    const BlockTable t({{"   a", "    ", "    "}, {"   e", "    ", "    "}}, {1234, 5});
    const std::string report = Report(t, 2);
    EXPECT_NE(report.find("     ==> Block number  :            1                2       \r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("     ==> Symmetry type :         a                e          \r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("     ==> Block size    :         1234                5       \r\n"), std::string::npos)
        << report;
}

TEST(SymmolReportTest, FullySymmetricBlockIsTheLastThatQualifies) {
    struct Case {
        std::vector<std::vector<const char*>> labels;
        int expected;
    } cases[] = {
        {{{"   a", " sim", " sim"}, {"   e", " sim", " sim"}, {"    ", "    ", "    "}}, 3},
        {{{" sim", " sim", "    "}, {"   a", "asim", "asim"}}, 1},
        {{{"   a", "    ", " sim"}, {"   b", " sim", " sim"}, {"asim", " sim", " sim"}}, 0},
        {{{"   a", " sim", "asim"}, {"  fz", "    ", "    "}}, 0},
    };
    for (const Case& c : cases) {
        const BlockTable t(c.labels);
        EXPECT_EQ(FullSymmetryBlock(t.labels, static_cast<int>(c.labels.size())), c.expected);
    }
}

// Each message with its code and limit, as the error channel receives them.
TEST(SymmolReportTest, FailureMessages) {
    const std::string kMissing = "coordinate 3, q 3 (atoms 1, 2), has no image under generator 1 (sigy)";
    struct Case {
        bool blockStep;
        int code;
        int limit;  // all limits of the size values
        int newCode;
        std::string text;
    } cases[] = {
        {false, 1, 5, 60,
         "     ** Warning: unresolved degeneration \r\n"
         "     **          of principal inertia moments,\r\n"
         "     **          symmetry group is not determined.\r\n"
         "          60\r\n"},
        {false, 2, 5, 61, "     ==> Wrong information on vibr. coord. vectors\r\n          61\r\n"},
        {false, 5, 5, 60,
         "     ** Warning: no symmetry element found,\r\n"
         "     **          the molecule has no symmetry (point group C1),\r\n"
         "     **          symmetry blocks are not formed.\r\n"
         "          60\r\n"},
        // A coordinate without image (its image direction without room in the table, or no
        // coordinate that matches): named, whatever the limits, and no limit written.
        {false, 3, 5, 62,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: " +
             kMissing +
             ":\r\n"
             "   **        the model's internal coordinates do not follow its symmetry\r\n          62\r\n"},
        {false, 4, 5, 63,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: " +
             kMissing +
             ":\r\n"
             "   **        the model's internal coordinates do not follow its symmetry\r\n          63\r\n"},
        {true, kBlocksNoGenerators, 5, 60,
         "     ** Warning: unresolved degeneration \r\n"
         "     **          of principal inertia moments,\r\n"
         "     **          symmetry group is not determined.\r\n"
         "          60\r\n"},
        {true, kBlocksSizeExceeded, 123456, 65,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: block size is greater than 123456\r\n          65\r\n      123456\r\n"},
        {true, kBlocksCountExceeded, 10, 66,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: number of blocks is greater than    10\r\n          66\r\n          10\r\n"},
        {true, kBlocksElementsExceeded, 1000000, 67,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: more than1000000 elements in C-matrix\r\n          67\r\n     1000000\r\n"},
        {true, kBlocksElementsExceeded, 400, 67,
         "\r\n   ** Error in symmetry determination\r\n"
         "   ** Error: more than   400 elements in C-matrix\r\n          67\r\n         400\r\n"},
    };
    testsupport::ScratchFolder folder;
    folder.enter();
    for (const Case& c : cases) {
        coordLimit = blockLimit = blockSizeLimit = elementLimit = c.limit;
        ASSERT_TRUE(errorChannel().open("Errors.txt", "Unknown"));
        int code = c.code;
        if (c.blockStep) ReportBlockFailure(code);
        else ReportPointGroupFailure(code, kMissing);
        errorChannel().close();
        EXPECT_EQ(code, c.newCode);
        EXPECT_EQ(folder.read("Errors.txt"), c.text) << c.newCode;
    }
    // A code of the searches' fall-backs is no failure.
    int code = 111;
    ReportPointGroupFailure(code);
    EXPECT_EQ(code, 111);
}

// The coordinate without image by kind, number in its kind and atoms; the generator by number and
// name, the cubic groups' first three operations under their one name.
TEST(SymmolReportTest, MissingImageNamesCoordinateAndGenerator) {
    Array<int> modelInfo(kModelInfoSize);
    const int counts[5] = {2, 1, 1, 1, 1};  // q, alpha, gamma, ro, hi
    for (int k = 0; k < 5; ++k) modelInfo(kInfoBonds + k) = counts[k];
    Array<int> atomList(6, 12);
    const std::vector<std::vector<int>> rows = {
        {1, 0, 2},           {2, 0, 3},          {1, 2, 3},
        {4, 2, 5, 0, 0, -1}, {1, 2, 3, 4, 0, 2}, {3, 1, 2, 30100, -30042, 1, 4, 2, 1, 30100, 30042, 1}};
    for (int r = 1; r <= 6; ++r)
        for (std::size_t c = 0; c < rows[r - 1].size(); ++c) atomList(r, static_cast<int>(c) + 1) = rows[r - 1][c];
    Array<Label4> low(4), cubic(4);
    for (int k = 1; k <= 4; ++k) {
        low(k) = ToLabel4(std::vector<std::string>{" C2v", "sigy", "sigx", "    "}[k - 1]);
        cubic(k) = ToLabel4(std::vector<std::string>{"  Oh", "   t", " c2d", " inv"}[k - 1]);
    }
    struct Case {
        int coordinate, generator;
        bool cubic;
        std::string text;
    } cases[] = {
        {2, 2, false, "coordinate 2, q 2 (atoms 2, 3), has no image under generator 2 (sigx)"},
        {3, 1, false, "coordinate 3, alpha 1 (atoms 1, 2, 3), has no image under generator 1 (sigy)"},
        {4, 1, false, "coordinate 4, gamma 1 (atoms 4, 2, 5), has no image under generator 1 (sigy)"},
        {5, 2, false, "coordinate 5, ro 1 (atoms 1, 2, 3, 4), has no image under generator 2 (sigx)"},
        {6, 1, false, "coordinate 6, hi 1 (planes 3, 1, 2 and 4, 2, 1), has no image under generator 1 (sigy)"},
        {1, 3, true, "coordinate 1, q 1 (atoms 1, 2), has no image under generator 3 (t)"},
        {1, 4, true, "coordinate 1, q 1 (atoms 1, 2), has no image under generator 4 (c2d)"},
        {1, 5, true, "coordinate 1, q 1 (atoms 1, 2), has no image under generator 5 (inv)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingImageText(modelInfo, atomList, c.cubic ? cubic : low, c.cubic ? 3 : 1,
                                   {c.coordinate, c.generator}),
                  c.text);
}

}  // namespace
}  // namespace orbanex
