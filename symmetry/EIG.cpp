#include "symmetry/EIG.h"

#include <cmath>

namespace orbanex {
namespace {

double sign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void Eig(const int& n, const int& ld, const double* a, double* z, double* d, double* e, const int& mode, int& ierr) {
    if (n == 0) return;
    auto A = [&](int i, int j) { return a[(i - 1) + static_cast<long>(j - 1) * ld]; };
    auto Z = [&](int i, int j) -> double& { return z[(i - 1) + static_cast<long>(j - 1) * ld]; };
    auto D = [&](int i) -> double& { return d[i - 1]; };
    auto E = [&](int i) -> double& { return e[i - 1]; };

    ierr = 0;
    if (mode >= 0)
        for (int i = 1; i <= n; ++i)
            for (int j = i; j <= n; ++j) Z(j, i) = A(j, i);
    const int kind = mode < 0 ? -mode : mode;
    const bool vectors = kind != 1;

    // Householder reduction to tridiagonal form.
    if (n > 1) {
        for (int i = n; i >= 2; --i) {
            const int l = i - 1;
            double h = 0, scale = 0;
            if (l >= 2)
                for (int k = 1; k <= l; ++k) scale += std::fabs(Z(i, k));
            if (l < 2 || scale == 0) {
                E(i) = Z(i, l);
                D(i) = 0;
                continue;
            }
            for (int k = 1; k <= l; ++k) {
                Z(i, k) /= scale;
                h += Z(i, k) * Z(i, k);
            }
            double f = Z(i, l);
            double g = -sign(std::sqrt(h), f);
            E(i) = scale * g;
            h -= f * g;
            Z(i, l) = f - g;
            f = 0;
            for (int j = 1; j <= l; ++j) {
                Z(j, i) = Z(i, j) / (scale * h);
                g = 0;
                for (int k = 1; k <= j; ++k) g += Z(j, k) * Z(i, k);
                for (int k = j + 1; k <= l; ++k) g += Z(k, j) * Z(i, k);
                E(j) = g / h;
                f += E(j) * Z(i, j);
            }
            const double hh = f / (h + h);
            for (int j = 1; j <= l; ++j) {
                f = Z(i, j);
                g = E(j) - hh * f;
                E(j) = g;
                for (int k = 1; k <= j; ++k) Z(j, k) = Z(j, k) - f * E(k) - g * Z(i, k);
            }
            for (int k = 1; k <= l; ++k) Z(i, k) *= scale;
            D(i) = h;
        }
    }
    D(1) = 0;
    E(1) = 0;

    // Accumulation of the transformations.
    if (vectors) {
        for (int i = 1; i <= n; ++i) {
            const int l = i - 1;
            if (D(i) != 0) {
                for (int j = 1; j <= l; ++j) {
                    double g = 0;
                    for (int k = 1; k <= l; ++k) g += Z(i, k) * Z(k, j);
                    for (int k = 1; k <= l; ++k) Z(k, j) -= g * Z(k, i);
                }
            }
            D(i) = Z(i, i);
            Z(i, i) = 1;
            for (int j = 1; j <= l; ++j) Z(i, j) = Z(j, i) = 0;
        }
    } else {
        for (int i = 1; i <= n; ++i) D(i) = Z(i, i);
    }
    if (n == 1) return;

    // QL iteration with implicit shifts.
    const double macheps = std::pow(16.0, -13.0);
    for (int i = 2; i <= n; ++i) E(i - 1) = E(i);
    E(n) = 0;
    double f = 0, b = 0;
    for (int l = 1; l <= n; ++l) {
        int j = 0;
        double h = macheps * (std::fabs(D(l)) + std::fabs(E(l)));
        if (h > b) b = h;
        int m = l;
        while (m < n && std::fabs(E(m)) > b) ++m;
        if (m != l) {
            do {
                if (j == 50) {
                    ierr = l;
                    return;
                }
                ++j;
                double g = D(l);
                double p = (D(l + 1) - g) / (2 * E(l));
                double r = std::sqrt(p * p + 1);
                D(l) = E(l) / (p + sign(r, p));
                h = g - D(l);
                for (int i = l + 1; i <= n; ++i) D(i) -= h;
                f += h;
                p = D(m);
                double co = 1, si = 0;
                for (int i = m - 1; i >= l; --i) {
                    g = co * E(i);
                    h = co * p;
                    if (std::fabs(p) >= std::fabs(E(i))) {
                        co = E(i) / p;
                        r = std::sqrt(co * co + 1);
                        E(i + 1) = si * p * r;
                        si = co / r;
                        co = 1 / r;
                    } else {
                        co = p / E(i);
                        r = std::sqrt(co * co + 1);
                        E(i + 1) = si * E(i) * r;
                        si = 1 / r;
                        co = co / r;
                    }
                    p = co * D(i) - si * g;
                    D(i + 1) = h + si * (co * g + si * D(i));
                    if (vectors) {
                        for (int k = 1; k <= n; ++k) {
                            h = Z(k, i + 1);
                            Z(k, i + 1) = si * Z(k, i) + co * h;
                            Z(k, i) = co * Z(k, i) - si * h;
                        }
                    }
                }
                E(l) = si * p;
                D(l) = co * p;
            } while (std::fabs(E(l)) > b);
        }
        D(l) += f;
    }

    // Ascending order; of equal eigenvalues the earlier keeps its place.
    for (int i = 2; i <= n; ++i) {
        int k = i - 1;
        double p = D(i - 1);
        for (int j = i; j <= n; ++j)
            if (D(j) < p) k = j, p = D(j);
        if (k != i - 1) {
            D(k) = D(i - 1);
            D(i - 1) = p;
            if (vectors)
                for (int r = 1; r <= n; ++r) std::swap(Z(r, i - 1), Z(r, k));
        }
    }

    if (kind == 3)
        for (int i = 1; i <= n - 1; ++i)
            for (int j = i + 1; j <= n; ++j) std::swap(Z(j, i), Z(i, j));
}

}  // namespace orbanex
