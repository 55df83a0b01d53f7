#pragma once
// Trial symmetry coordinates of one orbit of equivalent internal coordinates and their species
// labels: cyclic characters for orbits under one generator, stored tables for the cubic groups.
#include <string>

#include "symmetry/Array.h"
#include "symmetry/GenInf.h"

namespace orbanex {

// Fills rows and columns 1 to n of characterMatrix (row r = trial coordinate r over the orbit
// positions) and rows 1 to n of rowLabels (the species in column 1, blanks in 2 and 3).
// groupKind 3 takes the stored tables, which exist for orbits of 1, 4, 6 and 12 coordinates;
// for any other size it writes nothing and returns false. Other kinds use the characters of the
// cyclic group of order n; groupOrder (0: n) is the order L of the generator on all internal
// coordinates, so that the labels name the group's species: cyclic species k of an orbit of n
// coordinates is species k * L / n of the order-L group.
bool SpeciesNames(const int& n, const int& groupKind, Array<float>& characterMatrix, Array<Label4>& rowLabels,
                  int groupOrder = 0);

// Label of row r of the cyclic section of order n ("   a", "   b", "   e", "  e1", ...); the
// pattern of the stored table continues beyond n = 12.
Label4 CyclicLabel(int n, int r);

// Species label of cyclic species j (0 <= j <= L / 2) of the order-L group.
Label4 CyclicSpeciesLabel(int L, int j);

// The stored kind-3 table for an orbit of n = 4, 6 or 12 coordinates: value (r, j) at
// (r - 1) * n + j - 1; nullptr for other sizes.
const float* CubicCharacterTable(int n);

}  // namespace orbanex
