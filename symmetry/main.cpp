#include "symmetry/Tarnix.h"

int main() { return orbanex::SymmetryMain(); }
