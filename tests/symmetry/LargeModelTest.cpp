// Whole runs on models at the analyser's sizes: coordinate numbers of five digits, atom numbers up
// to the limit the atom rows can hold. The C-matrix is checked for its properties, orbit by orbit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "tests/symmetry/AnalyserRun.h"

namespace orbanex_test {
namespace {

using Position = std::array<double, 3>;
using Operation = std::function<Position(const Position&)>;

// The image of every bond (numbered from 1) under an operation that carries the model onto itself.
std::vector<int> BondImages(const TestModel& m, const Operation& op) {
    auto key = [](const Position& p) {
        return std::array<long, 3>{std::lround(p[0] * 1000), std::lround(p[1] * 1000), std::lround(p[2] * 1000)};
    };
    std::map<std::array<long, 3>, int> atomAt;
    for (std::size_t i = 0; i < m.Coords.size(); ++i) atomAt[key(m.Coords[i])] = static_cast<int>(i) + 1;
    std::map<std::pair<int, int>, int> bondOf;
    for (std::size_t b = 0; b < m.Bonds.size(); ++b)
        bondOf[std::minmax(m.Bonds[b][0], m.Bonds[b][1])] = static_cast<int>(b) + 1;
    auto image = [&](int atom) {
        const auto it = atomAt.find(key(op(m.Coords[atom - 1])));
        return it == atomAt.end() ? 0 : it->second;
    };
    std::vector<int> images(m.Bonds.size() + 1, 0);
    for (std::size_t b = 0; b < m.Bonds.size(); ++b) {
        const auto it = bondOf.find(std::minmax(image(m.Bonds[b][0]), image(m.Bonds[b][1])));
        images[b + 1] = it == bondOf.end() ? 0 : it->second;
    }
    return images;
}

// The three labels of every block, as "Symmetry.txt" lists them.
std::vector<std::string> BlockLabels(const std::string& report) {
    std::vector<std::string> labels;
    const std::string head = "     ==> Symmetry type :  ";
    for (std::size_t at = report.find(head); at != std::string::npos; at = report.find(head, at + 1)) {
        const std::string line = report.substr(at, report.find('\r', at) - at);
        for (std::size_t cell = head.size(); cell + 17 <= line.size(); cell += 17)
            labels.push_back(line.substr(cell + 3, 14));
    }
    return labels;
}

// The C-matrix of a successful run, checked orbit by orbit (rows that share coordinates): one row
// per coordinate, the rows of an orbit orthonormal, and every row in a block of its species. The
// sum of the operations of one class commutes with the whole group, so it keeps every species
// and every component the labels tell apart: it carries no row into a row of another block.
void ExpectSymmetryAdapted(const RunResult& r, const TestModel& m,
                           const std::vector<std::vector<Operation>>& classes) {
    const int nCoords = CoordCount(m);
    const Cmatrix c = ParseCmatrix(r.cmatrix);
    ASSERT_EQ(c.nRows, nCoords);
    ASSERT_EQ(static_cast<int>(c.rows.size()), nCoords);
    const std::vector<std::string> blockLabels = BlockLabels(r.symmetry);
    ASSERT_EQ(static_cast<int>(blockLabels.size()), c.nBlocks);
    std::vector<int> blockOf;
    for (int b = 0; b < c.nBlocks; ++b) blockOf.insert(blockOf.end(), c.sizes[b], b);
    ASSERT_EQ(static_cast<int>(blockOf.size()), nCoords);

    // Orbits: coordinates joined by the rows they share.
    std::vector<int> root(nCoords + 1);
    std::iota(root.begin(), root.end(), 0);
    std::function<int(int)> find = [&](int i) { return root[i] == i ? i : root[i] = find(root[i]); };
    for (const auto& row : c.rows)
        for (const auto& [column, coeff] : row) {
            ASSERT_GE(column, 1);
            ASSERT_LE(column, nCoords);
            root[find(column)] = find(row.begin()->first);
        }
    std::map<int, std::vector<int>> rowsOf, coordsOf;
    for (int i = 1; i <= nCoords; ++i) coordsOf[find(i)].push_back(i);
    for (int a = 0; a < nCoords; ++a) {
        ASSERT_FALSE(c.rows[a].empty()) << "row " << a + 1;
        rowsOf[find(c.rows[a].begin()->first)].push_back(a);
    }
    std::vector<std::vector<std::vector<int>>> images;  // class, operation, coordinate
    for (const auto& operations : classes) {
        images.emplace_back();
        for (const Operation& op : operations) images.back().push_back(BondImages(m, op));
    }

    for (const auto& [orbit, coords] : coordsOf) {
        const std::vector<int>& rows = rowsOf[orbit];
        ASSERT_EQ(rows.size(), coords.size()) << "orbit of coordinate " << coords[0];
        std::map<int, std::size_t> place;
        for (std::size_t k = 0; k < coords.size(); ++k) place[coords[k]] = k;
        std::vector<std::vector<double>> dense(rows.size(), std::vector<double>(coords.size(), 0.0));
        for (std::size_t a = 0; a < rows.size(); ++a)
            for (const auto& [column, coeff] : c.rows[rows[a]]) dense[a][place[column]] = coeff;
        auto dot = [](const std::vector<double>& u, const std::vector<double>& v) {
            return std::inner_product(u.begin(), u.end(), v.begin(), 0.0);
        };
        for (std::size_t a = 0; a < rows.size(); ++a)
            for (std::size_t b = a; b < rows.size(); ++b)
                ASSERT_NEAR(dot(dense[a], dense[b]), a == b ? 1.0 : 0.0, 1e-5)
                    << "rows " << rows[a] + 1 << ", " << rows[b] + 1;
        for (std::size_t k = 0; k < images.size(); ++k) {
            for (std::size_t b = 0; b < rows.size(); ++b) {
                std::vector<double> moved(coords.size(), 0.0);
                for (const std::vector<int>& image : images[k])
                    for (const auto& [column, coeff] : c.rows[rows[b]]) {
                        const auto it = place.find(image[column]);
                        ASSERT_NE(it, place.end()) << "coordinate " << column << " carried out of its orbit";
                        moved[it->second] += coeff;
                    }
                for (std::size_t a = 0; a < rows.size(); ++a) {
                    if (blockOf[rows[a]] != blockOf[rows[b]]) {
                        ASSERT_NEAR(dot(dense[a], moved), 0.0, 1e-4)
                            << "class " << k + 1 << " carries row " << rows[b] + 1 << " ("
                            << blockLabels[blockOf[rows[b]]] << ") into row " << rows[a] + 1 << " ("
                            << blockLabels[blockOf[rows[a]]] << ")";
                    }
                }
            }
        }
    }
}

// More than 10 000 bonds of a rock-salt cluster (Oh): coordinate 10 000 lies in an orbit of
// several coordinates under the cube's operations, and its rows are whole.
TEST(LargeModelTest, CoordinateTenThousandInASymmetricOrbit) {
    const TestModel cluster = RockSaltCluster(4200, false);
    ASSERT_GE(CoordCount(cluster), 10000);
    const RunResult r = RunAnalyser(cluster, "RockSalt");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.symmetry.find("==> Symmetry group   Oh\r\n"), std::string::npos);
    const Cmatrix c = ParseCmatrix(r.cmatrix);
    int holding = 0;
    for (const auto& row : c.rows) holding += row.count(10000) && row.size() > 1;
    EXPECT_GT(holding, 0) << "coordinate 10000 stands alone";
    // Three classes of the cube's rotations: about the body diagonals by a third of a turn, about
    // the axes by a quarter, about the axes by a half; and the inversion.
    std::vector<Operation> threeFold, fourFold, twoFold;
    for (int signs = 0; signs < 8; ++signs) {
        const double sx = signs & 1 ? -1 : 1, sy = signs & 2 ? -1 : 1, sz = sx * sy;
        if (signs & 4) continue;
        threeFold.push_back([=](const Position& p) { return Position{sx * p[1], sy * p[2], sz * p[0]}; });
        threeFold.push_back([=](const Position& p) { return Position{sx * p[2], sy * p[0], sz * p[1]}; });
    }
    for (double s : {1.0, -1.0}) {
        fourFold.push_back([s](const Position& p) { return Position{p[0], -s * p[2], s * p[1]}; });
        fourFold.push_back([s](const Position& p) { return Position{s * p[2], p[1], -s * p[0]}; });
        fourFold.push_back([s](const Position& p) { return Position{-s * p[1], s * p[0], p[2]}; });
    }
    // clang-format off
    twoFold = {[](const Position& p) { return Position{p[0], -p[1], -p[2]}; },
               [](const Position& p) { return Position{-p[0], p[1], -p[2]}; },
               [](const Position& p) { return Position{-p[0], -p[1], p[2]}; }};
    // clang-format on
    const Operation inversion = [](const Position& p) { return Position{-p[0], -p[1], -p[2]}; };
    ExpectSymmetryAdapted(r, cluster, {threeFold, fourFold, twoFold, {inversion}});
}

// The largest model the atom rows can number is analysed: atom numbers of five digits, in wider
// fields of the structure file, carried onto one another by the box's mirrors.
TEST(LargeModelTest, TwentyThousandAtomsAreAnalysed) {
    const TestModel box = CarbonBox(20, 25, 40);
    ASSERT_EQ(box.Coords.size(), 20000u);
    const RunResult r = RunAnalyser(box, "Box");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.symmetry.find("==> Symmetry group  D2h\r\n"), std::string::npos);
    std::vector<std::vector<Operation>> mirrors;
    for (int axis = 0; axis < 3; ++axis)
        mirrors.push_back({[axis](const Position& p) {
            Position q = p;
            q[axis] = -q[axis];
            return q;
        }});
    ExpectSymmetryAdapted(r, box, mirrors);
}

}  // namespace
}  // namespace orbanex_test
