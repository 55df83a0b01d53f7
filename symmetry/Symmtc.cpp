#include "symmetry/Symmtc.h"

#include <cmath>

namespace orbanex {
namespace {

// Sign triples (s1, s2, s3) of the operation kinds 1 to 5.
constexpr float kKindSigns[5][3] = {{1, -1, -1}, {1, -1, 1}, {1, 1, -1}, {-1, -1, -1}, {1, 1, 1}};

bool close(float a, float b) { return std::fabs(a - b) <= kCoincidence; }

}  // namespace

void EROT(const float& a, const float& b, const int& kind, Array<float>& R, const int& form) {
    const float s1 = kKindSigns[kind - 1][0], s2 = kKindSigns[kind - 1][1], s3 = kKindSigns[kind - 1][2];
    if (R.extent(1) != 3 || R.extent(2) != 3) R.allocate(3, 3);
    R.fill(0.0f);
    R(3, 3) = s3;
    if (form == 1) {
        R(1, 1) = s1 * a * a + s2 * b * b;
        R(1, 2) = R(2, 1) = (s1 - s2) * a * b;
        R(2, 2) = s2 * a * a + s1 * b * b;
    } else if (form == 2) {
        R(1, 1) = s1 * a;
        R(1, 2) = s1 * b;
        R(2, 1) = -s2 * b;
        R(2, 2) = s2 * a;
    }
}

void MatchesMolecule(const int& nAtoms, const Array<float>& R, int& found, const Array<float>& x,
                     const Array<float>& y, const Array<float>& z, const Array<float>& mass,
                     Array<int>& atomImages, Array<float>& operationMatrices, int& imageOffset) {
    found = 0;
    for (int i = 1; i <= nAtoms; ++i) {
        const float px = R(1, 1) * x(i) + R(1, 2) * y(i) + R(1, 3) * z(i);
        const float py = R(2, 1) * x(i) + R(2, 2) * y(i) + R(2, 3) * z(i);
        const float pz = R(3, 1) * x(i) + R(3, 2) * y(i) + R(3, 3) * z(i);
        int image = 0;
        for (int j = 1; j <= nAtoms && image == 0; ++j)
            if (close(px, x(j)) && close(mass(i), mass(j)) && close(py, y(j)) && close(pz, z(j))) image = j;
        if (image == 0) return;
        atomImages(imageOffset + i) = image;
    }
    found = 1;
    imageOffset += nAtoms;
    const int slot = nAtoms > 0 ? imageOffset / nAtoms : 1;
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) operationMatrices(slot, a, b) = R(a, b);
}

void ListEquivalentAtoms(const int& atom, Array<int>& equivalentAtoms, int& count, const int& nAtoms,
                         const int& form, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                         const Array<float>& mass) {
    (void)form;  // only the sphere about the origin is used
    const float x0 = x(atom), y0 = y(atom), z0 = z(atom), m0 = mass(atom);
    equivalentAtoms(1) = atom;
    count = 1;
    const float r0 = std::sqrt(x0 * x0 + y0 * y0 + z0 * z0);
    for (int j = 1; j <= nAtoms; ++j) {
        if (j == atom) continue;
        if (close(m0, mass(j)) && close(r0, std::sqrt(x(j) * x(j) + y(j) * y(j) + z(j) * z(j))))
            equivalentAtoms(++count) = j;
    }
    if (count < 3) return;
    auto distance = [&](int j) {
        const float dx = x(j) - x0, dy = y(j) - y0, dz = z(j) - z0;
        return dx * dx + dy * dy + dz * dz;
    };
    for (int p = 2; p <= count - 1; ++p) {
        int nearest = p;
        float best = distance(equivalentAtoms(p));
        for (int q = p + 1; q <= count; ++q) {
            const float d = distance(equivalentAtoms(q));
            if (best >= d) best = d, nearest = q;
        }
        std::swap(equivalentAtoms(p), equivalentAtoms(nearest));
    }
}

void TurnOperationMatrices(const int& count, Array<float>& operationMatrices, const Array<float>& S) {
    for (int i = 1; i <= count; ++i) {
        float w[3][3];
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) {
                float sum = 0;
                for (int l = 1; l <= 3; ++l)
                    for (int m = 1; m <= 3; ++m) sum += S(l, j) * operationMatrices(i, l, m) * S(m, k);
                w[j - 1][k - 1] = sum;
            }
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) operationMatrices(i, j, k) = w[j - 1][k - 1];
    }
}

}  // namespace orbanex
