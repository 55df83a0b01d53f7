#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Symcrd.h"
#include "symmetry/Tarnix.h"
#include "tests/support/ScratchFolder.h"

using namespace orbanex;
using testsupport::ScratchFolder;

namespace {

// One structure line in the writers' columns.
std::string row(std::vector<int> atoms, std::vector<float> reals) {
    std::string line;
    char field[64];
    for (int a : atoms) std::snprintf(field, sizeof field, "%4d", a), line += field;
    for (float r : reals) std::snprintf(field, sizeof field, "%11.4f", r), line += field;
    return line + "\r\n";
}

class StructureReader : public ::testing::Test {
protected:
    void SetUp() override {
        folder.enter();
        platform::setEditorOverride("true");
        errorChannel().open("Errors.txt", "Unknown");  // open as during the analysis
    }
    void TearDown() override {
        errorChannel().close();
        mainChannel().close();
        platform::setEditorOverride(std::nullopt);
    }
    void read(int nBonds, int nAlpha, int nGamma, int nRo, int nHi) {
        info(kInfoAtoms) = nAtoms;
        info(kInfoBonds) = nBonds;
        info(kInfoAlpha) = nAlpha;
        info(kInfoGamma) = nGamma;
        info(kInfoRo) = nRo;
        info(kInfoHi) = nHi;
        info(kInfoCoords) = nBonds + nAlpha + nGamma + nRo + nHi;
        svec.allocate(info(kInfoCoords), 3);
        atomList.allocate(info(kInfoCoords), 12);
        ReadStructures(info, svec, atomList, svecCount, &planeProjections);
    }
    std::vector<int> atoms(int r) {
        std::vector<int> v;
        for (int c = 1; c <= 12; ++c) v.push_back(atomList(r, c));
        return v;
    }

