#pragma once
// Points and 3 x 3 matrices in double precision, for the searches that judge the molecule's
// geometry more finely than the single-precision coincidence test.
#include <array>
#include <cmath>

namespace orbanex {

using Point = std::array<double, 3>;
using Matrix3 = std::array<Point, 3>;  // rows

inline double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Length(const Point& a) { return std::sqrt(Dot(a, a)); }
// s a + t b
inline Point Combined(double s, const Point& a, double t, const Point& b) {
    return {s * a[0] + t * b[0], s * a[1] + t * b[1], s * a[2] + t * b[2]};
}
inline Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Point Unit(const Point& a) { return Combined(1 / Length(a), a, 0, a); }

inline Point Apply(const Matrix3& m, const Point& p) { return {Dot(m[0], p), Dot(m[1], p), Dot(m[2], p)}; }
inline Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}
inline Matrix3 Transposed(const Matrix3& m) {
    Matrix3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}
inline Matrix3 Identity3() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

// A right-handed frame (rows) with `axis` as its z axis.
inline Matrix3 FrameAbout(const Point& axis) {
    const Point z = Unit(axis);
    const Point helper = std::fabs(z[0]) < 0.6 ? Point{1, 0, 0} : Point{0, 1, 0};
    const Point x = Unit(Cross(helper, z));
    return {x, Cross(z, x), z};
}

// The turn by |w| radians about w (right-hand rule).
inline Matrix3 TurnAbout(const Point& w) {
    const double angle = Length(w);
    if (angle == 0) return Identity3();
    const Point u = Combined(1 / angle, w, 0, w);
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    return {{{t * u[0] * u[0] + c, t * u[0] * u[1] - s * u[2], t * u[0] * u[2] + s * u[1]},
             {t * u[0] * u[1] + s * u[2], t * u[1] * u[1] + c, t * u[1] * u[2] - s * u[0]},
             {t * u[0] * u[2] - s * u[1], t * u[1] * u[2] + s * u[0], t * u[2] * u[2] + c}}};
}

}  // namespace orbanex
