#include "builder/routs/RoutsEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "builder/routs/RoutsGrid.h"
#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/Geometry.h"

using modelfolder::Model;

std::string AtomNumberRangeMessage(const std::string& fieldName, int value, int nAtoms) {
    const std::string head = "\"" + fieldName + "\": " + std::to_string(value) + " is not an atom number";
    if (nAtoms < 1) return head + "; the model has no atoms";
    return head + "; valid are 1 to " + std::to_string(nAtoms);
}

int CheckAtomNumber(int value, int nAtoms, const std::string& fieldName) {
    if (value < 1 || value > nAtoms) throw modelfolder::Error(AtomNumberRangeMessage(fieldName, value, nAtoms));
    return value;
}

modelfolder::Coord<float> StoredPosition(const modelfolder::Vector& p) {
    const modelfolder::Coord<float> c{float(p[0]), float(p[1]), float(p[2])};
    for (float v : c)
        if (!modelfolder::FitsRealColumn(v)) throw modelfolder::Error("The new position is out of range");
    return c;
}

namespace {

// Drops the records that hold g in an atom slot and renumbers the atom slots of the others.
template <typename Record>
void renumberRecords(std::vector<Record>& records, int& count, int g,
                     std::initializer_list<std::size_t> codeSlots) {
    if (count <= 0) return;
    const auto isAtomSlot = [&](std::size_t slot) {
        return std::find(codeSlots.begin(), codeSlots.end(), slot) == codeSlots.end();
    };
    int kept = 0;
    for (int r = 0; r < count; ++r) {
        Record rec = records[r];
        bool drop = false;
        for (std::size_t s = 0; s < Record::size; ++s)
            if (isAtomSlot(s) && rec[s] == g) drop = true;
        if (drop) continue;
        for (std::size_t s = 0; s < Record::size; ++s)
            if (isAtomSlot(s) && rec[s] > g) rec[s] -= 1;
        records[kept++] = rec;
    }
    count = kept;
    records.resize(kept);
}

}  // namespace

void RemoveAtom(Model<float>& model, int g) {
    const int i = g - 1;
    model.Coords.erase(model.Coords.begin() + i);
    model.Masses.erase(model.Masses.begin() + i);
    model.Symbols.erase(model.Symbols.begin() + i);
    model.nAtoms -= 1;
    renumberRecords(model.Bonds, model.nBonds, g, {});
    renumberRecords(model.Alphas, model.nAlpha, g, {});
    renumberRecords(model.Gammas, model.nGamma, g, {3});
    renumberRecords(model.Ros, model.nRo, g, {});
    renumberRecords(model.His, model.nHi, g, {3, 9});
}

void FindAddBonds(Model<float>& model, int a, int b) {
    constexpr double Tolerance = 1.0E-4;
    const int n = model.nAtoms;
    const double reference = modelfolder::DistanceBetween(model.Coords, a - 1, b - 1);

    std::unordered_set<std::uint64_t> known;
    for (int k = 0; k < model.nBonds; ++k) known.insert(AtomPairKey(model.Bonds[k].atom1, model.Bonds[k].atom2));
    const auto consider = [&](int i, int j) {  // atom indexes, i < j
        const double d = modelfolder::DistanceBetween(model.Coords, i, j);
        if (!(std::fabs(d - reference) <= Tolerance)) return;
        if (!known.insert(AtomPairKey(i + 1, j + 1)).second) return;
        modelfolder::TBond bond;
        bond.atom1 = i + 1;
        bond.atom2 = j + 1;
        model.Bonds.push_back(bond);
        ++model.nBonds;
    };

    // Pairs can only be as long as reference + tolerance, so a hash grid of cells that size
    // finds every candidate among the 27 cells around an atom.
    const double cell = std::max(reference + 2 * Tolerance, 0.5) * 1.000001;
    bool gridUsable = std::isfinite(cell) && cell < 1.0e12;
    std::vector<GridKey> keys(gridUsable ? n : 0);
    for (int i = 0; gridUsable && i < n; ++i) {
        const auto& c = model.Coords[i];
        gridUsable = GridKeyOf({double(c[0]), double(c[1]), double(c[2])}, cell, keys[i]);
    }
    if (!gridUsable) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) consider(i, j);
        return;
    }
    GridCells cells;
    for (int i = 0; i < n; ++i) cells[keys[i]].push_back(i);
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        candidates.clear();
        ForEachNearbyAtom(cells, keys[i], [&](int j) {
            if (j > i) candidates.push_back(j);
        });
        std::sort(candidates.begin(), candidates.end());
        for (int j : candidates) consider(i, j);
    }
}
