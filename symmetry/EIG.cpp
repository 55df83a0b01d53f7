#include "symmetry/EIG.h"

#include <cmath>
#include <utility>

namespace orbanex {
namespace {

double sign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

// The caller's work arrays seen 1-based: z column-major with leading dimension ld, d and e
// vectors of n entries.
struct EigArrays {
    int n;
    int ld;
    double* z;
    double* d;
    double* e;
    double& Z(int i, int j) const { return z[(i - 1) + static_cast<long>(j - 1) * ld]; }
    double& D(int i) const { return d[i - 1]; }
    double& E(int i) const { return e[i - 1]; }
};

// Householder reduction of the lower triangle of Z to tridiagonal form: the diagonal work in D,
// the subdiagonal in E, the transformations kept in Z.
void reduceToTridiagonal(const EigArrays& w) {
    const int n = w.n;
    for (int i = n; i >= 2; --i) {
        const int l = i - 1;
        double h = 0, scale = 0;
        if (l >= 2)
            for (int k = 1; k <= l; ++k) scale += std::fabs(w.Z(i, k));
        if (l < 2 || scale == 0) {
            w.E(i) = w.Z(i, l);
            w.D(i) = 0;
            continue;
        }
        for (int k = 1; k <= l; ++k) {
            w.Z(i, k) /= scale;
            h += w.Z(i, k) * w.Z(i, k);
        }
        double f = w.Z(i, l);
        double g = -sign(std::sqrt(h), f);
        w.E(i) = scale * g;
        h -= f * g;
        w.Z(i, l) = f - g;
        f = 0;
        for (int j = 1; j <= l; ++j) {
            w.Z(j, i) = w.Z(i, j) / (scale * h);
            g = 0;
            for (int k = 1; k <= j; ++k) g += w.Z(j, k) * w.Z(i, k);
            for (int k = j + 1; k <= l; ++k) g += w.Z(k, j) * w.Z(i, k);
            w.E(j) = g / h;
            f += w.E(j) * w.Z(i, j);
        }
        const double hh = f / (h + h);
        for (int j = 1; j <= l; ++j) {
            f = w.Z(i, j);
            g = w.E(j) - hh * f;
            w.E(j) = g;
            for (int k = 1; k <= j; ++k) w.Z(j, k) = w.Z(j, k) - f * w.E(k) - g * w.Z(i, k);
        }
        for (int k = 1; k <= l; ++k) w.Z(i, k) *= scale;
        w.D(i) = h;
    }
}

// The diagonal into D; with vectors, the Householder transformations multiplied out into Z.
void accumulateTransformations(const EigArrays& w, bool vectors) {
    const int n = w.n;
    if (!vectors) {
        for (int i = 1; i <= n; ++i) w.D(i) = w.Z(i, i);
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const int l = i - 1;
        if (w.D(i) != 0) {
            for (int j = 1; j <= l; ++j) {
                double g = 0;
                for (int k = 1; k <= l; ++k) g += w.Z(i, k) * w.Z(k, j);
                for (int k = 1; k <= l; ++k) w.Z(k, j) -= g * w.Z(k, i);
            }
        }
        w.D(i) = w.Z(i, i);
        w.Z(i, i) = 1;
        for (int j = 1; j <= l; ++j) w.Z(i, j) = w.Z(j, i) = 0;
    }
}

// One QL sweep with an implicit shift over rows l .. m of the tridiagonal matrix; f gathers the
// shifts, and with vectors the plane rotations are applied to Z.
void qlSweep(const EigArrays& w, int l, int m, double& f, bool vectors) {
    const int n = w.n;
    double g = w.D(l);
    double p = (w.D(l + 1) - g) / (2 * w.E(l));
    double r = std::sqrt(p * p + 1);
    w.D(l) = w.E(l) / (p + sign(r, p));
    double h = g - w.D(l);
    for (int i = l + 1; i <= n; ++i) w.D(i) -= h;
    f += h;
    p = w.D(m);
    double co = 1, si = 0;
    for (int i = m - 1; i >= l; --i) {
        g = co * w.E(i);
        h = co * p;
        if (std::fabs(p) >= std::fabs(w.E(i))) {
            co = w.E(i) / p;
            r = std::sqrt(co * co + 1);
            w.E(i + 1) = si * p * r;
            si = co / r;
            co = 1 / r;
        } else {
            co = p / w.E(i);
            r = std::sqrt(co * co + 1);
            w.E(i + 1) = si * w.E(i) * r;
            si = 1 / r;
            co = co / r;
        }
        p = co * w.D(i) - si * g;
        w.D(i + 1) = h + si * (co * g + si * w.D(i));
        if (vectors) {
            for (int k = 1; k <= n; ++k) {
                h = w.Z(k, i + 1);
                w.Z(k, i + 1) = si * w.Z(k, i) + co * h;
                w.Z(k, i) = co * w.Z(k, i) - si * h;
            }
        }
    }
    w.E(l) = si * p;
    w.D(l) = co * p;
}

// QL iteration with implicit shifts on the tridiagonal matrix (D, E): D becomes the eigenvalues.
// Returns 0, or the index of an eigenvalue that needed more than 50 sweeps.
int qlIterate(const EigArrays& w, bool vectors) {
    const int n = w.n;
    const double macheps = std::pow(16.0, -13.0);
    for (int i = 2; i <= n; ++i) w.E(i - 1) = w.E(i);
    w.E(n) = 0;
    double f = 0, b = 0;
    for (int l = 1; l <= n; ++l) {
        const double h = macheps * (std::fabs(w.D(l)) + std::fabs(w.E(l)));
        if (h > b) b = h;
        int m = l;
        while (m < n && std::fabs(w.E(m)) > b) ++m;
        if (m != l) {
            int sweeps = 0;
            do {
                if (sweeps == 50) return l;
                ++sweeps;
                qlSweep(w, l, m, f, vectors);
            } while (std::fabs(w.E(l)) > b);
        }
        w.D(l) += f;
    }
    return 0;
}

// Ascending order; of equal eigenvalues the earlier keeps its place.
void sortAscending(const EigArrays& w, bool vectors) {
    const int n = w.n;
    for (int i = 2; i <= n; ++i) {
        int k = i - 1;
        double p = w.D(i - 1);
        for (int j = i; j <= n; ++j)
            if (w.D(j) < p) k = j, p = w.D(j);
        if (k != i - 1) {
            w.D(k) = w.D(i - 1);
            w.D(i - 1) = p;
            if (vectors)
                for (int r = 1; r <= n; ++r) std::swap(w.Z(r, i - 1), w.Z(r, k));
        }
    }
}

void transpose(const EigArrays& w) {
    for (int i = 1; i <= w.n - 1; ++i)
        for (int j = i + 1; j <= w.n; ++j) std::swap(w.Z(j, i), w.Z(i, j));
}

}  // namespace

void Eig(const int& n, const int& ld, const double* a, double* z, double* d, double* e, const int& mode,
         int& ierr) {
    if (n == 0) return;
    const EigArrays w{n, ld, z, d, e};
    ierr = 0;
    if (mode >= 0)
        for (int i = 1; i <= n; ++i)
            for (int j = i; j <= n; ++j) w.Z(j, i) = a[(j - 1) + static_cast<long>(i - 1) * ld];
    const int kind = mode < 0 ? -mode : mode;
    const bool vectors = kind != 1;

    if (n > 1) reduceToTridiagonal(w);
    w.D(1) = 0;
    w.E(1) = 0;
    accumulateTransformations(w, vectors);
    if (n == 1) return;
    ierr = qlIterate(w, vectors);
    if (ierr != 0) return;
    sortAscending(w, vectors);
    if (kind == 3) transpose(w);
}

}  // namespace orbanex
