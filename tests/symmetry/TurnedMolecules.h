#pragma once
// Molecules with their true symmetry operations, turned into any orientation and written as a
// model folder, and the checks a run on such a folder must pass: the true group, and symmetry
// blocks that each operation of the group carries onto themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/symmetry/AnalyserRun.h"
#include "tests/symmetry/Vectors.h"
#include "tests/symmetry/WholeRunModels.h"

namespace orbanex_test {

constexpr double kDegree = 3.14159265358979 / 180;

// A molecule in a frame of its own, its group (the name as the report gives it) and the
// operations of that group other than the identity, in the same frame.
struct SymmetricMolecule {
    std::string name;
    std::string group;
    TestModel model;
    std::vector<Mat> operations;
};

// Elements by the symbols the fixtures use, with the masses of their main isotopes.
inline void AddElement(TestModel& m, const std::string& symbol, const Vec& r) {
    const double mass = symbol == "H"   ? 1.0078
                        : symbol == "C" ? 12.0
                        : symbol == "N" ? 14.0031
                        : symbol == "O" ? 15.9949
                        : symbol == "F" ? 18.9984
                                        : 31.9721;  // S
    AddAtom(m, r[0], r[1], r[2], symbol, mass);
}

// The point at `length` from `from` whose direction makes `angle` with `axis` and lies, about
// that axis, at `turn` from `reference` (both unit vectors, reference across the axis).
inline Vec AtAngle(const Vec& from, double length, const Vec& axis, double angle, const Vec& reference,
                   double turn) {
    const Vec across = Cross(axis, reference);
    Vec d = std::cos(angle) * axis;
    d = d + std::sin(angle) * std::cos(turn) * reference;
    d = d + std::sin(angle) * std::sin(turn) * across;
    return from + length * d;
}

// Hydrazine in the standard geometry (C2 about z): N-N 1.45, N-H 1.01, every angle at N
// tetrahedral, the bisectors of the two NH2 groups 88 degrees apart about the N-N bond (gauche).
inline SymmetricMolecule Hydrazine() {
    SymmetricMolecule s{"Hydrazine", "  C2", {}, {Diagonal(-1, -1, 1)}};
    const Vec n1{-0.725, 0, 0}, x{1, 0, 0}, y{0, 1, 0};
    const double tetrahedral = std::acos(-1.0 / 3), bisector = 46 * kDegree;
    const Vec h3 = AtAngle(n1, 1.01, x, tetrahedral, y, bisector - 60 * kDegree);
    const Vec h4 = AtAngle(n1, 1.01, x, tetrahedral, y, bisector + 60 * kDegree);
    const Mat& c2 = s.operations[0];
    AddElement(s.model, "N", n1);
    AddElement(s.model, "N", Apply(c2, n1));
    AddElement(s.model, "H", h3);
    AddElement(s.model, "H", h4);
    AddElement(s.model, "H", Apply(c2, h3));
    AddElement(s.model, "H", Apply(c2, h4));
    s.model.Bonds = {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}};
    return s;
}

// The mirror operations of a planar molecule in the xy-plane with its two-fold axis along y.
inline std::vector<Mat> PlanarC2vOperations() {
    return {Diagonal(-1, 1, -1), Diagonal(1, 1, -1), Diagonal(-1, 1, 1)};
}

