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

// With `coords`, the atoms' positions (nAtoms rows) by which the near search bounds how far an
// image may lie off; without, every atom lies on its image.
Table BuildUnderMirror(const std::vector<int>& images, const std::vector<std::vector<int>>& atomRows,
                       const std::vector<std::vector<float>>& directions,
                       const std::vector<std::vector<float>>& coords = {}) {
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
    Array<float> atomCoords(nAtoms, 3);
    for (std::size_t i = 0; i < coords.size(); ++i)
        for (std::size_t a = 0; a < 3; ++a)
            atomCoords(static_cast<int>(i) + 1, static_cast<int>(a) + 1) = coords[i][a];
    Array<int> table;
    BuildGeneratorTable(1, nCoords, 0, atomImages, operationMatrices, atomList, svec, nAtoms, t.svecCount, table,
                        t.errorCode, {coords.empty() ? nullptr : &atomCoords, nullptr});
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
// mirror exchanges; the projection codes of the planes' second end atoms as given; H4 moved by
// `shift` along y, off the mirror image of H6, when `placed`.
Table Torsion(int code1, int code2, bool placed = false, float shift = 0) {
    const std::vector<int> images{2, 1, 5, 6, 3, 4};
    const std::vector<std::vector<int>> rows = {
        {1, 0, 2}, {3, 1, 4, ProjectionCode(1.0f, 1), code1, 1, 5, 2, 6, ProjectionCode(1.0f, 1), code2, 1}};
    std::vector<std::vector<float>> coords;
    if (placed)
        coords = {{-0.67f, 0, 0},    {0.67f, 0, 0},     {-1.23f, 0.93f, 0}, {-1.23f, -0.93f + shift, 0},
                  {1.23f, 0.93f, 0}, {1.23f, -0.93f, 0}};
    return BuildUnderMirror(images, rows, {{0, 0, 1}}, coords);
}

TEST(NearImageTest, TorsionCodesOneTruncationStepApart) {
    EXPECT_EQ(Torsion(-30045, -30045).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(-30045, -30046).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(30000, -30000).column, (std::vector<int>{1, 2}));
    EXPECT_EQ(Torsion(-30045, -30047).errorCode, 4);
    EXPECT_EQ(Torsion(-30045, 30045).errorCode, 4);
}

// Codes further apart are taken as far as an atom's distance from its image moves the projection:
// 0.01 Angstrom moves that of H4 by several hundredths, exact atoms by none.
TEST(NearImageTest, TorsionCodesApartAsFarAsTheAtomsExplain) {
    struct Case {
        int code2;
        float shift;
        bool taken;
    } cases[] = {{-30046, 0, true},
                 {-30047, 0, false},
                 {-30047, 0.01f, true},
                 {-30049, 0.01f, true},
                 {-30065, 0.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code2) + ", H4 moved " + std::to_string(c.shift));
        const Table t = Torsion(-30045, c.code2, true, c.shift);
        EXPECT_EQ(t.errorCode, c.taken ? 0 : 4);
        EXPECT_EQ(t.column, (c.taken ? std::vector<int>{1, 2} : std::vector<int>{}));
    }
}

// Two bends of the same atoms on the mirror (H1 about C2, towards H3), their directions square to
// the bent bond: the mirror image of the first's lies `apart` degrees from the second's. Stored
// directions stand for all within the exact matching's tolerance (0.81 degrees), so two such apart
// are taken whatever the atoms; beyond, as far as H1's distance from its own image (twice its
// `offMirror`) turns the bond.
TEST(NearImageTest, BendDirectionOffItsImageAsFarAsTheAtomsExplain) {
    struct Case {
        double apart;
        float offMirror;
        bool taken;
    } cases[] = {{1.5, 0, true}, {2.5, 0, false}, {2.5, 0.005f, true}, {8, 0.005f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.apart) + " degrees, H1 " + std::to_string(c.offMirror) + " off the mirror");
        // In the xz-plane, 30 degrees from x; the second from the first's mirror image turned about y.
        const double first = 30 * kDegree, second = (150 + c.apart) * kDegree;
        const std::vector<std::vector<float>> directions = {
            {static_cast<float>(std::cos(first)), 0, static_cast<float>(std::sin(first))},
            {static_cast<float>(std::cos(second)), 0, static_cast<float>(std::sin(second))}};
        // The bond gives the table of directions room for a new one.
        const Table t = BuildUnderMirror({1, 2, 3}, {{1, 2, 3, 0, 0, 1}, {1, 2, 3, 0, 0, 2}, {2, 0, 3}},
                                         directions, {{c.offMirror, 1.09f, 0}, {0, 0, 0}, {0, -1.4f, 0}});
        EXPECT_EQ(t.errorCode, c.taken ? 0 : 4);
        EXPECT_EQ(t.column, (c.taken ? std::vector<int>{2, 1, 3} : std::vector<int>{}));
    }
}

}  // namespace
}  // namespace orbanex
