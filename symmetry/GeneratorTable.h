#pragma once
// The generator image table: for every generator and internal coordinate, the coordinate the
// generator carries it onto and the sign.
#include "symmetry/Array.h"

namespace orbanex {

// The entry of a coordinate that a generator carries onto no single coordinate. Coordinates are
// numbered from 1, so 0 can never be mistaken for one (nor, signed, for its reverse).
constexpr int kNoSingleImage = 0;
constexpr int kGeneratorVectorsFull = 3;  // an image direction finds no room in svec
constexpr int kGeneratorNotClosed = 4;    // an image coordinate the model does not have

// The coordinate whose image the last table found missing (codes 3 and 4) and the generator;
// both 0 when the table was completed.
struct MissingImage {
    int coordinate = 0;
    int generator = 0;
};
MissingImage LastMissingImage();

// What the near search judges an image by, beyond the atom rows: the atoms (nAtoms, 3) in the
// frame of svec, without which every atom is taken to lie on its image; the untruncated plane
// projections of ReadStructures, without which planes about another centre are not compared.
struct ImageGeometry {
    const Array<float>* atomCoords = nullptr;
    const Array<float>* planeProjections = nullptr;
};

// generatorTable is (re)allocated as (nCoords, generatorCount): entry (i, g) = j or -j when
// generator g carries coordinate i onto coordinate j with the same or the opposite sign,
// kNoSingleImage (only in column 1, for a linear molecule with direction vectors) when there is
// no single image. atomList (nCoords, 12) holds the atom rows, svec the svecCount direction vectors of the
// current frame. An image that the exact matching misses is looked for as far as the deviation of
// the coordinate's atoms from their images explains (FindNearImage). When a coordinate has no
// image, an image direction that is new is appended (up to coordLimit rows) and errorCode is set to
// 3 (no room for it) or 4; otherwise it is left as it came. On 3 or 4 the table is incomplete.
void BuildGeneratorTable(const int& generatorCount, const int& nCoords, const int& linearMark,
                         const Array<int>& atomImages, const Array<float>& operationMatrices,
                         const Array<int>& atomList, Array<float>& svec, const int& nAtoms, int& svecCount,
                         Array<int>& generatorTable, int& errorCode, const ImageGeometry& geometry = {});

}  // namespace orbanex
