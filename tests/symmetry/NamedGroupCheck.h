#pragma once
// A report checked against the atoms it prints: the generators it names, rebuilt here from their
// names alone, must each carry the atoms onto atoms of the same mass within the coincidence
// tolerance of 0.01 in every coordinate, and must together make a group of as many operations as
// the group named has.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "symmetry/GenInf.h"
#include "symmetry/Params.h"
#include "symmetry/PointGroup.h"
#include "tests/symmetry/SymmetricTops.h"

namespace orbanex_test {

struct PlacedAtom {
    Vec r;
    double mass;
};

// The digit of an axial group's name, or 0.
inline int NamedAxisOrder(const std::string& group) {
    return group.size() == 4 && group[2] >= '2' && group[2] <= '9' ? group[2] - '0' : 0;
}

// The number of operations of the group a report names (low and axial groups).
inline int NamedOrder(const std::string& group) {
    if (group == "  C1") return 1;
    if (group == "  Cs" || group == "  Ci" || group == "  C2") return 2;
    if (group == " C2v" || group == " C2h" || group == "  D2") return 4;
    if (group == " D2h") return 8;
    const int n = NamedAxisOrder(group);
    if (group[1] == 'S') return n;
    if (group[1] == 'C') return group[3] == ' ' ? n : 2 * n;
    return group[3] == ' ' ? 2 * n : 4 * n;
}

// The operation a generator name stands for in the group's frame (0 matrix for an unknown name).
inline Mat NamedGenerator(const std::string& group, const std::string& name) {
    const int n = NamedAxisOrder(group);
    if (name == "  cn") return AboutZ(n);
    // The improper axis: of twice the order of Dnd's main axis, of S2n's own order.
    if (name == "  sn") return AboutZ(group[1] == 'D' ? 2 * n : n, true);
    if (name == "sigz") return Diagonal(1, 1, -1);
    if (name == "sigy") return Diagonal(1, -1, 1);
    if (name == "sigx") return Diagonal(-1, 1, 1);
    if (name == " c2x") return Diagonal(1, -1, -1);
    if (name == " c2y") return Diagonal(-1, 1, -1);
    if (name == " c2z") return Diagonal(-1, -1, 1);
    if (name == " inv") return Diagonal(-1, -1, -1);
    return Mat{};
}

// Whether operation g carries every atom onto one of its mass within 0.01 in each coordinate.
inline bool Carries(const Mat& g, const std::vector<PlacedAtom>& atoms) {
    return std::all_of(atoms.begin(), atoms.end(), [&](const PlacedAtom& a) {
        const Vec p = Apply(g, a.r);
        return std::any_of(atoms.begin(), atoms.end(), [&](const PlacedAtom& b) {
            return std::fabs(b.mass - a.mass) <= 0.01 && std::fabs(p[0] - b.r[0]) <= 0.01 &&
                   std::fabs(p[1] - b.r[1]) <= 0.01 && std::fabs(p[2] - b.r[2]) <= 0.01;
        });
    });
}

// "" when the named generators hold for the atoms, else what fails.
inline std::string ReportFault(const std::string& group, const std::vector<std::string>& generators,
                               const std::vector<PlacedAtom>& atoms) {
    std::vector<Mat> named;
    for (const std::string& name : generators) {
        if (name == "    ") continue;
        const Mat g = NamedGenerator(group, name);
        if (!Carries(g, atoms)) return "\"" + name + "\" carries an atom onto none";
        named.push_back(g);
    }
    const std::size_t order = GroupOf(named).size();
    if (static_cast<int>(order) != NamedOrder(group))
        return "the generators make " + std::to_string(order) + " operations, \"" + group + "\" has " +
               std::to_string(NamedOrder(group));
    return "";
}

// The determination on the atoms of a model as the folder keeps them (four decimals), without
// internal coordinates: the group, its generators and the atoms in the group's frame.
struct Determined {
    std::string group;
    std::vector<std::string> generators;
    std::vector<PlacedAtom> atoms;
};

inline Determined Determine(const modelfolder::Model<float>& m) {
    using orbanex::Array;
    const int n = static_cast<int>(m.Coords.size());
    orbanex::SetSizeValues(n, 0);
    Array<float> coords(n, 3), masses(n), svec(1, 3), axes(3, 3);
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= 3; ++k) coords(i, k) = std::round(m.Coords[i - 1][k - 1] * 1e4f) / 1e4f;
        masses(i) = static_cast<float>(m.Masses[i - 1]);
    }
    Array<int> atomList(0, 12), blockSizes(3), table;
    Array<orbanex::Label4> names(4);
    int svecCount = 0, errorCode = 0;
    orbanex::DeterminePointGroup(n, 0, coords, atomList, masses, svec, svecCount, blockSizes, table, axes, names,
                                 errorCode);
    Determined d;
    d.group = orbanex::LabelText(names(1));
    for (int k = 2; k <= 4; ++k) d.generators.push_back(orbanex::LabelText(names(k)));
    for (int i = 1; i <= n; ++i) d.atoms.push_back({{coords(i, 1), coords(i, 2), coords(i, 3)}, masses(i)});
    return d;
}

}  // namespace orbanex_test
