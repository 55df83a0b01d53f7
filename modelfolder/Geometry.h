#pragma once
// Geometry routines shared by Molvista and Fusolet. All arithmetic is in double; coordinates
// stored as float are widened exactly before use. Atom indexes count from 0 (number minus 1)
// and are not checked.
#include <array>
#include <cmath>

#include "modelfolder/Model.h"

namespace modelfolder {

using Vector = std::array<double, 3>;  // x, y, z
using Matrix = std::array<double, 9>;  // 3 x 3, row by row

// Entries 1 to 6: +x, -x, +y, -y, +z, -z (entry 0 is the zero vector and stands for no entry).
inline constexpr std::array<Vector, 7> Directions = {
    {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

template <typename Real>
double DistanceBetween(const CoordList<Real>& coords, int i, int j) {
    const double dx = double(coords[i][0]) - double(coords[j][0]);
    const double dy = double(coords[i][1]) - double(coords[j][1]);
    const double dz = double(coords[i][2]) - double(coords[j][2]);
    const double sum = dx * dx + dy * dy + dz * dz;
    return std::sqrt(sum);
}

// From atom i towards atom j, of length 1; the zero vector when the two coincide.
template <typename Real>
Vector UnitVectorBetween(const CoordList<Real>& coords, int i, int j) {
    Vector r{0, 0, 0};
    const Vector d{double(coords[j][0]) - double(coords[i][0]), double(coords[j][1]) - double(coords[i][1]),
                   double(coords[j][2]) - double(coords[i][2])};
    const double len = DistanceBetween(coords, i, j);
    if (len > 0)
        for (int k = 0; k < 3; ++k) r[k] = d[k] / len;
    return r;
}

inline double VectorLength(const Vector& v) {
    const double sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return std::sqrt(sum);
}

inline Vector CrossProduct(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline double DotProduct(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Turn by `angle` radians about the unit axis u, right-hand rule. The axis is not normalised.
inline Matrix MakeRotationMatrix(const Vector& u, double angle) {
    const double cs = std::cos(angle), sn = std::sin(angle), k = 1 - cs;
    const double x = u[0], y = u[1], z = u[2];
    return {x * x * k + cs,     x * y * k - z * sn, x * z * k + y * sn, y * x * k + z * sn, y * y * k + cs,
            y * z * k - x * sn, z * x * k - y * sn, z * y * k + x * sn, z * z * k + cs};
}

inline Vector MultiplyMatrixVector(const Matrix& m, const Vector& v) {
    Vector r;
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        sum += m[row * 3 + 0] * v[0];
        sum += m[row * 3 + 1] * v[1];
        sum += m[row * 3 + 2] * v[2];
        r[row] = sum;
    }
    return r;
}

// Raises viewRadius to atom i's distance from the origin when that is larger; never lowers it.
template <typename Real>
void UpdateMaxRadius(const CoordList<Real>& coords, int i, double& viewRadius) {
    const double x = coords[i][0], y = coords[i][1], z = coords[i][2];
    const double r = std::sqrt(x * x + y * y + z * z);
    if (r > viewRadius) viewRadius = r;
}

// The total mass and the mass-weighted sum of the positions; their quotient is the mass centre,
// which each program forms with its own rule for a total of 0.
struct MassSums {
    double total = 0;
    Vector moment{0, 0, 0};
};

template <typename Real>
MassSums SumMasses(const Model<Real>& model) {
    MassSums sums;
    for (int i = 0; i < model.nAtoms; ++i) {
        const double mass = model.Masses[i];
        sums.total += mass;
        for (int k = 0; k < 3; ++k) sums.moment[k] += mass * double(model.Coords[i][k]);
    }
    return sums;
}

}  // namespace modelfolder
