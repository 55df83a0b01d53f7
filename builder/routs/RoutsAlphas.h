#pragma once
// Valence angles generated from the bonds.
#include "modelfolder/Model.h"

// Replaces the alphas by one (other atom of bond i, shared atom, other atom of bond j) for every
// two bonds i < j that share an atom and are not in line (| |cos| - 1 | > 0.01).
void GenerateAlphas(modelfolder::Model<float>& model);
