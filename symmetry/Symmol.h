#pragma once
// The analysis proper: structure files, point group, symmetry blocks, the report
// "Symmetry.txt" and the messages of the failure codes in "Errors.txt".
#include <string>

#include "symmetry/Array.h"
#include "symmetry/GenInf.h"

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
void ReportPointGroupFailure(int& errorCode);
void ReportBlockFailure(int& errorCode);

// The last block whose labels make it fully symmetric ("   a", "    " or " sim" first; " sim" or
// "    " second; the second again or "    " third); 0 when none.
int FullSymmetryBlock(const Array<Label4>& blockLabels, int nBlocks);

// The text of "Symmetry.txt", lines ended by CR LF.
std::string SymmetryReport(const Array<Label4>& groupNames, const Array<Label4>& blockLabels,
                           const Array<int>& blockSizes, int nBlocks, int fullSymmetryBlock,
                           const Array<float>& atomCoords, int nAtoms);

}  // namespace orbanex
