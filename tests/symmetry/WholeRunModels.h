#pragma once
// Model folders for whole runs of the analyser: a small model (atoms, bonds, alphas, gammas),
// written in the model folder layout, and a run of the program on it in a temporary Wine prefix.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "modelfolder/Model.h"
#include "tests/support/ModelBuilding.h"
#include "tests/symmetry/Vectors.h"

namespace orbanex_test {

using testsupport::AddAllAlphas;
using testsupport::AddAtom;
using testsupport::AddBondsWithin;
using testsupport::CoordCount;
using testsupport::Distance;
using testsupport::UnitVector;

// A model for whole runs; each gamma bends along a unit vector of its own.
struct TestModel : modelfolder::Model<double> {
    std::vector<std::array<double, 3>> bendDirections;  // one per gamma

    void addGamma(int atom1, int centre, int atom3, const std::array<double, 3>& direction) {
        Gammas.push_back({atom1, centre, atom3});
        bendDirections.push_back(direction);
    }
};

// The first `n` points of `points` as carbons, with bonds of 1.42 found through a grid of cells
// (so that large flakes stay quick to build) and all their alphas.
inline TestModel CarbonSheet(const std::vector<std::array<double, 2>>& points, std::size_t n) {
    TestModel m;
    for (std::size_t i = 0; i < n; ++i) AddAtom(m, points[i][0], points[i][1], 0.0, "C", 12.0);
    const double cell = 1.6;
    auto cellOf = [cell](const std::array<double, 2>& p) {
        return std::pair<long, long>{std::lround(std::floor(p[0] / cell)), std::lround(std::floor(p[1] / cell))};
    };
    std::map<std::pair<long, long>, std::vector<int>> grid;
    for (std::size_t i = 0; i < n; ++i) grid[cellOf(points[i])].push_back(static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const auto [gx, gy] = cellOf(points[i]);
        for (long dx = -1; dx <= 1; ++dx)
            for (long dy = -1; dy <= 1; ++dy) {
                auto it = grid.find({gx + dx, gy + dy});
                if (it == grid.end()) continue;
                for (int j : it->second)
                    if (j > static_cast<int>(i) + 1 && Distance(m, static_cast<int>(i) + 1, j) < 1.5)
                        m.Bonds.push_back({static_cast<int>(i) + 1, j});
            }
    }
    std::sort(m.Bonds.begin(), m.Bonds.end(), [](const auto& a, const auto& b) {
        return std::pair(a.atom1, a.atom2) < std::pair(b.atom1, b.atom2);
    });
    AddAllAlphas(m, true);
    return m;
}

// Points of the graphene lattice (bond 1.42) about the centre of one hexagon, enough for a flake
// of `target` atoms.
inline std::vector<std::array<double, 2>> GraphenePoints(int target) {
    const double a = 1.42, pi = 3.14159265358979;
    std::vector<std::array<double, 2>> points;
    const int span = static_cast<int>(std::sqrt(static_cast<double>(target))) + 4;
    for (int i = -span; i <= span; ++i)
        for (int j = -span; j <= span; ++j) {
            const double cx = a * std::sqrt(3.0) * (i + 0.5 * j), cy = a * 1.5 * j;
            for (int k = 0; k < 2; ++k)  // each hexagon owns two of its corners
                points.push_back({cx + a * std::cos(pi / 6 + pi / 3 * k), cy + a * std::sin(pi / 6 + pi / 3 * k)});
        }
    return points;
}

// How many of `sorted` (ordered by `radius`) to keep so that no shell of equal radius is cut: at
// least `target` (rounding up to a whole shell), or with atMost the largest whole-shell count not
// above it.
template <class Point, class Radius>
std::size_t WholeShells(const std::vector<Point>& sorted, std::size_t target, bool atMost, Radius radius) {
    std::size_t n = std::min(target, sorted.size());
    auto cuts = [&](std::size_t k) {
        return k > 0 && k < sorted.size() && radius(sorted[k]) - radius(sorted[k - 1]) < 1e-6;
    };
    if (atMost)
        while (cuts(n)) --n;
    else
        while (cuts(n)) ++n;
    return n;
}

// A graphene flake (D6h): the lattice points nearest the centre of one hexagon, whole shells only,
// at least `target` of them (at most, with atMost); bonds of 1.42 and all their alphas.
inline TestModel GrapheneFlake(int target, bool atMost = false) {
    std::vector<std::array<double, 2>> points = GraphenePoints(target);
    auto r2 = [](const std::array<double, 2>& p) { return p[0] * p[0] + p[1] * p[1]; };
    std::sort(points.begin(), points.end(), [&r2](const auto& p, const auto& q) { return r2(p) < r2(q); });
    auto radius = [&r2](const std::array<double, 2>& p) { return std::sqrt(r2(p)); };
    return CarbonSheet(points, WholeShells(points, static_cast<std::size_t>(target), atMost, radius));
}

// A graphene flake whose plane is its only symmetry (Cs): `count` lattice points inside a tilted
// ellipse about a point of no symmetry of the lattice.
inline TestModel PlaneOnlyFlake(int count) {
    std::vector<std::array<double, 2>> points = GraphenePoints(2 * count);
    const double c = std::cos(0.37), s = std::sin(0.37);
    auto elliptic = [c, s](const std::array<double, 2>& p) {
        const double u = (p[0] - 0.31) * c + (p[1] - 0.17) * s, v = -(p[0] - 0.31) * s + (p[1] - 0.17) * c;
        return u * u + 2.6 * v * v;
    };
    std::sort(points.begin(), points.end(),
              [&elliptic](const auto& p, const auto& q) { return elliptic(p) < elliptic(q); });
    return CarbonSheet(points, std::min<std::size_t>(static_cast<std::size_t>(count), points.size()));
}

// A box of nx by ny by nz carbons, 1.5 apart, about the origin, with the bonds between neighbours:
// three different edges make its group D2h.
inline TestModel CarbonBox(int nx, int ny, int nz) {
    TestModel m;
    std::map<std::array<int, 3>, int> number;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k) {
                AddAtom(m, 1.5 * (i - (nx - 1) / 2.0), 1.5 * (j - (ny - 1) / 2.0), 1.5 * (k - (nz - 1) / 2.0), "C",
                        12.0);
                number[{i, j, k}] = static_cast<int>(m.Coords.size());
            }
    for (const auto& [site, atom] : number)
        for (int axis = 0; axis < 3; ++axis) {
            std::array<int, 3> next = site;
            ++next[axis];
            if (const auto it = number.find(next); it != number.end()) m.Bonds.push_back({atom, it->second});
        }
    return m;
}

