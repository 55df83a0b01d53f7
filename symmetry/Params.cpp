#include "symmetry/Params.h"

#include <climits>

namespace orbanex {

void SetSizeValues(int nAtoms, int nCoords) {
    atomLimit = nAtoms;
    coordLimit = nCoords;
    blockLimit = nCoords;
    blockSizeLimit = nCoords;
    labelLimit = nCoords;
    long long elements = static_cast<long long>(nCoords) * nCoords;
    elementLimit = elements > INT_MAX ? INT_MAX : static_cast<int>(elements);
}

}  // namespace orbanex
