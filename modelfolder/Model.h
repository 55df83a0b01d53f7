#pragma once
// One molecule model in memory. Molvista keeps its coordinates as float, Fusolet as double;
// masses are double in both.
#include <array>
#include <string>
#include <vector>

#include "modelfolder/Records.h"

namespace modelfolder {

template <typename Real>
using Coord = std::array<Real, 3>;  // x, y, z in Angstrom

template <typename Real>
using CoordList = std::vector<Coord<Real>>;

template <typename Real>
struct Model {
    int nAtoms = 0;
    CoordList<Real> Coords;
    std::vector<double> Masses;
    std::vector<std::string> Symbols;

    int nBonds = 0;
    std::vector<TBond> Bonds;
    int nAlpha = 0;
    std::vector<TAlpha> Alphas;
    int nGamma = 0;
    std::vector<TGamma> Gammas;
    int nRo = 0;
    std::vector<TRo> Ros;
    int nHi = 0;
    std::vector<THi> His;

    int nCoords = 0;      // as read, until the next save recomputes it
    int nBlocks = 0;      // symmetry blocks; 1 after a reset, kept from the file otherwise
    int infReserved = 0;  // third value of "InfTable.txt" line 2, always 0

    std::vector<TAtomType> AtomTypes;
    int SelectedAtomType = 0;
};

// The atom-type table a reset starts with: "H" 1.088, then "C" 12.0.
inline std::vector<TAtomType> DefaultAtomTypes() { return {{"H", 1.088}, {"C", 12.0}}; }

// The model part of File New / File Open's reset: everything emptied, nBlocks 1, the default
// atom types. SelectedAtomType is left alone.
template <typename Real>
void ResetModel(Model<Real>& m) {
    m.infReserved = 0;
    m.nCoords = 0;
    m.Coords.clear();
    m.Masses.clear();
    m.Symbols.clear();
    m.Bonds.clear();
    m.Alphas.clear();
    m.Gammas.clear();
    m.Ros.clear();
    m.His.clear();
    m.nAtoms = m.nBonds = m.nAlpha = m.nGamma = m.nRo = m.nHi = 0;
    m.nBlocks = 1;
    m.AtomTypes = DefaultAtomTypes();
}

// The six counts set from the lengths of their lists.
template <typename Real>
void CountsFromLists(Model<Real>& m) {
    m.nAtoms = static_cast<int>(m.Coords.size());
    m.nBonds = static_cast<int>(m.Bonds.size());
    m.nAlpha = static_cast<int>(m.Alphas.size());
    m.nGamma = static_cast<int>(m.Gammas.size());
    m.nRo = static_cast<int>(m.Ros.size());
    m.nHi = static_cast<int>(m.His.size());
}

}  // namespace modelfolder
