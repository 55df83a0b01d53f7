#pragma once
// Small models for the editing tests.
#include <string>
#include <utility>
#include <vector>

#include "modelfolder/Model.h"

namespace edittest {

using Model = modelfolder::Model<float>;

inline void addAtom(Model& m, float x, float y, float z, const std::string& symbol = "C", double mass = 12.0) {
    m.Coords.push_back({x, y, z});
    m.Masses.push_back(mass);
    m.Symbols.push_back(symbol);
    ++m.nAtoms;
}

inline void addBond(Model& m, int a, int b) {
    modelfolder::TBond bond;
    bond.atom1 = a;
    bond.atom2 = b;
    m.Bonds.push_back(bond);
    ++m.nBonds;
}

inline std::vector<std::pair<int, int>> bondPairs(const Model& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& b : m.Bonds) out.emplace_back(b.atom1, b.atom2);
    return out;
}

}  // namespace edittest