    ScratchFolder folder;
    Array<int> info{kModelInfoSize};
    Array<float> svec;
    Array<int> atomList;
    Array<float> planeProjections;
    int svecCount = -1;
    int nAtoms = 9999;
};

TEST(NormalizeVector, SharesRowsForEqualAndOppositeVectors) {
    Array<float> svec(2, 3);
    int count = 0, index = 0;
    struct Case {
        float x, y, z;
        int index;
    };
    const Case cases[] = {
        {0, 0, 2, 1},          {0, 0, -3, -1}, {1, 0, 0, 2},
        {0, 0, 1.00001f, 1},   {-5, 0, 0, -2}, {0, 1, 1, 3},  // a third row: the table grows
        {0, -0.5f, -0.5f, -3},
    };
    for (const Case& c : cases) {
        float x = c.x, y = c.y, z = c.z;
        NormalizeVector(x, y, z, count, svec, index);
        EXPECT_EQ(index, c.index) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(x * x + y * y + z * z, 1.0f, 1e-6);
    }
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(svec(3, 2), std::sqrt(0.5f), 1e-6);
    EXPECT_FLOAT_EQ(svec(1, 3), 1.0f);
}

TEST(ProjectionCode, SignsAndTruncation) {
    struct Case {
        float p;
        int s1, code;
    };
    const Case cases[] = {{0.4137f, 1, 30041}, {-0.4137f, 1, -30041}, {0.4137f, -1, -30041}, {-0.4137f, -1, 30041},
                          {0, 1, 30000},       {0, -1, -30000},       {1, 1, 30100}};
    for (const Case& c : cases) EXPECT_EQ(ProjectionCode(c.p, c.s1), c.code) << c.p << " " << c.s1;
}

TEST_F(StructureReader, BondsAnglesAndOppositeGammaDirections) {
    folder.write("BqStructures.txt", row({1, 2}, {-1, 0, 0, 1, 0, 0}) + row({2, 3}, {0, 0, 0, 0, 0, 0}));
    folder.write("BaStructures.txt", row({1, 2, 3}, std::vector<float>(9, 0.5f)));
    folder.write("BgStructures.txt", row({1, 2, 3}, {0, 0, -1.09f, 0, 0, 2.5f, 0, 0, -0.5f}) +
                                         row({3, 2, 1}, {0, 0, 1, 0, 0, -1.635f, 0, 0, 0.5f}));
    read(2, 1, 2, 0, 0);
    EXPECT_EQ(atoms(1), (std::vector<int>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(2), (std::vector<int>{2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(3), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(4), (std::vector<int>{1, 2, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(5), (std::vector<int>{3, 2, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(svecCount, 1);
    EXPECT_FLOAT_EQ(svec(1, 3), 1.0f);
    EXPECT_EQ(errorChannel().written(), "");
}

TEST_F(StructureReader, RoAndHiDirectionsAndProjectionCodes) {
    folder.write("BqStructures.txt", "");
    folder.write("BrStructures.txt", row({1, 2, 3, 4}, {0, 0, 0.77f, 0, 0, -2, 0, 0, 0.77f, 0.26f, 0.26f, 0.51f}));
    // Plane 1: first row along x; third row projects 0.4137 on it. Plane 2: the opposite normal.
    // Plane 3 of the second hi: a first row too short, so the third row gives the direction.
    folder.write(
        "BhStructures.txt",
        row({1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 0, 0.4137f, 0.5f, 0, -1, 0, 0, 0, 0, 0, 0.4137f, 0.5f, 0}) +
            row({1, 2, 3, 4, 5, 6}, {0.005f, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f}));
    read(0, 0, 0, 1, 2);
    EXPECT_EQ(atoms(1), (std::vector<int>{1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(2), (std::vector<int>{1, 2, 3, 30100, 30041, 2, 4, 5, 6, -30100, 30041, 2}));
    // Second hi: plane 1 takes its third row (0, 0, -2), a new direction, on which the short first row
    // projects 0; plane 2 takes (0, 0, 0.5), the opposite one.
    EXPECT_EQ(atoms(3), (std::vector<int>{1, 2, 3, 30000, 30100, 3, 4, 5, 6, -30000, -30100, 3}));
    EXPECT_EQ(svecCount, 3);
    // What the codes hold untruncated, on the stored directions (x; and (0, 0, -1)), with the
    // direction rows' whole lengths: 1 and 2 where the codes say 1.00.
    const float expected[3][4] = {{0, 0, 0, 0}, {1, 0.4137f, -1, 0.4137f}, {0, 2, 0, -0.5f}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_FLOAT_EQ(planeProjections(r, c), expected[r - 1][c - 1]) << r << ", " << c;
}

TEST_F(StructureReader, MoreDirectionsThanCoordinates) {
    // One hi with two different plane normals: two directions for a table of one row.
    folder.write("BqStructures.txt", "");
    folder.write("BhStructures.txt",
                 row({1, 2, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}));
    read(0, 0, 0, 0, 1);
    EXPECT_EQ(svecCount, 2);
    EXPECT_EQ(atomList(1, 6), 1);
    EXPECT_EQ(atomList(1, 12), 2);
    EXPECT_GE(svec.extent(1), 2);
    EXPECT_FLOAT_EQ(svec(2, 2), 1.0f);
}

TEST_F(StructureReader, WritersColumnsCarryAtomNumbersOfThousandAndMore) {
    // "   11000" and " 9999999": free-form would read one number each.
    folder.write("BqStructures.txt", row({1, 1000}, {-1, 0, 0, 1, 0, 0}) + row({999, 9999}, {0, 0, 0, 0, 0, 0}));
    // A line split over two lines, and a line with surplus values, are read free-form.
    folder.write("BaStructures.txt", "1 2 3\r\n 1 1 1 1 1 1 1 1 1\r\n4 5 6 1 1 1 1 1 1 1 1 1 99 99\r\n");
    read(2, 2, 0, 0, 0);
    EXPECT_EQ(atomList(1, 1), 1);
    EXPECT_EQ(atomList(1, 3), 1000);
    EXPECT_EQ(atomList(2, 1), 999);
    EXPECT_EQ(atomList(2, 3), 9999);
    EXPECT_EQ(atoms(3), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(4), (std::vector<int>{4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(errorChannel().written(), "");
}

TEST_F(StructureReader, FailedLineIsReportedAndFilledFromThePreviousLine) {
    folder.write("BqStructures.txt", "");
    folder.write("BaStructures.txt", row({7, 8, 9}, std::vector<float>(9, 0)) + "   4   5 abc\r\n" +
                                         row({1, 2, 3}, std::vector<float>(9, 0)));
    // The gamma file ends early: the read fails, the shared angle buffer still holds 1 2 3.
    folder.write("BgStructures.txt", row({6, 5, 4}, {0, 0, 0, 0, 1, 0, 0, 0, 0}));
    read(0, 3, 2, 0, 0);
    EXPECT_EQ(atoms(2), (std::vector<int>{4, 5, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(3), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(4), (std::vector<int>{6, 5, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(atoms(5), (std::vector<int>{6, 5, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(errorChannel().written(),
              " Error reading file BaStructures.txt\r\n Error reading file BgStructures.txt\r\n");
}

TEST_F(StructureReader, BondFileWithoutBondsAndStaleFilesOfEmptyKinds) {
    folder.write("BqStructures.txt", row({1, 2}, std::vector<float>(6, 0)));
    folder.write("BaStructures.txt", "not numbers at all\r\n");
    read(0, 0, 0, 0, 0);
    EXPECT_EQ(svecCount, 0);
    EXPECT_EQ(errorChannel().written(), "");
}

TEST_F(StructureReader, MissingBondFileStopsWithThePaddedName) {
    EXPECT_THROW(read(0, 0, 0, 0, 0), ProgramStop);
    EXPECT_EQ(folder.read("Errors.txt"), " Error opening file BqStructures.txt" + std::string(24, ' ') + "\r\n");
}

TEST_F(StructureReader, AtomNumberOutsideTheModelStopsWithFileAndLine) {
    struct Case {
        const char* file;
        std::string text;
        int counts[5];
        std::string message;
    };
    const Case cases[] = {
        {"BqStructures.txt",
         row({1, 2}, std::vector<float>(6, 0)) + row({3, 4}, std::vector<float>(6, 0)),
         {2, 0, 0, 0, 0},
         "Error in file BqStructures.txt, line 2: atom 4 is not in the model"},
        {"BaStructures.txt",
         row({-1, 2, 3}, std::vector<float>(9, 0)),
         {0, 1, 0, 0, 0},
         "Error in file BaStructures.txt, line 1: atom -1 is not in the model"},
        {"BhStructures.txt",
         row({1, 2, 3, 1, 2, 7000}, std::vector<float>(18, 1)),
         {0, 0, 0, 0, 1},
         "Error in file BhStructures.txt, line 1: atom 7000 is not in the model"},
    };
    nAtoms = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.write("BqStructures.txt", "");
        folder.write(c.file, c.text);
        EXPECT_THROW(read(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4]), ProgramStop);
        EXPECT_EQ(folder.read("Errors.txt"), FreeformRecord(c.message));
        errorChannel().open("Errors.txt", "Unknown");
    }
}

TEST_F(StructureReader, ZeroLengthDirectionIsReportedWithFileAndLine) {
    folder.write("BqStructures.txt", "");
    folder.write("BaStructures.txt", "x\r\n");
    folder.write("BgStructures.txt",
                 row({1, 2, 3}, {0, 0, 0, 0, 0, 1, 0, 0, 0}) + row({1, 2, 3}, {1, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_THROW(read(0, 1, 2, 0, 0), ProgramStop);
    // The message of the analysis stays in front of the fatal one.
    EXPECT_EQ(folder.read("Errors.txt"),
              " Error reading file BaStructures.txt\r\n"
              " Error in file BgStructures.txt, line 2: direction vector of length 0\r\n");
}

}  // namespace