// Pyrrole (C2v, in the xy-plane, the axis along y through N-H): N-C 1.370, C2-C3 1.382, C-N-C
// 109.8 and N-C-C 107.7 degrees, N-H 0.996, C-H 1.076 on the outer bisectors of the ring angles.
inline SymmetricMolecule Pyrrole() {
    SymmetricMolecule s{"Pyrrole", " C2v", {}, PlanarC2vOperations()};
    const Vec n{0, 0, 0};
    const double half = 109.8 / 2 * kDegree;
    const Vec c2{1.370 * std::sin(half), 1.370 * std::cos(half), 0};
    // C3 from C2: the ring angle at C2 opens from the direction back to N.
    const Vec back = Unit(n - c2);
    const double ring = 107.7 * kDegree;
    const Vec c3 = c2 + 1.382 * Vec{back[0] * std::cos(ring) + back[1] * std::sin(ring),
                                    -back[0] * std::sin(ring) + back[1] * std::cos(ring), 0};
    const Vec c4{-c3[0], c3[1], 0};
    auto outer = [](const Vec& at, const Vec& a, const Vec& b, double length) {
        const Vec in = Unit(a - at) + Unit(b - at);
        return at - length * Unit(in);
    };
    const Vec h2 = outer(c2, n, c3, 1.076), h3 = outer(c3, c2, c4, 1.076);
    const Mat& mirror = s.operations[2];
    AddElement(s.model, "N", n);
    AddElement(s.model, "H", {0, -0.996, 0});
    AddElement(s.model, "C", c2);
    AddElement(s.model, "C", Apply(mirror, c2));
    AddElement(s.model, "C", c3);
    AddElement(s.model, "C", c4);
    AddElement(s.model, "H", h2);
    AddElement(s.model, "H", Apply(mirror, h2));
    AddElement(s.model, "H", h3);
    AddElement(s.model, "H", Apply(mirror, h3));
    s.model.Bonds = {{1, 2}, {1, 3}, {1, 4}, {3, 5}, {4, 6}, {5, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}};
    return s;
}

// Carbonyl fluoride (C2v, in the xy-plane, C=O along y): C=O 1.1717, C-F 1.3157, F-C-F 107.71
// degrees.
inline SymmetricMolecule CarbonylFluoride() {
    SymmetricMolecule s{"CarbonylFluoride", " C2v", {}, PlanarC2vOperations()};
    const double half = 107.71 / 2 * kDegree;
    AddElement(s.model, "C", {0, 0, 0});
    AddElement(s.model, "O", {0, 1.1717, 0});
    AddElement(s.model, "F", {1.3157 * std::sin(half), -1.3157 * std::cos(half), 0});
    AddElement(s.model, "F", {-1.3157 * std::sin(half), -1.3157 * std::cos(half), 0});
    s.model.Bonds = {{1, 2}, {1, 3}, {1, 4}};
    return s;
}

// Dimethyl sulfoxide (Cs, the mirror y to -y through S and O): S=O 1.485, S-C 1.799, C-S-C 96.6
// and O-S-C 106.7 degrees, C-H 1.09 at 109.5 degrees from S-C, each methyl with one hydrogen
// across from the oxygen.
inline SymmetricMolecule DimethylSulfoxide() {
    SymmetricMolecule s{"DimethylSulfoxide", "  Cs", {}, {Diagonal(1, -1, 1)}};
    const double osc = 106.7 * kDegree, csc = 96.6 * kDegree;
    const double psi =
        0.5 * std::acos((std::cos(csc) - std::cos(osc) * std::cos(osc)) / (std::sin(osc) * std::sin(osc)));
    const Vec o{0, 0, 1.485};
    const Vec c{1.799 * std::sin(osc) * std::cos(psi), 1.799 * std::sin(osc) * std::sin(psi),
                1.799 * std::cos(osc)};
    const Vec axis = Unit(-1 * c);  // from C back to S
    const Vec toward = Unit(o - Dot(o, axis) * axis);
    const Mat& mirror = s.operations[0];
    AddElement(s.model, "S", {0, 0, 0});
    AddElement(s.model, "O", o);
    AddElement(s.model, "C", c);
    AddElement(s.model, "C", Apply(mirror, c));
    for (int k = 0; k < 3; ++k) {
        const Vec h = AtAngle(c, 1.09, axis, 109.5 * kDegree, toward, (180 + 120 * k) * kDegree);
        AddElement(s.model, "H", h);
        AddElement(s.model, "H", Apply(mirror, h));
    }
    s.model.Bonds = {{1, 2}, {1, 3}, {1, 4}, {3, 5}, {4, 6}, {3, 7}, {4, 8}, {3, 9}, {4, 10}};
    return s;
}

// Uniform reals in [0, 1) from the generator's own output, the same on every library.
inline double Uniform(std::mt19937& rng) { return (static_cast<double>(rng()) + 0.5) / 4294967296.0; }

