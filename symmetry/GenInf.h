#pragma once
// Data shared by the analyser's modules: the model information vector, the four-character
// labels, and the arrays the main program allocates and hands to the analysis.
#include <array>
#include <string>
#include <string_view>

#include "symmetry/Array.h"
#include "symmetry/Params.h"

namespace orbanex {

// A four-character text cell (group names, generator names, symmetry-type labels), blank-padded.
using Label4 = std::array<char, 4>;

// The first four characters of text, padded with blanks on the right.
inline Label4 ToLabel4(std::string_view text) {
    Label4 label{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < 4 && i < text.size(); ++i) label[i] = text[i];
    return label;
}
inline std::string LabelText(const Label4& label) { return std::string(label.data(), 4); }

// Elements of modelInfo (11 integers, from 1).
enum ModelInfoElement : int {
    kInfoAtoms = 2,         // nAtoms
    kInfoBlocks = 3,        // nBlocks, set by the analysis
    kInfoBonds = 4,         // nBonds
    kInfoAlpha = 5,         // nAlpha
    kInfoGamma = 6,         // nGamma
    kInfoRo = 7,            // nRo
    kInfoHi = 8,            // nHi
    kInfoCoords = 9,        // nCoords
    kInfoRows = 10,         // nRows, the C-matrix rows, set by the analysis
    kInfoFullSymmetry = 11  // fullSymmetryBlock, set by the analysis
};
constexpr int kModelInfoSize = 11;

// The arrays of the main program, in their order of allocation.
//   massFactors  real (nAtoms)         1.088 / mass
//   atomCoords   real (nAtoms, 3)      x, y, z columns
//   svec         real (nCoords, 3)     distinct unit directions
//   blockSizes   integer (nCoords)
//   rowCounts    integer (nCoords)
//   rowColumns   integer, grown by the block step up to elementLimit entries
//   rowCoeffs    real, same layout as rowColumns
//   blockLabels  Label4 (nCoords, 3)
// axes is real (3, 3); groupNames is Label4 (4).

}  // namespace orbanex
