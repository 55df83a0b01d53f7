#pragma once
// Eigen decomposition of a real symmetric matrix by cyclic Jacobi rotations.
#include <vector>

using TDynArray1 = std::vector<double>;
using TDynArray2 = std::vector<TDynArray1>;

// Largest matrix the routine accepts (the capacity of its two scratch vectors).
constexpr int JacobiMaxRows = 501;

// a: symmetric n x n matrix; its strict upper triangle is destroyed, the diagonal and the lower
// triangle stay. b and z are scratch vectors (taken by value, filled before use). d receives the
// eigenvalues in the order the rotations leave them, column k of v the unit eigenvector of d[k];
// both must be sized n (v n x n) by the caller. Returns the number of rotations made.
int JacobiEigen(TDynArray2& a, int n, TDynArray1 b, TDynArray1 z, TDynArray1& d, TDynArray2& v);
