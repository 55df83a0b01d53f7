#include "modelfolder/BMatrix.h"

#include <cmath>
#include <string>
#include <utility>

namespace modelfolder {

namespace {

// Watches the divisions and square roots of one row for what an unmasked FPU would trap, and
// keeps the first reason given for a degenerate row.
struct Fp {
    FpFault fault = FpFault::None;
    bool ill = false;
    std::string reason;

    template <typename Why>
    void explain(Why why) {
        if (reason.empty()) reason = why();
    }

    void note(FpFault f) {
        if (fault == FpFault::None) fault = f;
    }
    double div(double a, double b) {
        if (b == 0) note(a == 0 || std::isnan(a) ? FpFault::InvalidOperation : FpFault::DivisionByZero);
        return a / b;
    }
    Vector div(const Vector& v, double b) { return {div(v[0], b), div(v[1], b), div(v[2], b)}; }
    double sqrt(double x) {
        if (x < 0) note(FpFault::InvalidOperation);
        return std::sqrt(x);
    }
    // A sine-like divisor (of unit vectors) this small means collinear within rounding.
    template <typename Why>
    void watch(double divisor, Why why) {
        if (std::fabs(divisor) >= 1e-6) return;
        ill = true;
        explain(why);
    }
};

Vector scale(double k, const Vector& v) { return {k * v[0], k * v[1], k * v[2]}; }
Vector add(const Vector& a, const Vector& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vector sub(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector neg(const Vector& a) { return {-a[0], -a[1], -a[2]}; }

std::string atomsAtOnePlace(int a, int b) {
    return "atoms " + std::to_string(a) + " and " + std::to_string(b) + " lie at one place";
}

std::string atomsInLine(int a, int b, int c) {
    return "atoms " + std::to_string(a) + ", " + std::to_string(b) + " and " + std::to_string(c) +
           " lie on one line";
}

// e, d and f = bScale / d of an end atom about a centre (atom numbers from 1).
template <typename Real>
struct Arm {
    Vector e;
    double d, f;
    Arm(const CoordList<Real>& c, int centre, int atom, Fp& fp)
        : e(UnitVectorBetween(c, centre - 1, atom - 1)), d(DistanceBetween(c, centre - 1, atom - 1)),
          f(divide(fp, centre, atom)) {}

private:
    double divide(Fp& fp, int centre, int atom) const {
        if (d == 0) fp.explain([&] { return atomsAtOnePlace(centre, atom); });
        return fp.div(bScale, d);
    }
};

template <std::size_t K, typename Rec>
SRow<K> rowOf(const Rec& r, std::initializer_list<int> numbers) {
    SRow<K> row;
    std::size_t i = 0;
    for (int n : numbers) row.atoms[i++] = n;
    (void)r;
    return row;
}

template <std::size_t K>
void finish(SRow<K>& row, Fp& fp) {
    row.fault = fp.fault;
    row.illConditioned = fp.ill;
    if (!row.finite()) fp.explain([] { return std::string("its row is not finite"); });
    if (row.degenerate()) row.reason = std::move(fp.reason);
}

}  // namespace

const char* FpFaultMessage(FpFault fault) {
    switch (fault) {
    case FpFault::DivisionByZero: return "Floating point division by zero";
    case FpFault::InvalidOperation: return "Invalid floating point operation";
    default: return "";
    }
}

template <std::size_t K>
bool SRow<K>::finite() const {
    for (const Vector& v : s)
        for (double x : v)
            if (!std::isfinite(x)) return false;
    return true;
}
template struct SRow<2>;
template struct SRow<3>;
template struct SRow<4>;
template struct SRow<6>;

template <typename Real>
Vector DirectionOf(const CoordList<Real>& coords, int code, int atom1, int atom2) {
    if (code >= 1 && code <= 6) return Directions[code];
    if (code < 1) return UnitVectorBetween(coords, atom1 - 1, atom2 - 1);
    return {0, 0, 0};
}

template <typename Real>
SRow<2> BondRow(const CoordList<Real>& coords, const TBond& b) {
    auto row = rowOf<2>(b, {b.atom1, b.atom2});
    const Vector e = UnitVectorBetween(coords, b.atom1 - 1, b.atom2 - 1);
    row.s = {neg(e), e};
    if (DistanceBetween(coords, b.atom1 - 1, b.atom2 - 1) == 0) {
        row.illConditioned = true;
        row.reason = atomsAtOnePlace(b.atom1, b.atom2);
    }
    return row;
}

template <typename Real>
SRow<3> AlphaRow(const CoordList<Real>& c, const TAlpha& a) {
    auto row = rowOf<3>(a, {a.atom1, a.atom2, a.atom3});
    Fp fp;
    const Arm<Real> x1(c, a.atom2, a.atom1, fp), x3(c, a.atom2, a.atom3, fp);
    const double cs = DotProduct(x1.e, x3.e);
    const double sn = fp.sqrt(1 - cs * cs);
    fp.watch(sn, [&] { return atomsInLine(a.atom1, a.atom2, a.atom3); });
    const Vector s1 = fp.div(scale(x1.f, sub(scale(cs, x1.e), x3.e)), sn);
    const Vector s3 = fp.div(scale(x3.f, sub(scale(cs, x3.e), x1.e)), sn);
    row.s = {s1, neg(add(s1, s3)), s3};
    finish(row, fp);
    return row;
}

template <typename Real>
SRow<3> GammaRow(const CoordList<Real>& c, const TGamma& g) {
    auto row = rowOf<3>(g, {g.atom1, g.atom2, g.atom3});
    Fp fp;
    const Arm<Real> x1(c, g.atom2, g.atom1, fp), x3(c, g.atom2, g.atom3, fp);
    Vector v{0, 0, 0};
    if (g.direction >= 1 && g.direction <= 6) {
        v = Directions[g.direction];
    } else if (g.direction < 1) {
        const Vector d = UnitVectorBetween(c, g.dirAtom1 - 1, g.dirAtom2 - 1);
        const Vector m = CrossProduct(x1.e, d);
        const double len = VectorLength(m);
        fp.watch(len, [&] {
            if (VectorLength(d) == 0) return "its direction " + atomsAtOnePlace(g.dirAtom1, g.dirAtom2);
            return "its bend direction lies along the line from atom " + std::to_string(g.atom2) + " to atom " +
                   std::to_string(g.atom1);
        });
        const Vector n = fp.div(m, len);
        v = CrossProduct(n, x1.e);
    } else {
        fp.ill = true;
        fp.explain([&] { return "its direction code " + std::to_string(g.direction) + " names no direction"; });
    }
    const Vector s1 = neg(scale(x1.f, v));
    const Vector s3 = neg(scale(x3.f, v));
    const Vector s2 = add(scale(x1.f, v), scale(x3.f, v));
    row.s = {s1, s2, s3};
    finish(row, fp);
    return row;
}

template <typename Real>
SRow<4> RoRow(const CoordList<Real>& c, const TRo& r) {
    auto row = rowOf<4>(r, {r.atom1, r.atom2, r.atom3, r.atom4});
    Fp fp;
    const Arm<Real> x1(c, r.atom2, r.atom1, fp), x3(c, r.atom2, r.atom3, fp), x4(c, r.atom2, r.atom4, fp);
    const Vector m = CrossProduct(x1.e, x3.e);
    const double sphi = VectorLength(m);
    fp.watch(sphi, [&] { return atomsInLine(r.atom1, r.atom2, r.atom3); });
    const Vector n = fp.div(m, sphi);
    const double sth = DotProduct(x4.e, n);
    const double cth = fp.sqrt(1 - sth * sth);
    fp.watch(cth, [&] {
        return "the bond from atom " + std::to_string(r.atom2) + " to atom " + std::to_string(r.atom4) +
               " lies along the normal of the plane of atoms " + std::to_string(r.atom1) + ", " +
               std::to_string(r.atom2) + " and " + std::to_string(r.atom3);
    });
    const Vector u = fp.div(sub(x4.e, scale(sth, n)), cth);
    const Vector w = fp.div(sub(n, scale(sth, x4.e)), cth);
    const Vector s1 = fp.div(scale(x1.f, CrossProduct(x3.e, u)), sphi);
    const Vector s3 = fp.div(neg(scale(x3.f, CrossProduct(x1.e, u))), sphi);
    const Vector s4 = scale(x4.f, w);
    const Vector s2 = neg(add(add(s4, s1), s3));
    row.s = {s1, s2, s3, s4};
    finish(row, fp);
    return row;
}

namespace {

// One plane (1 or 2) of a hi: s-vectors of end atom 1, centre, end atom 3.
template <typename Real>
std::array<Vector, 3> hiPlane(const CoordList<Real>& c, int plane, int a1, int centre, int a3, int axis,
                              int axisAtom1, int axisAtom2, Fp& fp) {
    const std::string ofPlane = " of plane " + std::to_string(plane);
    const Arm<Real> x1(c, centre, a1, fp), x3(c, centre, a3, fp);
    Vector a = DirectionOf(c, axis, axisAtom1, axisAtom2);
    if (axis > 6) {
        fp.ill = true;
        fp.explain([&] { return "the axis code " + std::to_string(axis) + ofPlane + " names no direction"; });
    }
    const Vector m = CrossProduct(x1.e, x3.e);
    const double len = VectorLength(m);
    fp.watch(len, [&] {
        return "atoms " + std::to_string(a1) + ", " + std::to_string(centre) + " and " + std::to_string(a3) +
               ofPlane + " lie on one line";
    });
    const Vector n = fp.div(m, len);
    const double p = DotProduct(a, x1.e), q = DotProduct(a, x3.e), cs = DotProduct(x1.e, x3.e);
    const double dd = fp.sqrt(p * p + q * q - 2 * cs * p * q);
    // With the plane's arms apart, D is 0 only when the axis is normal to both of them.
    fp.watch(dd, [&] {
        if (VectorLength(a) == 0)
            return "the axis atoms " + std::to_string(axisAtom1) + " and " + std::to_string(axisAtom2) + ofPlane +
                   " lie at one place";
        return "the axis" + ofPlane + " lies along the normal of that plane";
    });
    const Vector s1 = fp.div(scale(x1.f * q, n), dd);
    const Vector s3 = fp.div(neg(scale(x3.f * p, n)), dd);
    return {s1, neg(add(s1, s3)), s3};
}

}  // namespace

template <typename Real>
SRow<6> HiRow(const CoordList<Real>& c, const THi& h) {
    auto row = rowOf<6>(h, {h.p1Atom1, h.p1Atom2, h.p1Atom3, h.p2Atom1, h.p2Atom2, h.p2Atom3});
    Fp fp;
    const auto plane1 = hiPlane(c, 1, h.p1Atom1, h.p1Atom2, h.p1Atom3, h.axis1, h.axis1Atom1, h.axis1Atom2, fp);
    const auto plane2 = hiPlane(c, 2, h.p2Atom1, h.p2Atom2, h.p2Atom3, h.axis2, h.axis2Atom1, h.axis2Atom2, fp);
    row.s = {plane1[0], plane1[1], plane1[2], plane2[0], plane2[1], plane2[2]};
    finish(row, fp);
    return row;
}

#define MODELFOLDER_INSTANTIATE(Real) \
    template Vector DirectionOf<Real>(const CoordList<Real>&, int, int, int); \
    template SRow<2> BondRow<Real>(const CoordList<Real>&, const TBond&); \
    template SRow<3> AlphaRow<Real>(const CoordList<Real>&, const TAlpha&); \
    template SRow<3> GammaRow<Real>(const CoordList<Real>&, const TGamma&); \
    template SRow<4> RoRow<Real>(const CoordList<Real>&, const TRo&); \
    template SRow<6> HiRow<Real>(const CoordList<Real>&, const THi&);
MODELFOLDER_INSTANTIATE(float)
MODELFOLDER_INSTANTIATE(double)
#undef MODELFOLDER_INSTANTIATE

}  // namespace modelfolder