// A turn drawn uniformly from all turns (a unit quaternion of uniform direction).
inline Mat RandomTurn(std::mt19937& rng) {
    const double u1 = Uniform(rng), u2 = 2 * 3.14159265358979 * Uniform(rng),
                 u3 = 2 * 3.14159265358979 * Uniform(rng);
    const double a = std::sqrt(1 - u1), b = std::sqrt(u1);
    const double w = a * std::sin(u2), x = a * std::cos(u2), y = b * std::sin(u3), z = b * std::cos(u3);
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

inline TestModel Turned(const TestModel& m, const Mat& turn) {
    TestModel t = m;
    for (Vec& r : t.Coords) r = Apply(turn, r);
    return t;
}

// The bonds and all valence angles a model of the molecule would carry.
inline SymmetricMolecule WithAlphas(SymmetricMolecule s) {
    AddAllAlphas(s.model, true);
    return s;
}

// The group as the report names it.
inline std::string ReportedGroup(const RunResult& r) {
    const std::string marker = "==> Symmetry group ";
    const std::size_t at = r.symmetry.find(marker);
    return at == std::string::npos ? "" : r.symmetry.substr(at + marker.size(), 4);
}

// Where operation `op` carries each internal coordinate (bonds, then alphas, numbered from 1):
// the end atoms compared as a set.
inline std::vector<int> CoordinateImages(const SymmetricMolecule& s, const Mat& op) {
    const TestModel& m = s.model;
    std::vector<int> atomImage(m.Coords.size() + 1, 0);
    for (std::size_t i = 0; i < m.Coords.size(); ++i) {
        const Vec p = Apply(op, m.Coords[i]);
        for (std::size_t j = 0; j < m.Coords.size(); ++j) {
            const Vec& b = m.Coords[j];
            if (std::fabs(p[0] - b[0]) + std::fabs(p[1] - b[1]) + std::fabs(p[2] - b[2]) < 1e-6 &&
                m.Masses[j] == m.Masses[i])
                atomImage[i + 1] = static_cast<int>(j) + 1;
        }
    }
    std::vector<std::array<int, 3>> keys;
    for (const auto& b : m.Bonds) keys.push_back({0, std::min(b[0], b[1]), std::max(b[0], b[1])});
    for (const auto& a : m.Alphas) keys.push_back({a[1], std::min(a[0], a[2]), std::max(a[0], a[2])});
    std::vector<int> images;
    for (const auto& k : keys) {
        const int centre = k[0] == 0 ? 0 : atomImage[k[0]];
        const std::array<int, 3> image{centre, std::min(atomImage[k[1]], atomImage[k[2]]),
                                       std::max(atomImage[k[1]], atomImage[k[2]])};
        int found = 0;
        for (std::size_t j = 0; j < keys.size(); ++j)
            if (keys[j] == image) found = static_cast<int>(j) + 1;
        images.push_back(found);
    }
    return images;
}

// Each row of each block of the C-matrix goes over into itself or its negative under every
// operation of the group, with one sign for the whole block: the blocks are the group's species.
inline void ExpectBlocksAreSpecies(const std::string& cmatrixText, const SymmetricMolecule& s) {
    const Cmatrix c = ParseCmatrix(cmatrixText);
    ASSERT_EQ(c.nRows, CoordCount(s.model));
    for (const Mat& op : s.operations) {
        const std::vector<int> images = CoordinateImages(s, op);
        ASSERT_EQ(std::count(images.begin(), images.end(), 0), 0) << "the fixture is not closed under its group";
        std::size_t row = 0;
        for (int size : c.sizes) {
            double blockSign = 0;
            for (int k = 0; k < size; ++k, ++row) {
                std::map<int, double> turned;
                for (const auto& [column, coeff] : c.rows[row]) turned[images[column - 1]] = coeff;
                double dot = 0;
                for (const auto& [column, coeff] : c.rows[row])
                    dot += coeff * (turned.count(column) ? turned[column] : 0);
                EXPECT_NEAR(std::fabs(dot), 1.0, 1e-4) << "row " << row + 1;
                if (k == 0) blockSign = dot;
                EXPECT_GT(dot * blockSign, 0) << "row " << row + 1;
            }
        }
    }
}

}  // namespace orbanex_test
