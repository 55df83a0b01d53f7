#pragma once
// Symmetry operations: operation matrices, the coincidence test and equivalent atoms.
//
// operationMatrices: Array<float>(15, 3, 3), slot index first; (k, a, b) is element (a, b) of
// the k-th operation found. atomImages: Array<int>(15 * nAtoms); entry (k-1) nAtoms + i is the
// image of atom i under the k-th operation. imageOffset: entries of atomImages in use.
#include "symmetry/GenInf.h"

namespace orbanex {

constexpr int kOperationSlots = 15;
constexpr float kCoincidence = 0.01f;

// Builds the 3 x 3 matrix R of operation `kind` (1 to 5) in form 1 (reflection form) or 2
// (rotation form) from a and b (a cosine and sine, or a unit direction in the xy-plane).
void EROT(const float& a, const float& b, const int& kind, Array<float>& R, const int& form);

// found := 1 when R carries every atom within 0.01 onto an atom of the same mass; then the images
// go to atomImages(imageOffset + i), imageOffset grows by nAtoms and R is copied into the next slot.
void MatchesMolecule(const int& nAtoms, const Array<float>& R, int& found, const Array<float>& x,
                     const Array<float>& y, const Array<float>& z, const Array<float>& mass,
                     Array<int>& atomImages, Array<float>& operationMatrices, int& imageOffset);

// Atoms of the reference atom's mass at its distance from the origin (form 2), the reference
// first, the others by increasing distance from it.
void ListEquivalentAtoms(const int& atom, Array<int>& equivalentAtoms, int& count, const int& nAtoms,
                         const int& form, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                         const Array<float>& mass);

// The distance of atom i from the origin, as the equivalence tests compute it.
float CentreDistance(const Array<float>& x, const Array<float>& y, const Array<float>& z, int i);

// Slots 1..count of operationMatrices := S^T A S.
void TurnOperationMatrices(const int& count, Array<float>& operationMatrices, const Array<float>& S);

}  // namespace orbanex