// A rock-salt cluster (Oh): sodium and chlorine on a cubic lattice of 2.82 about a sodium atom,
// whole shells only, at most `target` atoms; bonds between neighbours, with all alphas when asked.
inline TestModel RockSaltCluster(int target, bool withAlphas) {
    const int span = static_cast<int>(std::cbrt(static_cast<double>(target))) / 2 + 2;
    std::vector<std::array<int, 3>> sites;
    for (int i = -span; i <= span; ++i)
        for (int j = -span; j <= span; ++j)
            for (int k = -span; k <= span; ++k) sites.push_back({i, j, k});
    auto radius = [](const std::array<int, 3>& p) {
        return std::sqrt(double(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    };
    // Sites of one radius in the order they were made.
    std::sort(sites.begin(), sites.end(), [&radius](const auto& p, const auto& q) {
        return std::pair(radius(p), p) < std::pair(radius(q), q);
    });
    const std::size_t n = WholeShells(sites, static_cast<std::size_t>(target), true, radius);
    TestModel m;
    std::map<std::array<int, 3>, int> number;
    for (std::size_t a = 0; a < n; ++a) {
        const auto& p = sites[a];
        const bool sodium = (p[0] + p[1] + p[2]) % 2 == 0;
        AddAtom(m, 2.82 * p[0], 2.82 * p[1], 2.82 * p[2], sodium ? "Na" : "Cl", sodium ? 22.9898 : 34.9689);
        number[p] = static_cast<int>(a) + 1;
    }
    for (std::size_t a = 0; a < n; ++a)
        for (int axis = 0; axis < 3; ++axis) {
            std::array<int, 3> q = sites[a];
            ++q[axis];
            const auto it = number.find(q);
            if (it != number.end()) m.Bonds.push_back({static_cast<int>(a) + 1, it->second});
        }
    if (withAlphas) AddAllAlphas(m, true);
    return m;
}

inline std::string Fixed(double value, int width, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}
inline std::string Int(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*ld", width, value);
    return text;
}

// The files the analyser reads, in the writers' fixed columns (CR LF); with wideAtomFields, or
// when atom numbers need five digits, atom numbers in fields of seven, read free-form. The
// B-matrix rows follow the writers' formulas, so a gamma's centre row points along its bend
// direction.
inline void WriteModelFolder(const TestModel& m, const std::filesystem::path& folder,
                             bool wideAtomFields = false) {
    std::filesystem::create_directories(folder);
    // Atom numbers of five digits no longer fit the writers' four columns: wider fields keep a
    // blank between them, which the analyser's free-form reading needs.
    const int atomField = wideAtomFields || m.Coords.size() > 9999 ? 7 : 4;
    auto file = [&folder](const char* name) { return std::ofstream(folder / name, std::ios::binary); };
    auto vec = [](const std::array<double, 3>& v) {
        return Fixed(v[0], 11, 4) + Fixed(v[1], 11, 4) + Fixed(v[2], 11, 4);
    };
    {
        auto f = file("InfTable.txt");
        f << Int(static_cast<long>(m.Coords.size()), 12) << Int(static_cast<long>(m.Bonds.size()), 12)
          << Int(static_cast<long>(m.Alphas.size()), 12) << Int(static_cast<long>(m.Gammas.size()), 12)
          << Int(0, 12) << Int(0, 12) << "\r\n"
          << Int(CoordCount(m), 12) << Int(1, 12) << Int(0, 12) << "\r\n";
    }
    {
        auto c = file("AtomCoords.txt");
        auto w = file("AtomMasses.txt");
        auto s = file("AtomSymbols.txt");
        for (std::size_t i = 0; i < m.Coords.size(); ++i) {
            const auto& r = m.Coords[i];
            c << Fixed(r[0], 11, 4) << Fixed(r[1], 11, 4) << Fixed(r[2], 11, 4) << "\r\n";
            w << Fixed(m.Masses[i], 11, 4) << "\r\n";
            s << m.Symbols[i] << "\r\n";
        }
    }
    {
        auto f = file("BqStructures.txt");
        for (const auto& b : m.Bonds) {
            const auto e = UnitVector(m, b[0], b[1]);
            f << Int(b[0], atomField) << Int(b[1], atomField) << vec({-e[0], -e[1], -e[2]}) << vec(e) << "\r\n";
        }
    }
    if (!m.Alphas.empty()) {
        auto f = file("BaStructures.txt");
        for (const auto& a : m.Alphas) {
            const auto e1 = UnitVector(m, a[1], a[0]);
            const auto e3 = UnitVector(m, a[1], a[2]);
            const double f1 = 1.09 / Distance(m, a[1], a[0]), f3 = 1.09 / Distance(m, a[1], a[2]);
            const double cs = Dot(e1, e3), sn = std::sqrt(1 - cs * cs);
            std::array<double, 3> s1{}, s3{}, s2{};
            for (int k = 0; k < 3; ++k) {
                s1[k] = f1 * (cs * e1[k] - e3[k]) / sn;
                s3[k] = f3 * (cs * e3[k] - e1[k]) / sn;
                s2[k] = -(s1[k] + s3[k]);
            }
            f << Int(a[0], atomField) << Int(a[1], atomField) << Int(a[2], atomField) << vec(s1) << vec(s2)
              << vec(s3) << "\r\n";
        }
    }
    if (!m.Gammas.empty()) {
        auto f = file("BgStructures.txt");
        auto v = file("BgVectors.txt");
        for (std::size_t k = 0; k < m.Gammas.size(); ++k) {
            const auto& a = m.Gammas[k];
            const auto& d = m.bendDirections[k];
            const double f1 = 1.09 / Distance(m, a[1], a[0]), f3 = 1.09 / Distance(m, a[1], a[2]);
            f << Int(a[0], atomField) << Int(a[1], atomField) << Int(a[2], atomField)
              << vec({-f1 * d[0], -f1 * d[1], -f1 * d[2]})
              << vec({(f1 + f3) * d[0], (f1 + f3) * d[1], (f1 + f3) * d[2]})
              << vec({-f3 * d[0], -f3 * d[1], -f3 * d[2]}) << "\r\n";
            v << Int(0, 4) << Int(0, 4) << Int(0, 4) << "\r\n";
        }
    }
}

}  // namespace orbanex_test
