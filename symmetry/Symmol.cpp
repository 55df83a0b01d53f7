#include "symmetry/Symmol.h"

namespace orbanex {

void AnalyseSymmetry(Array<int>& modelInfo, Array<float>& atomCoords, Array<float>& massFactors,
                     Array<float>& svec, Array<int>& blockSizes, Array<int>& rowCounts,
                     Array<int>& rowColumns, Array<float>& rowCoeffs, Array<float>& axes,
                     Array<Label4>& groupNames, Array<Label4>& blockLabels, int& errorCode) {
    (void)modelInfo, (void)atomCoords, (void)massFactors, (void)svec, (void)blockSizes;
    (void)rowCounts, (void)rowColumns, (void)rowCoeffs, (void)axes, (void)groupNames;
    (void)blockLabels;
    errorCode = 60;  // not yet built
}

}  // namespace orbanex
