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

namespace orbanex_test {

struct ModelAtom {
    std::string symbol;
    double mass;
    double x, y, z;
};

struct TestModel {
    std::vector<ModelAtom> atoms;
    std::vector<std::array<int, 2>> bonds;
    std::vector<std::array<int, 3>> alphas;
    struct Gamma {
        std::array<int, 3> atoms;
        std::array<double, 3> direction;  // the bend direction, a unit vector
    };
    std::vector<Gamma> gammas;

    void atom(const std::string& symbol, double mass, double x, double y, double z) {
        atoms.push_back({symbol, mass, x, y, z});
    }
    int coordCount() const { return static_cast<int>(bonds.size() + alphas.size() + gammas.size()); }

    // Bonds between every two atoms closer than maxLength.
    void bondsWithin(double maxLength) {
        for (std::size_t i = 0; i < atoms.size(); ++i)
            for (std::size_t j = i + 1; j < atoms.size(); ++j)
                if (distance(static_cast<int>(i) + 1, static_cast<int>(j) + 1) < maxLength)
                    bonds.push_back({static_cast<int>(i) + 1, static_cast<int>(j) + 1});
    }
    // An alpha for every two bonds that share an atom and are not collinear.
    void allAlphas() {
        std::vector<std::vector<int>> neighbours(atoms.size() + 1);
        for (const auto& b : bonds) {
            neighbours[b[0]].push_back(b[1]);
            neighbours[b[1]].push_back(b[0]);
        }
        for (std::size_t c = 1; c <= atoms.size(); ++c)
            for (std::size_t p = 0; p < neighbours[c].size(); ++p)
                for (std::size_t q = p + 1; q < neighbours[c].size(); ++q) {
                    const auto e1 = unit(static_cast<int>(c), neighbours[c][p]);
                    const auto e3 = unit(static_cast<int>(c), neighbours[c][q]);
                    if (std::fabs(dot(e1, e3)) > 0.99) continue;
                    alphas.push_back({neighbours[c][p], static_cast<int>(c), neighbours[c][q]});
                }
    }

    double distance(int i, int j) const {
        const auto& a = atoms[i - 1];
        const auto& b = atoms[j - 1];
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
    std::array<double, 3> unit(int from, int to) const {
        const auto& a = atoms[from - 1];
        const auto& b = atoms[to - 1];
        const double d = distance(from, to);
        return {(b.x - a.x) / d, (b.y - a.y) / d, (b.z - a.z) / d};
    }
    static double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    }
};

// The first `n` points of `points` as carbons, with bonds of 1.42 found through a grid of cells
// (so that large flakes stay quick to build) and all their alphas.
inline TestModel CarbonSheet(const std::vector<std::array<double, 2>>& points, std::size_t n) {
    TestModel m;
    for (std::size_t i = 0; i < n; ++i) m.atom("C", 12.0, points[i][0], points[i][1], 0.0);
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
                    if (j > static_cast<int>(i) + 1 && m.distance(static_cast<int>(i) + 1, j) < 1.5)
                        m.bonds.push_back({static_cast<int>(i) + 1, j});
            }
    }
    std::sort(m.bonds.begin(), m.bonds.end());
    m.allAlphas();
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
        m.atom(sodium ? "Na" : "Cl", sodium ? 22.9898 : 34.9689, 2.82 * p[0], 2.82 * p[1], 2.82 * p[2]);
        number[p] = static_cast<int>(a) + 1;
    }
    for (std::size_t a = 0; a < n; ++a)
        for (int axis = 0; axis < 3; ++axis) {
            std::array<int, 3> q = sites[a];
            ++q[axis];
            const auto it = number.find(q);
            if (it != number.end()) m.bonds.push_back({static_cast<int>(a) + 1, it->second});
        }
    if (withAlphas) m.allAlphas();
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
    const int atomField = wideAtomFields || m.atoms.size() > 9999 ? 7 : 4;
    auto file = [&folder](const char* name) { return std::ofstream(folder / name, std::ios::binary); };
    auto vec = [](const std::array<double, 3>& v) {
        return Fixed(v[0], 11, 4) + Fixed(v[1], 11, 4) + Fixed(v[2], 11, 4);
    };
    {
        auto f = file("InfTable.txt");
        f << Int(static_cast<long>(m.atoms.size()), 12) << Int(static_cast<long>(m.bonds.size()), 12)
          << Int(static_cast<long>(m.alphas.size()), 12) << Int(static_cast<long>(m.gammas.size()), 12)
          << Int(0, 12) << Int(0, 12) << "\r\n"
          << Int(m.coordCount(), 12) << Int(1, 12) << Int(0, 12) << "\r\n";
    }
    {
        auto c = file("AtomCoords.txt");
        auto w = file("AtomMasses.txt");
        auto s = file("AtomSymbols.txt");
        for (const auto& a : m.atoms) {
            c << Fixed(a.x, 11, 4) << Fixed(a.y, 11, 4) << Fixed(a.z, 11, 4) << "\r\n";
            w << Fixed(a.mass, 11, 4) << "\r\n";
            s << a.symbol << "\r\n";
        }
    }
    {
        auto f = file("BqStructures.txt");
        for (const auto& b : m.bonds) {
            const auto e = m.unit(b[0], b[1]);
            f << Int(b[0], atomField) << Int(b[1], atomField) << vec({-e[0], -e[1], -e[2]}) << vec(e) << "\r\n";
        }
    }
    if (!m.alphas.empty()) {
        auto f = file("BaStructures.txt");
        for (const auto& a : m.alphas) {
            const auto e1 = m.unit(a[1], a[0]);
            const auto e3 = m.unit(a[1], a[2]);
            const double f1 = 1.09 / m.distance(a[1], a[0]), f3 = 1.09 / m.distance(a[1], a[2]);
            const double cs = TestModel::dot(e1, e3), sn = std::sqrt(1 - cs * cs);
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
    if (!m.gammas.empty()) {
        auto f = file("BgStructures.txt");
        auto v = file("BgVectors.txt");
        for (const auto& g : m.gammas) {
            const auto& a = g.atoms;
            const auto& d = g.direction;
            const double f1 = 1.09 / m.distance(a[1], a[0]), f3 = 1.09 / m.distance(a[1], a[2]);
            f << Int(a[0], atomField) << Int(a[1], atomField) << Int(a[2], atomField)
              << vec({-f1 * d[0], -f1 * d[1], -f1 * d[2]})
              << vec({(f1 + f3) * d[0], (f1 + f3) * d[1], (f1 + f3) * d[2]})
              << vec({-f3 * d[0], -f3 * d[1], -f3 * d[2]}) << "\r\n";
            v << Int(0, 4) << Int(0, 4) << Int(0, 4) << "\r\n";
        }
    }
}

}  // namespace orbanex_test
