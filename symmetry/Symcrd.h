#pragma once
// Structure-file reader: the atom rows of the internal coordinates and their direction vectors.
#include "symmetry/GenInf.h"

namespace orbanex {

// Reads the five structure files of the current folder. modelInfo: elements 4 to 8 (nBonds to
// nHi) and 9 (nCoords). Fills svec (nCoords, 3; grown when more rows are needed), atomList
// (nCoords, 12) and svecCount. planeProjections, when given, gets the rows of atomList, 4 columns:
// for a two-plane row, what its projection codes hold without truncation: the signed projections
// of the end-atom rows of plane 1 (first, third atom) on svec row |column 6|, then of plane 2 on
// |column 12|; the direction row's whole length too, which its code (always 1.00) does not keep.
void ReadStructures(Array<int>& modelInfo, Array<float>& svec, Array<int>& atomList, int& svecCount,
                    Array<float>* planeProjections = nullptr);

// Makes (x, y, z) a unit vector and finds it in rows 1..svecCount of svec (index j) or its
// opposite (index -j), or appends it (svec grows by rows when full). The vector must not be 0.
void NormalizeVector(float& x, float& y, float& z, int& svecCount, Array<float>& svec, int& index);

// The projection code of an end-atom row with dot product p on a plane direction whose index
// has sign s1 (+1 or -1): trunc((100 |p| + 30000) * s1 * sign(p)). p must pass ProjectionCodeFits.
int ProjectionCode(float p, int s1);
// The 30000 of the codes, which the image search takes off again to compare projections.
inline constexpr int kProjectionCodeBase = 30000;

// Whether the code of p is an integer (not so for |p| above about 21 million, or not finite).
bool ProjectionCodeFits(float p);

}  // namespace orbanex
