#pragma once
// Symmetry coordinates of the internal coordinates: orbits under the orbit generators, trial
// coordinates from the species characters, refinement by the other generators, blocks of equal
// label triples and the sparse C-matrix, rows scaled to unit length.
#include "symmetry/Array.h"
#include "symmetry/GenInf.h"

namespace orbanex {

// Error codes of BuildSymmetryBlocks.
enum BlockStepCode : int {
    kBlocksNoGenerators = 1,      // the group has no generators
    kBlocksSizeExceeded = 2,      // a block, the row store or the emitted rows exceed nCoords rows
    kBlocksCountExceeded = 3,     // more than blockLimit blocks
    kBlocksElementsExceeded = 4,  // more than elementLimit C-matrix elements
    kBlocksNoCharacterTable = 5,  // a cubic-group orbit of a size without stored table
};

// blockSizes(1..3) in: groupKind, nGenerators, nCoords; out: the block sizes. generatorTable is
// (nCoords, >= nGenerators). rowColumns and rowCoeffs are grown to the element count. The limits
// blockSizeLimit, blockLimit and elementLimit are read from the size values. On codes 2 to 5
// nRows and nBlocks hold the counts reached; nothing else is written.
void BuildSymmetryBlocks(Array<int>& blockSizes, const Array<int>& generatorTable, Array<int>& rowCounts,
                         Array<int>& rowColumns, Array<float>& rowCoeffs, Array<Label4>& blockLabels, int& nRows,
                         int& nBlocks, int& errorCode);

// The orbit size that ended the last call with kBlocksNoCharacterTable.
int UnsupportedOrbitSize();

// The order of generator 1 on the internal coordinates: the least common multiple of the signed
// cycle lengths (coordinates marked kNoSingleImage left out).
int OrbitGeneratorOrder(const Array<int>& generatorTable, int nCoords);

}  // namespace orbanex
