#include "symmetry/PointGroupFrame.h"

namespace orbanex {

Array<float> IdentityMatrix3() {
    Array<float> I(3, 3);
    for (int k = 1; k <= 3; ++k) I(k, k) = 1.0f;
    return I;
}

Array<float> Transpose3(const Array<float>& M) {
    Array<float> T(3, 3);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) T(a, b) = M(b, a);
    return T;
}

Array<float> Multiply3(const Array<float>& A, const Array<float>& B) {
    Array<float> P(3, 3);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) P(a, b) = A(a, 1) * B(1, b) + A(a, 2) * B(2, b) + A(a, 3) * B(3, b);
    return P;
}

void ComposeFrame(Array<float>& A, const Array<float>& S) { A = Multiply3(A, S); }

void TurnAtoms(const Array<float>& S, int nAtoms, Array<float>& x, Array<float>& y, Array<float>& z) {
    for (int i = 1; i <= nAtoms; ++i) {
        const float px = x(i), py = y(i), pz = z(i);
        x(i) = S(1, 1) * px + S(2, 1) * py + S(3, 1) * pz;
        y(i) = S(1, 2) * px + S(2, 2) * py + S(3, 2) * pz;
        z(i) = S(1, 3) * px + S(2, 3) * py + S(3, 3) * pz;
    }
}

}  // namespace orbanex
