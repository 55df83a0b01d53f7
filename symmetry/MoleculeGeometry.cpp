#include "symmetry/MoleculeGeometry.h"

#include <algorithm>
#include <cmath>

#include "symmetry/EIG.h"

namespace orbanex {
namespace {

// Half a unit of the model folder's last decimal: how far its rounding may move a coordinate.
constexpr double kRounding = 0.00005;
// The share of the coincidence tolerance an image may move before the rounding counts.
constexpr double kNoticeableShare = 0.1;
constexpr double kCoincidence = 0.01;

// The inertia tensor on the analyser's scale (trace 30), rows.
Matrix3 Tensor(const Atoms& atoms) {
    Matrix3 t{};
    for (std::size_t i = 0; i < atoms.at.size(); ++i) {
        const Point& p = atoms.at[i];
        const double m = atoms.mass[i], r2 = Dot(p, p);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) t[a][b] += m * ((a == b ? r2 : 0) - p[a] * p[b]);
    }
    const double trace = t[0][0] + t[1][1] + t[2][2];
    if (trace > 0)
        for (Point& row : t)
            for (double& v : row) v *= 30 / trace;
    return t;
}

}  // namespace

Atoms CentredAtoms(int nAtoms, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                   const Array<float>& mass) {
    Atoms atoms;
    Point centre{0, 0, 0};
    double total = 0;
    for (int i = 1; i <= nAtoms; ++i) {
        atoms.at.push_back({x(i), y(i), z(i)});
        atoms.mass.push_back(mass(i));
        centre = Combined(1, centre, mass(i), atoms.at.back());
        total += mass(i);
    }
    if (total > 0)
        for (Point& p : atoms.at) p = Combined(1, p, -1 / total, centre);
    return atoms;
}

PrincipalMoments MomentsOf(const Atoms& atoms) {
    PrincipalMoments m{};
    m.tensor = Tensor(atoms);
    const Matrix3& t = m.tensor;
    double a[9], vectors[9], values[3], work[3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[j * 3 + i] = t[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    int error = 0;
    Eig(3, 3, a, vectors, values, work, 2, error);
    for (int k = 0; k < 3; ++k) {
        m.moment[static_cast<std::size_t>(k)] = values[k];
        for (int i = 0; i < 3; ++i)
            m.axis[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = vectors[k * 3 + i];
    }
    return m;
}

bool RoundingTurnsAxes(const Atoms& atoms, const Point& u, const Point& v) {
    double uu = 0, vv = 0, uv = 0, spread = 0, arm = 0;
    for (std::size_t i = 0; i < atoms.at.size(); ++i) {
        const double a = Dot(atoms.at[i], u), b = Dot(atoms.at[i], v), m = atoms.mass[i];
        uu += m * a * a;
        vv += m * b * b;
        uv += m * a * b;
        spread += m * (std::fabs(a) + std::fabs(b));
        arm = std::max(arm, std::hypot(a, b));
    }
    return 2 * arm * kRounding * spread >= kNoticeableShare * kCoincidence * std::hypot(uu - vv, 2 * uv);
}

bool IsLinear(const Atoms& atoms, const PrincipalMoments& moments) {
    // The line is the axis of the smallest moment.
    const Point& axis = moments.axis[0];
    return std::all_of(atoms.at.begin(), atoms.at.end(),
                       [&axis](const Point& p) { return Length(Cross(p, axis)) <= kCoincidence; });
}

bool MomentsEqualAcross(const PrincipalMoments& moments, const Point& axis) {
    // A tensor whose three moments count as equal is a symmetric top about any axis.
    const Point& m = moments.moment;
    if (m[1] - m[0] < kEqualMoments && m[2] - m[1] < kEqualMoments) return true;
    const Matrix3& t = moments.tensor;
    const Matrix3 frame = FrameAbout(axis);
    const Point &u = frame[0], &v = frame[1], &a = frame[2];
    const double tuu = Dot(u, Apply(t, u)), tvv = Dot(v, Apply(t, v)), tuv = Dot(u, Apply(t, v));
    const double tau = Dot(a, Apply(t, u)), tav = Dot(a, Apply(t, v));
    // How far the tensor is from one of a symmetric top about the axis: the difference of its two
    // moments within the plane, and its coupling of the axis with the plane.
    return std::hypot(tuu - tvv, 2 * tuv) < kEqualMoments && 2 * std::hypot(tau, tav) < kEqualMoments;
}

}  // namespace orbanex
