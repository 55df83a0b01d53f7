#pragma once
// Checks of the values the main program reads before the analysis: values the analysis cannot
// work with stop the program with a message naming the file, the line and the atom.
#include <string>

#include "symmetry/GenInf.h"

namespace orbanex {

// The shortest text that reads back as the value, as the messages show a value read.
std::string ShortestText(float value);

// nAtoms above kAtomNumberLimit: the atom rows could not tell its atom numbers from codes.
void CheckAtomCount(int nAtoms);

// A mass read from "AtomMasses.txt" must be positive and finite with a finite reciprocal.
void CheckMass(float mass, int line, int atom);

// A coordinate read from "AtomCoords.txt" must have a finite square.
void CheckCoordinate(float value, int line, int atom);

// Each count of internal coordinates in modelInfo must fit in its structure file, which must be
// there when it is read ("BqStructures.txt" always, the others when their count is above 0):
// checked before the arrays sized by the counts are allocated.
void CheckStructureCounts(const Array<int>& modelInfo);

}  // namespace orbanex
