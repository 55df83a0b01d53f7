#include "builder/RoutsJacobi.h"

#include <cmath>

namespace {

// One plane rotation of the value pair (x, y); intermediate values in extended precision.
inline void rotatePair(double& x, double& y, long double sn, long double tau)
{
    const long double g = x;
    const long double h = y;
    x = static_cast<double>(g - sn * (h + g * tau));
    y = static_cast<double>(h + sn * (g - h * tau));
}

}  // namespace

int JacobiEigen(TDynArray2& a, int n, TDynArray1 b, TDynArray1 z, TDynArray1& d, TDynArray2& v)
{
    if (n <= 0)
        return 0;
    if (b.size() < static_cast<size_t>(n))
        b.resize(n);
    if (z.size() < static_cast<size_t>(n))
        z.resize(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            v[i][j] = 0.0;
        v[i][i] = 1.0;
    }
    for (int i = 0; i < n; ++i) {
        b[i] = a[i][i];
        d[i] = a[i][i];
        z[i] = 0.0;
    }
    int rotations = 0;
    for (int sweep = 1; sweep <= 50; ++sweep) {
        long double sm = 0.0L;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q)
                sm += std::fabs(static_cast<long double>(a[p][q]));
        if (sm == 0.0L)
            return rotations;
        const long double tresh = sweep < 4 ? 0.2L * sm / (static_cast<long double>(n) * n) : 0.0L;
        for (int p = 0; p < n - 1; ++p) {
            for (int q = p + 1; q < n; ++q) {
                const long double apq = a[p][q];
                const long double g = 100.0L * std::fabs(apq);
                const long double adp = std::fabs(static_cast<long double>(d[p]));
                const long double adq = std::fabs(static_cast<long double>(d[q]));
                if (sweep > 4 && adp + g == adp && adq + g == adq) {
                    a[p][q] = 0.0;
                    continue;
                }
                if (std::fabs(apq) <= tresh)
                    continue;
                long double h = static_cast<long double>(d[q]) - d[p];
                long double t;
                if (std::fabs(h) + g == std::fabs(h)) {
                    t = apq / h;
                } else {
                    const long double theta = 0.5L * h / apq;
                    t = 1.0L / (std::fabs(theta) + std::sqrt(theta * theta + 1.0L));
                    if (theta < 0.0L)
                        t = -t;
                }
                const long double cs = 1.0L / std::sqrt(t * t + 1.0L);
                const long double sn = t * cs;
                const long double tau = sn / (1.0L + cs);
                h = t * apq;
                z[p] = static_cast<double>(z[p] - h);
                z[q] = static_cast<double>(z[q] + h);
                d[p] = static_cast<double>(d[p] - h);
                d[q] = static_cast<double>(d[q] + h);
                a[p][q] = 0.0;
                for (int j = 0; j < p; ++j)
                    rotatePair(a[j][p], a[j][q], sn, tau);
                for (int j = p + 1; j < q; ++j)
                    rotatePair(a[p][j], a[j][q], sn, tau);
                for (int j = q + 1; j < n; ++j)
                    rotatePair(a[p][j], a[q][j], sn, tau);
                for (int j = 0; j < n; ++j)
                    rotatePair(v[j][p], v[j][q], sn, tau);
                ++rotations;
            }
        }
        for (int i = 0; i < n; ++i) {
            b[i] += z[i];
            d[i] = b[i];
            z[i] = 0.0;
        }
    }
    return rotations;
}
