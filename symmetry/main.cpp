#include "platform/FileSizeLimit.h"
#include "symmetry/Tarnix.h"

int main() {
    platform::ignoreFileSizeLimitSignal();
    return orbanex::SymmetryMain();
}
