// The generator table's images that the exact matching misses: directions that a neighbouring
// stored direction catches first, codes one truncation step apart; and what stays refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "symmetry/GeneratorTable.h"
#include "symmetry/Params.h"
#include "symmetry/Symcrd.h"
#include "symmetry/Symmtc.h"

namespace orbanex {
namespace {

constexpr double kDegree = 3.14159265358979 / 180;

std::vector<float> InPlane(double degrees) {
    return {static_cast<float>(std::cos(degrees * kDegree)), static_cast<float>(std::sin(degrees * kDegree)),
            0.0f};
}
std::vector<float> Opposite(std::vector<float> v) {
    for (float& c : v) c = -c;
    return v;
}

// One generator, the mirror x to -x, with the atom images `images`; atom rows and directions as
// given. The table's column, the error code and the direction count after it.
struct Table {
    std::vector<int> column;
    int errorCode = 0;
    int svecCount = 0;
};

Table BuildUnderMirror(const std::vector<int>& images, const std::vector<std::vector<int>>& atomRows,
                       const std::vector<std::vector<float>>& directions) {
    const int nAtoms = static_cast<int>(images.size()), nCoords = static_cast<int>(atomRows.size());
    SetSizeValues(nAtoms, nCoords);
    Array<int> atomImages(kOperationSlots * nAtoms);
    for (int i = 1; i <= nAtoms; ++i) atomImages(i) = images[static_cast<std::size_t>(i - 1)];
    Array<float> operationMatrices(kOperationSlots, 3, 3);
    operationMatrices(1, 1, 1) = -1;
    operationMatrices(1, 2, 2) = 1;
    operationMatrices(1, 3, 3) = 1;
    Table t;
    t.svecCount = static_cast<int>(directions.size());
    Array<float> svec(std::max(nCoords, t.svecCount), 3);
    for (int k = 1; k <= t.svecCount; ++k)
        for (int a = 1; a <= 3; ++a)
            svec(k, a) = directions[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(a - 1)];
    Array<int> atomList(nCoords, 12);
    for (int r = 1; r <= nCoords; ++r)
        for (std::size_t c = 0; c < atomRows[static_cast<std::size_t>(r - 1)].size(); ++c)
            atomList(r, static_cast<int>(c) + 1) = atomRows[static_cast<std::size_t>(r - 1)][c];
    Array<int> table;
    BuildGeneratorTable(1, nCoords, 0, atomImages, operationMatrices, atomList, svec, nAtoms, t.svecCount, table,
                        t.errorCode);
    if (t.errorCode == 0)
        for (int r = 1; r <= nCoords; ++r) t.column.push_back(table(r, 1));
    return t;
}

// Two bends that the mirror exchanges, (1, 3, 8) and (1, 4, 9), and two bends of atoms on the
// mirror whose directions it exchanges. The image of the first bend's direction lies 0.05 degrees
// from the second's (stored the other way round) and 0.777 degrees from the third's: within the
// exact matching's 0.0001 of both, the third's is found first.
std::vector<std::vector<int>> Bends() {
    return {{1, 3, 8, 0, 0, -1}, {1, 4, 9, 0, 0, -2}, {5, 2, 6, 0, 0, 3}, {5, 2, 6, 0, 0, 4}};
}
std::vector<std::vector<float>> BendDirections() {
    return {InPlane(50), Opposite(InPlane(-49.95)), InPlane(-50.777), InPlane(230.777)};
}
const std::vector<int> kSwap38And49{1, 2, 4, 3, 5, 6, 7, 9, 8};

TEST(NearImageTest, DirectionFoundFirstNearTheImageIsNotTakenForIt) {
    const Table t = BuildUnderMirror(kSwap38And49, Bends(), BendDirections());
    EXPECT_EQ(t.errorCode, 0);
    EXPECT_EQ(t.column, (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(t.svecCount, 4);
}

TEST(NearImageTest, TwoCoordinatesNearTheImageAreNoImage) {
    // A second bend of the atoms (1, 4, 9) whose direction lies 0.3 degrees from the first's.
    std::vector<std::vector<int>> rows = Bends();
    rows.push_back({1, 4, 9, 0, 0, -5});
    std::vector<std::vector<float>> directions = BendDirections();
    directions.push_back(Opposite(InPlane(-50.3)));
    const Table t = BuildUnderMirror(kSwap38And49, rows, directions);
    EXPECT_EQ(t.errorCode, 4);
    EXPECT_EQ(LastMissingImage().coordinate, 1);
    EXPECT_EQ(LastMissingImage().generator, 1);
    EXPECT_EQ(t.svecCount, 5);

    // Turned more than the search's tolerance allows, the one bend is no image either.
    rows.pop_back();
    directions.pop_back();
    directions[1] = Opposite(InPlane(-45));
    EXPECT_EQ(BuildUnderMirror(kSwap38And49, rows, directions).errorCode, 4);
}

// A torsion of an ethylene-like frame (C1 C2, H3 H4 on C1, H5 H6 on C2) whose two planes the
// mirror exchanges; the projection codes of the planes' second end atoms as given.
Table Torsion(int code1, int code2) {
    const std::vector<int> images{2, 1, 5, 6, 3, 4};
    const std::vector<std::vector<int>> rows = {
        {1, 0, 2}, {3, 1, 4, ProjectionCode(1.0f, 1), code1, 1, 5, 2, 6, ProjectionCode(1.0f, 1), code2, 1}};
    return BuildUnderMirror(images, rows, {{0, 0, 1}});
}

TEST(NearImageTest, TorsionCodesOneTruncationStepApart) {
    EXPECT_EQ(Torsion(-30045, -30045).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(-30045, -30046).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(30000, -30000).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(-30045, -30047).errorCode, 4);
    EXPECT_EQ(Torsion(-30045, 30045).errorCode, 4);
}

}  // namespace
}  // namespace orbanex
