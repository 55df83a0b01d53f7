// Symmetry blocks and species names on small hand-made generator tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "symmetry/GeneratorTable.h"
#include "symmetry/Params.h"
#include "symmetry/SpeciesNames.h"
#include "symmetry/SymmetryBlocks.h"

namespace orbanex {
namespace {

struct Row {
    std::vector<int> columns;
    std::vector<float> coeffs;
};

struct Result {
    int code = 0, nRows = 0, nBlocks = 0;
    std::vector<std::string> labels;  // the three labels of each block joined
    std::vector<int> sizes;
    std::vector<Row> rows;
};

struct Limits {
    int blocks = -1, blockSize = -1, elements = -1;  // -1: the size values of nCoords
};

// images[g][i] is the image of coordinate i + 1 under generator g + 1.
Result RunBlocks(int kind, const std::vector<std::vector<int>>& images, Limits limits = {}) {
    const int nGen = static_cast<int>(images.size());
    const int nCoords = static_cast<int>(images[0].size());
    atomLimit = 1;
    coordLimit = blockLimit = blockSizeLimit = labelLimit = nCoords;
    elementLimit = nCoords * nCoords;
    if (limits.blocks >= 0) blockLimit = limits.blocks;
    if (limits.blockSize >= 0) blockSizeLimit = limits.blockSize;
    if (limits.elements >= 0) elementLimit = limits.elements;
    Array<int> table(nCoords, nGen);
    for (int g = 1; g <= nGen; ++g)
        for (int i = 1; i <= nCoords; ++i) table(i, g) = images[g - 1][i - 1];
    Array<int> blockSizes(std::max(nCoords, 3)), rowCounts(nCoords), rowColumns(nCoords);
    Array<float> rowCoeffs(nCoords);
    Array<Label4> blockLabels(nCoords, 3);
    blockSizes(1) = kind;
    blockSizes(2) = nGen;
    blockSizes(3) = nCoords;
    Result res;
    BuildSymmetryBlocks(blockSizes, table, rowCounts, rowColumns, rowCoeffs, blockLabels, res.nRows, res.nBlocks,
                        res.code);
    if (res.code != 0) return res;
    int e = 0;
    for (int b = 1; b <= res.nBlocks; ++b) {
        res.labels.push_back(LabelText(blockLabels(b, 1)) + LabelText(blockLabels(b, 2)) +
                             LabelText(blockLabels(b, 3)));
        res.sizes.push_back(blockSizes(b));
    }
    for (int r = 1; r <= res.nRows; ++r) {
        Row row;
        for (int k = 0; k < rowCounts(r); ++k) {
            ++e;
            row.columns.push_back(rowColumns(e));
            row.coeffs.push_back(rowCoeffs(e));
        }
        res.rows.push_back(row);
    }
    return res;
}

// Every row has unit length, rows are orthogonal, and every coordinate appears.
void ExpectOrthonormalCover(const Result& res, int nCoords) {
    std::vector<std::vector<double>> dense;
    std::vector<bool> seen(nCoords + 1, false);
    for (const Row& row : res.rows) {
        std::vector<double> v(nCoords + 1, 0.0);
        for (std::size_t k = 0; k < row.columns.size(); ++k) {
            v[row.columns[k]] = row.coeffs[k];
            seen[row.columns[k]] = true;
        }
        dense.push_back(v);
    }
    for (std::size_t a = 0; a < dense.size(); ++a)
        for (std::size_t b = a; b < dense.size(); ++b) {
            double dot = 0;
            for (int i = 1; i <= nCoords; ++i) dot += dense[a][i] * dense[b][i];
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 2e-5) << "rows " << a + 1 << ", " << b + 1;
        }
    for (int i = 1; i <= nCoords; ++i) EXPECT_TRUE(seen[i]) << "coordinate " << i;
}

TEST(BlocksTest, ExchangedPairGivesAntisymmetricRowFirst) {
    const Result res = RunBlocks(1, {{2, 1}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 2);
    EXPECT_EQ(res.labels[0], "asim        ");
    EXPECT_EQ(res.labels[1], " sim        ");
    EXPECT_EQ(res.sizes, (std::vector<int>{1, 1}));
    ASSERT_EQ(res.rows.size(), 2u);
    EXPECT_EQ(res.rows[0].columns, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(res.rows[0].coeffs[0], 0.7071068f);
    EXPECT_FLOAT_EQ(res.rows[0].coeffs[1], -0.7071068f);
    EXPECT_FLOAT_EQ(res.rows[1].coeffs[0], 0.7071068f);
    EXPECT_FLOAT_EQ(res.rows[1].coeffs[1], 0.7071068f);
}

TEST(BlocksTest, CoordinateCarriedOntoItself) {
    struct Case {
        int image;
        const char* label;
    } cases[] = {{1, " sim        "}, {-1, "asim        "}};
    for (const Case& c : cases) {
        const Result res = RunBlocks(1, {{c.image}});
        ASSERT_EQ(res.code, 0);
        ASSERT_EQ(res.nBlocks, 1) << c.image;
        EXPECT_EQ(res.labels[0], c.label);
        ASSERT_EQ(res.rows.size(), 1u);
        EXPECT_EQ(res.rows[0].columns, std::vector<int>{1});
        EXPECT_EQ(res.rows[0].coeffs, std::vector<float>{1.0f});
    }
}

TEST(BlocksTest, ThreefoldCycleGivesAandTwoERowsWithZeroEntryLeftOut) {
    const Result res = RunBlocks(2, {{2, 3, 1}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 2);
    EXPECT_EQ(res.labels[0], "   a        ");
    EXPECT_EQ(res.labels[1], "   e        ");
    EXPECT_EQ(res.sizes, (std::vector<int>{1, 2}));
    ASSERT_EQ(res.rows.size(), 3u);
    EXPECT_EQ(res.rows[0].columns, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(res.rows[0].coeffs[0], 0.5773503f, 1e-6);
    EXPECT_EQ(res.rows[1].columns, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(res.rows[1].coeffs[0], 0.8164966f, 1e-6);
    EXPECT_NEAR(res.rows[1].coeffs[1], -0.4082483f, 1e-6);
    EXPECT_EQ(res.rows[2].columns, (std::vector<int>{2, 3}));  // sin 0 left out
    EXPECT_NEAR(res.rows[2].coeffs[0], 0.7071068f, 1e-6);
    EXPECT_NEAR(res.rows[2].coeffs[1], -0.7071068f, 1e-6);
    ExpectOrthonormalCover(res, 3);
}

TEST(BlocksTest, BlocksNumberedByFirstAppearance) {
    // Generator 1 fixes coordinate 1 with a sign change and exchanges 2 and 3; generator 2
    // fixes all. The first seed opens "asim", the second seed adds " sim" behind it.
    const Result res = RunBlocks(1, {{-1, 3, 2}, {1, 2, 3}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 2);
    EXPECT_EQ(res.labels[0], "asim sim    ");
    EXPECT_EQ(res.labels[1], " sim sim    ");
    EXPECT_EQ(res.sizes, (std::vector<int>{2, 1}));
    ExpectOrthonormalCover(res, 3);
}

TEST(BlocksTest, UnmappedCoordinateStandsAloneAsE) {
    // A linear molecule: coordinates 2 and 3 (with direction vectors) are marked by the axis.
    const Result res = RunBlocks(2, {{1, kNoSingleImage, kNoSingleImage}, {1, 2, 3}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 2);
    EXPECT_EQ(res.labels[0], "   a sim    ");
    EXPECT_EQ(res.labels[1], "   e sim    ");
    EXPECT_EQ(res.sizes, (std::vector<int>{1, 2}));
    ExpectOrthonormalCover(res, 3);
}

// Methane's four bonds under T: generator 1 the three-fold axis, 2 and 3 the two-fold axes
// about z and x.
const std::vector<std::vector<int>> kTetrahedralBonds = {{1, 3, 4, 2}, {4, 3, 2, 1}, {2, 1, 4, 3}};

TEST(BlocksTest, FSpeciesGivesThreeComponentBlocks) {
    const Result res = RunBlocks(3, kTetrahedralBonds);
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 4);
    EXPECT_EQ(res.labels[0], "   a        ");
    EXPECT_EQ(res.labels[1], "  fz        ");
    EXPECT_EQ(res.labels[2], "  fx        ");
    EXPECT_EQ(res.labels[3], "  fy        ");
    EXPECT_EQ(res.sizes, (std::vector<int>{1, 1, 1, 1}));
    for (const Row& row : res.rows)
        for (float c : row.coeffs) EXPECT_FLOAT_EQ(std::fabs(c), 0.5f);
    ExpectOrthonormalCover(res, 4);
}

TEST(BlocksTest, RowVanishedInTheMergeIsDropped) {
    // A coordinate carried onto itself with the opposite sign: its orbit (1, -1) leaves the "   a"
    // row with nothing after the merge.
    const Result res = RunBlocks(2, {{-1}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 1);
    EXPECT_EQ(res.labels[0], "   b        ");
    ASSERT_EQ(res.nRows, 1);
    EXPECT_EQ(res.rows[0].coeffs, std::vector<float>{1.0f});
}

TEST(BlocksTest, OneCoordinateOrbitNeedsOneRowMoreThanCoordinates) {
    // A diatomic molecule: the half stored before the row it came from is freed.
    const Result res = RunBlocks(2, {{1}, {1}, {1}});
    ASSERT_EQ(res.code, 0);
    ASSERT_EQ(res.nBlocks, 1);
    EXPECT_EQ(res.labels[0], "   a sim sim");
}

TEST(BlocksTest, LongOrbitsUnderAnAxisAndATwoFoldAxisGiveOneRowPerCoordinate) {
    // The orbits of the improper axes of D6d to D9d: generator 1 cycles the coordinates,
    // generator 2 reverses the cycle about each of its axes.
    for (int n : {12, 14, 16, 18}) {
        for (int shift = 0; shift < n; ++shift) {
            std::vector<int> cycle(n), reversal(n);
            for (int i = 1; i <= n; ++i) {
                cycle[i - 1] = i % n + 1;
                reversal[i - 1] = ((shift - i) % n + n) % n + 1;
            }
            SCOPED_TRACE("orbit " + std::to_string(n) + ", axis " + std::to_string(shift));
            const Result res = RunBlocks(2, {cycle, reversal});
            ASSERT_EQ(res.code, 0);
            EXPECT_EQ(res.nRows, n);
            ExpectOrthonormalCover(res, n);
        }
    }
}

TEST(BlocksTest, StoresAreCheckedAsTheyFill) {
    // The threefold cycle: blocks "   a" (1 row, 3 elements) and "   e" (2 rows, 5 elements).
    struct Case {
        const char* name;
        Limits limits;
        int code;
    } cases[] = {
        {"blocks", {1, -1, -1}, kBlocksCountExceeded},
        {"block size", {-1, 1, -1}, kBlocksSizeExceeded},
        {"elements", {-1, -1, 7}, kBlocksElementsExceeded},
        {"all fit", {2, 2, 8}, 0},
    };
    for (const Case& c : cases) {
        const Result res = RunBlocks(2, {{2, 3, 1}}, c.limits);
        EXPECT_EQ(res.code, c.code) << c.name;
    }
}

TEST(BlocksTest, CubicOrbitWithoutTableIsReported) {
    // Three coordinates cycled by generator 1 of a cubic group.
    const Result res = RunBlocks(3, {{2, 3, 1}, {1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(res.code, kBlocksNoCharacterTable);
    EXPECT_EQ(UnsupportedOrbitSize(), 3);
}

TEST(BlocksTest, UnchangedRowGetsZerosWhereTheOrbitDoubles) {
    // Two copies of methane's bonds that generator 3 exchanges: the "   a" row of the first copy
    // stays as it is while the orbit doubles, and keeps no entries in the second copy.
    const Result res =
        RunBlocks(3, {{1, 3, 4, 2, 5, 7, 8, 6}, {4, 3, 2, 1, 8, 7, 6, 5}, {5, 6, 7, 8, 1, 2, 3, 4}});
    ASSERT_EQ(res.code, 0);
    ASSERT_GE(res.nBlocks, 1);
    EXPECT_EQ(res.labels[0], "   a        ");
    ASSERT_FALSE(res.rows.empty());
    EXPECT_EQ(res.rows[0].columns, (std::vector<int>{1, 2, 3, 4}));
}

TEST(BlocksTest, NoGeneratorsIsCodeOne) {
    Array<int> blockSizes(3), rowCounts(1), rowColumns(1);
    Array<float> rowCoeffs(1);
    Array<Label4> blockLabels(1, 3);
    Array<int> table(1, 1);
    blockSizes(1) = 1;
    blockSizes(2) = 0;
    blockSizes(3) = 1;
    int nRows = -1, nBlocks = -1, code = -1;
    BuildSymmetryBlocks(blockSizes, table, rowCounts, rowColumns, rowCoeffs, blockLabels, nRows, nBlocks, code);
    EXPECT_EQ(code, kBlocksNoGenerators);
}

TEST(SpeciesNamesTest, CyclicRowsAndLabels) {
    Array<float> cm(4, 4);
    Array<Label4> labels(4, 3);
    ASSERT_TRUE(SpeciesNames(2, 2, cm, labels));
    EXPECT_EQ(LabelText(labels(1, 1)), "   a");
    EXPECT_EQ(LabelText(labels(2, 1)), "   b");
    EXPECT_EQ(cm(2, 2), -1.0f);
    ASSERT_TRUE(SpeciesNames(4, 2, cm, labels));
    const char* expected4[] = {"   a", "   b", "   e", "   e"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(LabelText(labels(r, 1)), expected4[r - 1]);
    EXPECT_NEAR(cm(3, 2), 0.0f, 1e-6);  // cos 90
    EXPECT_NEAR(cm(4, 2), 1.0f, 1e-6);  // sin 90
    ASSERT_TRUE(SpeciesNames(4, 3, cm, labels));
    const char* expectedCubic[] = {"   a", "   f", "   f", "   f"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(LabelText(labels(r, 1)), expectedCubic[r - 1]);
    EXPECT_EQ(cm(4, 2), -1.0f);
}

TEST(SpeciesNamesTest, LabelTablePatternAndBeyondTwelve) {
    struct Case {
        int n;
        std::vector<std::string> labels;
    } cases[] = {
        {1, {"   a"}},
        {3, {"   a", "   e", "   e"}},
        {5, {"   a", "  e1", "  e1", "  e2", "  e2"}},
        {6, {"   a", "   b", "  e1", "  e1", "  e2", "  e2"}},
        {12, {"   a", "   b", "  e1", "  e1", "  e2", "  e2", "  e3", "  e3", "  e4", "  e4", "  e5", "  e5"}},
        {13,
         {"   a", "  e1", "  e1", "  e2", "  e2", "  e3", "  e3", "  e4", "  e4", "  e5", "  e5", "  e6", "  e6"}},
        {14,
         {"   a", "   b", "  e1", "  e1", "  e2", "  e2", "  e3", "  e3", "  e4", "  e4", "  e5", "  e5", "  e6",
          "  e6"}},
    };
    for (const Case& c : cases) {
        Array<float> cm(c.n, c.n);
        Array<Label4> labels(c.n, 3);
        ASSERT_TRUE(SpeciesNames(c.n, 2, cm, labels));
        for (int r = 1; r <= c.n; ++r) {
            EXPECT_EQ(LabelText(labels(r, 1)), c.labels[r - 1]) << "n " << c.n << " row " << r;
            EXPECT_EQ(LabelText(labels(r, 2)), "    ");
        }
    }
}

TEST(SpeciesNamesTest, OrbitLabelledByTheGroupsSpecies) {
    // An orbit of 3 under a six-fold axis: its e pair is the group's e2.
    Array<float> cm(3, 3);
    Array<Label4> labels(3, 3);
    ASSERT_TRUE(SpeciesNames(3, 2, cm, labels, 6));
    EXPECT_EQ(LabelText(labels(1, 1)), "   a");
    EXPECT_EQ(LabelText(labels(2, 1)), "  e2");
    EXPECT_EQ(LabelText(labels(3, 1)), "  e2");
    // An orbit of 2 under a four-fold axis: its b row is the group's b.
    ASSERT_TRUE(SpeciesNames(2, 2, cm, labels, 4));
    EXPECT_EQ(LabelText(labels(2, 1)), "   b");
}

TEST(SpeciesNamesTest, CubicTablesOnlyForTheirSizes) {
    Array<float> cm(12, 12);
    Array<Label4> labels(12, 3);
    for (int n : {1, 4, 6, 12}) EXPECT_TRUE(SpeciesNames(n, 3, cm, labels)) << n;
    for (int n : {2, 3, 8}) EXPECT_FALSE(SpeciesNames(n, 3, cm, labels)) << n;
    // The stored rows are mutually orthogonal.
    for (int n : {4, 6, 12}) {
        const float* t = CubicCharacterTable(n);
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                float dot = 0;
                for (int j = 0; j < n; ++j) dot += t[a * n + j] * t[b * n + j];
                EXPECT_EQ(dot, 0.0f) << "size " << n << " rows " << a + 1 << ", " << b + 1;
            }
    }
}

}  // namespace
}  // namespace orbanex
