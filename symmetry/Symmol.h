#pragma once
// The analysis proper: structure files, point group, symmetry blocks, the report
// "Symmetry.txt" and the messages of the failure codes in "Errors.txt".
#include <string>

#include "symmetry/Array.h"
#include "symmetry/GenInf.h"
#include "symmetry/GeneratorTable.h"

namespace orbanex {

// All arguments by reference, in the main program's order. errorCode is 0 on success, otherwise
// 60 to 63 or 65 to 67 with the message already written to the error channel. On success
// modelInfo elements 3, 10 and 11 hold nBlocks, nRows and fullSymmetryBlock; blockSizes,
// rowCounts, rowColumns, rowCoeffs and blockLabels hold the blocks and the C-matrix
// (rowColumns and rowCoeffs are grown to the number of elements).
void AnalyseSymmetry(Array<int>& modelInfo, Array<float>& atomCoords, Array<float>& massFactors,
                     Array<float>& svec, Array<int>& blockSizes, Array<int>& rowCounts, Array<int>& rowColumns,
                     Array<float>& rowCoeffs, Array<float>& axes, Array<Label4>& groupNames,
                     Array<Label4>& blockLabels, int& errorCode);

// The messages of the failure codes of the point-group step (1 to 5) and of the block step (1 to
// 5) on the error channel; errorCode becomes the analysis code (60 to 67). Other codes are left.
// Codes 3 and 4 (a coordinate without image) name it by missingImage (MissingImageText).
void ReportPointGroupFailure(int& errorCode, const std::string& missingImage = "");
void ReportBlockFailure(int& errorCode);

// "coordinate 28, gamma 1 (atoms 1, 2, 7), has no image under generator 2 (sigx)": the coordinate
// of the generator table's failure by its number, kind, number within the kind and atoms (a
// hi's by its two planes), the generator by number and name. modelInfo gives the counts of the
// kinds, groupKind (1 low, 2 axial, 3 cubic) how the generators are named in groupNames.
std::string MissingImageText(const Array<int>& modelInfo, const Array<int>& atomList,
                             const Array<Label4>& groupNames, int groupKind, const MissingImage& missing);

// The last block whose labels make it fully symmetric ("   a", "    " or " sim" first; " sim" or
// "    " second; the second again or "    " third); 0 when none.
int FullSymmetryBlock(const Array<Label4>& blockLabels, int nBlocks);

// The text of "Symmetry.txt", lines ended by CR LF.
std::string SymmetryReport(const Array<Label4>& groupNames, const Array<Label4>& blockLabels,
                           const Array<int>& blockSizes, int nBlocks, int fullSymmetryBlock,
                           const Array<float>& atomCoords, int nAtoms);

}  // namespace orbanex
