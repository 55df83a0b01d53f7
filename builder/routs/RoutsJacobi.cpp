#include "builder/routs/RoutsJacobi.h"

#include <cmath>

namespace {

// One plane rotation of the value pair (x, y), formed in extended precision.
inline void rotatePair(double& x, double& y, double sn, double tau) {
    const long double g = x;
    const long double h = y;
    x = static_cast<double>(g - sn * (h + g * tau));
    y = static_cast<double>(h + sn * (g - h * tau));
}

}  // namespace

int JacobiEigen(TDynArray2& a, int n, TDynArray1 b, TDynArray1 z, TDynArray1& d, TDynArray2& v) {
    // Every named value is a double; each expression is formed in extended precision and
    // rounded to double where it is stored.
    using X = long double;
    if (n <= 0) return 0;
    if (b.size() < static_cast<size_t>(n)) b.resize(n);
    if (z.size() < static_cast<size_t>(n)) z.resize(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) v[i][j] = 0.0;
        v[i][i] = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        b[i] = a[i][i];
        d[i] = a[i][i];
        z[i] = 0.0;
    }
    int rotations = 0;
    for (int sweep = 1; sweep <= 50; ++sweep) {
        double sm = 0.0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) sm = static_cast<double>(X(sm) + std::fabs(a[p][q]));
        if (sm == 0.0) return rotations;
        const double tresh = sweep < 4 ? static_cast<double>(0.2L * sm / (X(n) * n)) : 0.0;
        for (int p = 0; p < n - 1; ++p) {
            for (int q = p + 1; q < n; ++q) {
                const double apq = a[p][q];
                const double g = static_cast<double>(100.0L * std::fabs(apq));
                // The sums stay in extended precision for the comparison.
                if (sweep > 4 && X(std::fabs(d[p])) + g == std::fabs(d[p]) &&
                    X(std::fabs(d[q])) + g == std::fabs(d[q])) {
                    a[p][q] = 0.0;
                    continue;
                }
                if (!(std::fabs(apq) > tresh)) continue;
                double h = static_cast<double>(X(d[q]) - d[p]);
                double t;
                if (X(std::fabs(h)) + g == std::fabs(h)) {
                    t = static_cast<double>(X(apq) / h);
                } else {
                    const double theta = static_cast<double>(0.5L * h / apq);
                    t = static_cast<double>(1.0L / (std::fabs(theta) + std::sqrt(X(theta) * theta + 1.0L)));
                    if (theta < 0.0) t = -t;
                }
                const double cs = static_cast<double>(1.0L / std::sqrt(X(t) * t + 1.0L));
                const double sn = static_cast<double>(X(t) * cs);
                const double tau = static_cast<double>(X(sn) / (1.0L + cs));
                h = static_cast<double>(X(t) * apq);
                z[p] = static_cast<double>(X(z[p]) - h);
                z[q] = static_cast<double>(X(z[q]) + h);
                d[p] = static_cast<double>(X(d[p]) - h);
                d[q] = static_cast<double>(X(d[q]) + h);
                a[p][q] = 0.0;
                for (int j = 0; j < p; ++j) rotatePair(a[j][p], a[j][q], sn, tau);
                for (int j = p + 1; j < q; ++j) rotatePair(a[p][j], a[j][q], sn, tau);
                for (int j = q + 1; j < n; ++j) rotatePair(a[p][j], a[q][j], sn, tau);
                for (int j = 0; j < n; ++j) rotatePair(v[j][p], v[j][q], sn, tau);
                ++rotations;
            }
        }
        for (int i = 0; i < n; ++i) {
            b[i] = static_cast<double>(X(b[i]) + z[i]);
            d[i] = b[i];
            z[i] = 0.0;
        }
    }
    return rotations;
}
