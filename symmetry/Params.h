#pragma once
// Size values of the analyser, set once from "InfTable.txt" before anything is allocated and
// read by every routine without being passed. They are limits: the arrays themselves are
// allocated for what the model needs and may grow up to them.
namespace orbanex {

inline int atomLimit = 0;       // nAtoms: length of the atom arrays
inline int coordLimit = 0;      // nCoords: rows of svec, atomList, rowCounts
inline int blockLimit = 0;      // nCoords: the largest number of symmetry blocks (error 66)
inline int blockSizeLimit = 0;  // nCoords: the bound on the size of one block (error 65)
inline int labelLimit = 0;      // nCoords: rows of blockLabels
inline int elementLimit = 0;    // nCoords x nCoords: the largest number of C-matrix elements (error 67)

// The largest atom number the atom rows can hold: larger values there are codes (the projection
// codes of the two-plane coordinates start at 30000), so a model of more atoms is refused.
constexpr int kAtomNumberLimit = 20000;

// Sets the six values from the model counts. elementLimit saturates at the largest integer.
void SetSizeValues(int nAtoms, int nCoords);

}  // namespace orbanex
