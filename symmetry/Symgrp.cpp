#include "symmetry/Symgrp.h"

#include <cmath>

#include "symmetry/EIG.h"

namespace orbanex {
namespace {

constexpr float kDiagonal = 0.005f;
constexpr float kDegenerate = 0.004f;

}  // namespace

void InertiaTensor(Array<float>& tensor, const int& nAtoms, Array<float>& x, Array<float>& y, Array<float>& z,
                   const Array<float>& masses) {
    float total = 0, cx = 0, cy = 0, cz = 0;
    for (int i = 1; i <= nAtoms; ++i) {
        total += masses(i);
        cx += masses(i) * x(i);
        cy += masses(i) * y(i);
        cz += masses(i) * z(i);
    }
    // Without mass there is no centre to move to.
    if (total != 0) {
        cx /= total;
        cy /= total;
        cz /= total;
    } else {
        cx = cy = cz = 0;
    }
    for (int i = 1; i <= nAtoms; ++i) {
        x(i) -= cx;
        y(i) -= cy;
        z(i) -= cz;
    }
    float xx = 0, xy = 0, yy = 0, xz = 0, yz = 0, zz = 0;
    for (int i = 1; i <= nAtoms; ++i) {
        const float w = masses(i);
        xx += (y(i) * y(i) + z(i) * z(i)) * w;
        xy -= w * y(i) * x(i);
        xz -= w * z(i) * x(i);
        yy += (z(i) * z(i) + x(i) * x(i)) * w;
        yz -= w * y(i) * z(i);
        zz += (y(i) * y(i) + x(i) * x(i)) * w;
    }
    tensor(1) = xx;
    tensor(2) = xy;
    tensor(3) = yy;
    tensor(4) = xz;
    tensor(5) = yz;
    tensor(6) = zz;
    // A tensor of trace 0 (one atom, or all atoms at the centre) stays 0: every moment is equal.
    const float s = (xx + yy + zz) / 30.0f;
    if (s != 0)
        for (int k = 1; k <= 6; ++k) tensor(k) /= s;
}

void FixAxisFrame(Array<float>& A) {
    const float determinant = (A(3, 3) * A(2, 2) - A(2, 3) * A(3, 2)) * A(1, 1) -
                              (A(3, 3) * A(2, 1) - A(2, 3) * A(3, 1)) * A(1, 2) +
                              (A(3, 2) * A(2, 1) - A(2, 2) * A(3, 1)) * A(1, 3);
    if (determinant > 0) return;
    for (int r = 1; r <= 3; ++r) A(r, 1) = -A(r, 1);
}

void InertiaAxes(const int& doublingFlag, const int& listLength, const int& nAtoms, Array<float>& x,
                 Array<float>& y, Array<float>& z, Array<float>& masses, const Array<int>& doublingList,
                 Array<float>& axisMatrix, int& inertiaClass) {
    Array<float> tensor(6);
    if (doublingFlag == 1)
        for (int k = 1; k <= listLength; ++k) masses(doublingList(k)) *= 2.0f;
    InertiaTensor(tensor, nAtoms, x, y, z, masses);
    if (doublingFlag == 1)
        for (int k = 1; k <= listLength; ++k) masses(doublingList(k)) /= 2.0f;

    if (axisMatrix.extent(1) != 3 || axisMatrix.extent(2) != 3) axisMatrix.allocate(3, 3);
    float m1, m2, m3;
    if (std::fabs(tensor(2)) + std::fabs(tensor(4)) + std::fabs(tensor(5)) > kDiagonal) {
        double matrix[9] = {tensor(1), tensor(2), tensor(4),   // column 1: xx, xy, xz
                            tensor(2), tensor(3), tensor(5),   // column 2: xy, yy, yz
                            tensor(4), tensor(5), tensor(6)};  // column 3: xz, yz, zz
        double values[3], work[3];
        const int order = 3, mode = -2;
        int error = 0;
        Eig(order, order, matrix, matrix, values, work, mode, error);
        m1 = static_cast<float>(values[0]);
        m2 = static_cast<float>(values[1]);
        m3 = static_cast<float>(values[2]);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r) axisMatrix(r, c) = static_cast<float>(matrix[(c - 1) * 3 + (r - 1)]);
    } else {
        m1 = tensor(1);
        m2 = tensor(3);
        m3 = tensor(6);
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r) axisMatrix(r, c) = r == c ? 1.0f : 0.0f;
    }
    tensor(1) = m1;
    tensor(3) = m2;
    tensor(6) = m3;

    if (std::fabs(m1 - m2) < kDegenerate && std::fabs(m2 - m3) < kDegenerate) {
        inertiaClass = 3;
        return;
    }
    int unique = 3;
    if (std::fabs(m1 - m3) < kDegenerate) unique = 2;
    if (std::fabs(m2 - m3) < kDegenerate) unique = 1;

    // Bring the unique axis onto z; the negated column keeps the handedness of the exchange.
    float a[3][3];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) a[c][r] = axisMatrix(r + 1, c + 1);
    for (int r = 0; r < 3; ++r) {
        if (unique == 1) {
            axisMatrix(r + 1, 1) = -a[2][r];
            axisMatrix(r + 1, 2) = a[1][r];
            axisMatrix(r + 1, 3) = a[0][r];
        } else if (unique == 2) {
            axisMatrix(r + 1, 1) = a[0][r];
            axisMatrix(r + 1, 2) = -a[2][r];
            axisMatrix(r + 1, 3) = a[1][r];
        }
    }
    FixAxisFrame(axisMatrix);

    for (int i = 1; i <= nAtoms; ++i) {
        const float px = x(i), py = y(i), pz = z(i);
        x(i) = axisMatrix(1, 1) * px + axisMatrix(2, 1) * py + axisMatrix(3, 1) * pz;
        y(i) = axisMatrix(1, 2) * px + axisMatrix(2, 2) * py + axisMatrix(3, 2) * pz;
        z(i) = axisMatrix(1, 3) * px + axisMatrix(2, 3) * py + axisMatrix(3, 3) * pz;
    }
    inertiaClass = (unique == 3 && std::fabs(m1 - m2) >= kDegenerate) ? 1 : 2;
}

}  // namespace orbanex
