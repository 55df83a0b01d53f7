#pragma once
// 3 x 3 frame arithmetic shared by the point-group searches.
#include "symmetry/Array.h"

namespace orbanex {

Array<float> IdentityMatrix3();
Array<float> Transpose3(const Array<float>& M);

// The product A B of two 3 x 3 matrices.
Array<float> Multiply3(const Array<float>& A, const Array<float>& B);

// A := A S: the frame follows a turn whose new coordinates are S^T times the old ones.
void ComposeFrame(Array<float>& A, const Array<float>& S);

// Every atom's position := S^T times it.
void TurnAtoms(const Array<float>& S, int nAtoms, Array<float>& x, Array<float>& y, Array<float>& z);

}  // namespace orbanex
