#pragma once
// Models built by hand for the tests of all three programs: atoms and bonds added one by one or
// from a table, and the internal coordinates a chemist would add to them.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "modelfolder/Model.h"

namespace testsupport {

template <typename Real>
void AddAtom(modelfolder::Model<Real>& m, double x, double y, double z, const std::string& symbol = "C",
             double mass = 12.0) {
    m.Coords.push_back({static_cast<Real>(x), static_cast<Real>(y), static_cast<Real>(z)});
    m.Masses.push_back(mass);
    m.Symbols.push_back(symbol);
    m.nAtoms = static_cast<int>(m.Coords.size());
}

template <typename Real>
void AddBond(modelfolder::Model<Real>& m, int atom1, int atom2) {
    m.Bonds.push_back({atom1, atom2});
    m.nBonds = static_cast<int>(m.Bonds.size());
}

struct AtomSpec {
    std::string symbol;
    double mass;
    double x, y, z;
};

template <typename Real>
modelfolder::Model<Real> MakeModel(const std::vector<AtomSpec>& atoms,
                                   const std::vector<std::pair<int, int>>& bonds) {
    modelfolder::Model<Real> m;
    for (const AtomSpec& a : atoms) AddAtom(m, a.x, a.y, a.z, a.symbol, a.mass);
    for (const auto& [a, b] : bonds) AddBond(m, a, b);
    return m;
}

template <typename Real>
std::vector<std::pair<int, int>> BondPairs(const modelfolder::Model<Real>& m) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& b : m.Bonds) pairs.emplace_back(b.atom1, b.atom2);
    return pairs;
}

// The number of internal coordinates of all five kinds.
template <typename Real>
int CoordCount(const modelfolder::Model<Real>& m) {
    return static_cast<int>(m.Bonds.size() + m.Alphas.size() + m.Gammas.size() + m.Ros.size() + m.His.size());
}

template <typename Real>
double Distance(const modelfolder::Model<Real>& m, int atom1, int atom2) {
    const auto &a = m.Coords[atom1 - 1], &b = m.Coords[atom2 - 1];
    double sum = 0;
    for (int k = 0; k < 3; ++k) sum += (double(b[k]) - a[k]) * (double(b[k]) - a[k]);
    return std::sqrt(sum);
}

// The unit vector from atom `from` towards atom `to`.
template <typename Real>
std::array<double, 3> UnitVector(const modelfolder::Model<Real>& m, int from, int to) {
    const auto &a = m.Coords[from - 1], &b = m.Coords[to - 1];
    const double d = Distance(m, from, to);
    return {(double(b[0]) - a[0]) / d, (double(b[1]) - a[1]) / d, (double(b[2]) - a[2]) / d};
}

// A bond between every two atoms closer than `maxLength`.
template <typename Real>
void AddBondsWithin(modelfolder::Model<Real>& m, double maxLength) {
    for (int i = 1; i <= static_cast<int>(m.Coords.size()); ++i)
        for (int j = i + 1; j <= static_cast<int>(m.Coords.size()); ++j)
            if (Distance(m, i, j) < maxLength) AddBond(m, i, j);
}

// An alpha for every two bonds that share an atom, centre by centre, in the order of the bonds;
// with skipStraight none for two bonds that lie on nearly one line.
template <typename Real>
void AddAllAlphas(modelfolder::Model<Real>& m, bool skipStraight = false) {
    std::vector<std::vector<int>> neighbours(m.Coords.size() + 1);
    for (const auto& b : m.Bonds) {
        neighbours[b.atom1].push_back(b.atom2);
        neighbours[b.atom2].push_back(b.atom1);
    }
    for (int c = 1; c <= static_cast<int>(m.Coords.size()); ++c)
        for (std::size_t p = 0; p < neighbours[c].size(); ++p)
            for (std::size_t q = p + 1; q < neighbours[c].size(); ++q) {
                if (skipStraight) {
                    const auto e1 = UnitVector(m, c, neighbours[c][p]), e3 = UnitVector(m, c, neighbours[c][q]);
                    if (std::fabs(e1[0] * e3[0] + e1[1] * e3[1] + e1[2] * e3[2]) > 0.99) continue;
                }
                m.Alphas.push_back({neighbours[c][p], c, neighbours[c][q]});
            }
    m.nAlpha = static_cast<int>(m.Alphas.size());
}

}  // namespace testsupport
