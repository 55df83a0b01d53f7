#pragma once
// Eigenvalues and eigenvectors of a real symmetric matrix: Householder tridiagonalisation (tred2)
// and the QL algorithm with implicit shifts (tql2), eigenvalues in ascending order.

namespace orbanex {

// n: order; ld: leading dimension of a and z; a: input (lower triangle read, column-major, ld x ld);
// z: vectors (ld x ld); d: eigenvalues (n); e: work (n); mode: >= 0 copies a into z first,
// |mode| 1 eigenvalues only, |mode| 3 eigenvectors in rows, otherwise in columns;
// ierr: 0, or the index of an eigenvalue that needed more than 50 iterations.
// a and z may be the same array when mode < 0.
void Eig(const int& n, const int& ld, const double* a, double* z, double* d, double* e, const int& mode,
         int& ierr);

}  // namespace orbanex
