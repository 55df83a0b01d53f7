// The point-group determination on small molecules built here: group and generator names, the
// final frame, and the generator image table checked against the named operations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "symmetry/Char4.h"
#include "symmetry/GeneratorTable.h"
#include "symmetry/GroupTables.h"
#include "symmetry/Params.h"
#include "symmetry/PointGroup.h"
#include "symmetry/Symcrd.h"
#include "symmetry/Symmtc.h"
#include "symmetry/Tarnix.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestMolecule.h"

namespace orbanex {
namespace {

constexpr double kPi = 3.14159265358979;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(V3 a) { return std::sqrt(Dot(a, a)); }

struct Atom {
    double mass;
    V3 r;
};

// An internal coordinate: kind 'q' (a, b), 'a' (a, centre, b), 'g' (a, centre, b, direction),
// 'r' (a, centre, b, d, direction).
struct Coord {
    char kind;
    std::vector<int> atoms;
    V3 direction{0, 0, 0};
};

struct Molecule {
    std::vector<Atom> atoms;
    std::vector<Coord> coords;
};

using M3 = std::array<std::array<double, 3>, 3>;

V3 Apply(const M3& m, V3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

M3 Diag(double a, double b, double c) { return {{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }

// The operation the analyser records for a rotation (s3 = 1) or improper rotation (s3 = -1)
// about z: (x, y) goes to (c x + s y, -s x + c y).
M3 AboutZ(double angle, double s3) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {{{c, s, 0}, {-s, c, 0}, {0, 0, s3}}};
}

M3 Rotation(V3 axis, double angle) {
    const V3 u = (1.0 / Norm(axis)) * axis;
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    return {{{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
             {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
             {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}}};
}

Molecule Turned(Molecule m, const M3& rotation, V3 shift = {0, 0, 0}) {
    for (Atom& a : m.atoms) a.r = Apply(rotation, a.r) + shift;
    for (Coord& c : m.coords) c.direction = Apply(rotation, c.direction);
    return m;
}

// ---- Molecules -------------------------------------------------------------------------------

Coord Q(int a, int b) { return {'q', {a, b}}; }
Coord A(int a, int c, int b) { return {'a', {a, c, b}}; }
Coord G(int a, int c, int b, V3 d) { return {'g', {a, c, b}, d}; }
Coord R(int a, int c, int b, int d, V3 dir) { return {'r', {a, c, b, d}, dir}; }

Molecule Water() {
    return {{{16.0, {0, 0, 0.117}}, {1.0, {0, 0.757, -0.467}}, {1.0, {0, -0.757, -0.467}}},
            {Q(1, 2), Q(1, 3), A(2, 1, 3)}};
}

Molecule WaterAlongX() {
    return {{{16.0, {0.117, 0, 0}}, {1.0, {-0.467, 0.757, 0}}, {1.0, {-0.467, -0.757, 0}}},
            {Q(1, 2), Q(1, 3), A(2, 1, 3)}};
}

Molecule Ammonia() {
    Molecule m{{{14.0, {0, 0, 0.38}}}, {}};
    for (int k = 0; k < 3; ++k) {
        const double t = 0.3 + 2 * kPi * k / 3;
        m.atoms.push_back({1.0, {0.94 * std::cos(t), 0.94 * std::sin(t), 0}});
    }
    m.coords = {Q(1, 2), Q(1, 3), Q(1, 4), A(2, 1, 3), A(3, 1, 4), A(2, 1, 4)};
    return m;
}

// A ring of n carbons with their hydrogens in the xy-plane.
Molecule Benzene() {
    Molecule m;
    for (int k = 0; k < 6; ++k)
        m.atoms.push_back({12.0, {1.39 * std::cos(kPi * k / 3), 1.39 * std::sin(kPi * k / 3), 0}});
    for (int k = 0; k < 6; ++k)
        m.atoms.push_back({1.0, {2.48 * std::cos(kPi * k / 3), 2.48 * std::sin(kPi * k / 3), 0}});
    for (int k = 1; k <= 6; ++k) {
        m.coords.push_back(Q(k, k % 6 + 1));
        m.coords.push_back(Q(k, k + 6));
    }
    for (int k = 1; k <= 6; ++k) m.coords.push_back(A((k + 4) % 6 + 1, k, k % 6 + 1));
    // out-of-plane coordinates of the hydrogens
    for (int k = 1; k <= 6; ++k) m.coords.push_back(R((k + 4) % 6 + 1, k, k % 6 + 1, k + 6, {0, 0, 1}));
    return m;
}

Molecule Ethane(bool staggered) {
    Molecule m{{{12.0, {0, 0, 0.765}}, {12.0, {0, 0, -0.765}}}, {Q(1, 2)}};
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3;
        m.atoms.push_back({1.0, {1.02 * std::cos(t), 1.02 * std::sin(t), 1.16}});
    }
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3 + (staggered ? kPi / 3 : 0);
        m.atoms.push_back({1.0, {1.02 * std::cos(t), 1.02 * std::sin(t), -1.16}});
    }
    for (int k = 3; k <= 5; ++k) m.coords.push_back(Q(1, k));
    for (int k = 6; k <= 8; ++k) m.coords.push_back(Q(2, k));
    for (int k = 3; k <= 5; ++k) m.coords.push_back(A(2, 1, k));
    for (int k = 6; k <= 8; ++k) m.coords.push_back(A(1, 2, k));
    return m;
}

Molecule Allene() {
    return {{{12.0, {0, 0, 0}},
             {12.0, {0, 0, 1.31}},
             {12.0, {0, 0, -1.31}},
             {1.0, {0.93, 0, 1.87}},
             {1.0, {-0.93, 0, 1.87}},
             {1.0, {0, 0.93, -1.87}},
             {1.0, {0, -0.93, -1.87}}},
            {Q(1, 2), Q(1, 3), Q(2, 4), Q(2, 5), Q(3, 6), Q(3, 7), A(4, 2, 5), A(6, 3, 7)}};
}

// Two sets of four atoms, each the images of one point under an S4 axis along z.
Molecule S4Molecule() {
    Molecule m{{{12.0, {0, 0, 0}}}, {}};
    auto orbit = [&](double mass, V3 p) {
        V3 r = p;
        for (int k = 0; k < 4; ++k) {
            m.atoms.push_back({mass, r});
            r = {-r.y, r.x, -r.z};
        }
    };
    orbit(1.0, {1.0, 0.3, 0.5});
    orbit(19.0, {0.4, 1.2, 0.9});
    for (int k = 2; k <= 9; ++k) m.coords.push_back(Q(1, k));
    return m;
}

Molecule Ethylene() {
    return {{{12.0, {0.665, 0, 0}},
             {12.0, {-0.665, 0, 0}},
             {1.0, {1.23, 0.92, 0}},
             {1.0, {1.23, -0.92, 0}},
             {1.0, {-1.23, 0.92, 0}},
             {1.0, {-1.23, -0.92, 0}}},
            {Q(1, 2), Q(1, 3), Q(1, 4), Q(2, 5), Q(2, 6), A(3, 1, 4), A(5, 2, 6), R(3, 1, 4, 2, {0, 0, 1}),
             R(5, 2, 6, 1, {0, 0, 1})}};
}

Molecule PeroxideLike() {
    return {{{16.0, {0.73, 0.1, 0}}, {16.0, {-0.73, -0.1, 0}}, {1.0, {0.9, 0.9, 0.6}}, {1.0, {-0.9, -0.9, 0.6}}},
            {Q(1, 2), Q(1, 3), Q(2, 4), A(2, 1, 3), A(1, 2, 4)}};
}

// Planar, trans, in the xy-plane; the out-of-plane bends tell the two-fold axis from the inversion.
Molecule TransPlanar() {
    return {{{14.0, {0.62, 0.1, 0}}, {14.0, {-0.62, -0.1, 0}}, {1.0, {1.0, 1.0, 0}}, {1.0, {-1.0, -1.0, 0}}},
            {Q(1, 2), Q(1, 3), Q(2, 4), A(2, 1, 3), A(1, 2, 4), G(3, 1, 2, {0, 0, 1}), G(4, 2, 1, {0, 0, 1})}};
}

Molecule NoSymmetry() {
    return {{{12.0, {0, 0, 0}},
             {1.0, {0.6, 0.8, 0.3}},
             {19.0, {-1.2, 0.4, 0.2}},
             {35.5, {0.3, -1.5, 0.7}},
             {79.9, {0.2, 0.3, -1.9}}},
            {Q(1, 2), Q(1, 3), Q(1, 4), Q(1, 5)}};
}

Molecule CarbonDioxide(bool vectors) {
    Molecule m{{{16.0, {0, 0, 1.16}}, {12.0, {0, 0, 0}}, {16.0, {0, 0, -1.16}}}, {Q(1, 2), Q(2, 3)}};
    if (vectors) {
        m.coords.push_back(G(1, 2, 3, {1, 0, 0}));
        m.coords.push_back(G(1, 2, 3, {0, 1, 0}));
    }
    return m;
}

Molecule HydrogenCyanide(int vectors) {
    Molecule m{{{1.0, {0, 0, 1.6}}, {12.0, {0, 0, 0.53}}, {14.0, {0, 0, -0.62}}}, {Q(1, 2), Q(2, 3)}};
    if (vectors >= 1) m.coords.push_back(G(1, 2, 3, {1, 0, 0}));
    if (vectors >= 2) m.coords.push_back(G(1, 2, 3, {0, 1, 0}));
    return m;
}

Molecule Methane() {
    const double a = 0.63;
    Molecule m{{{12.0, {0, 0, 0}}, {1.0, {a, a, a}}, {1.0, {a, -a, -a}}, {1.0, {-a, a, -a}}, {1.0, {-a, -a, a}}},
               {Q(1, 2), Q(1, 3), Q(1, 4), Q(1, 5)}};
    for (int i = 2; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j) m.coords.push_back(A(i, 1, j));
    return m;
}

Molecule SulfurHexafluoride() {
    const double d = 1.56;
    Molecule m{{{32.0, {0, 0, 0}},
                {19.0, {d, 0, 0}},
                {19.0, {-d, 0, 0}},
                {19.0, {0, d, 0}},
                {19.0, {0, -d, 0}},
                {19.0, {0, 0, d}},
                {19.0, {0, 0, -d}}},
               {}};
    for (int k = 2; k <= 7; ++k) m.coords.push_back(Q(1, k));
    return m;
}

Molecule Cube() {
    Molecule m;
    for (int k = 0; k < 8; ++k)
        m.atoms.push_back({12.0, {k & 1 ? 0.8 : -0.8, k & 2 ? 0.8 : -0.8, k & 4 ? 0.8 : -0.8}});
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) m.coords.push_back(Q(i + 1, (i | bit) + 1));
    return m;
}

// The twelve images of one general point under the rotations of a tetrahedron, and a centre.
Molecule TetrahedralRotor() {
    Molecule m{{{12.0, {0, 0, 0}}}, {}};
    const V3 p{1.0, 0.3, 0.5};
    for (V3 s : {V3{1, 1, 1}, V3{1, -1, -1}, V3{-1, 1, -1}, V3{-1, -1, 1}}) {
        V3 r{s.x * p.x, s.y * p.y, s.z * p.z};
        for (int k = 0; k < 3; ++k) {
            m.atoms.push_back({1.0, r});
            r = {r.z, r.x, r.y};
        }
    }
    for (int k = 2; k <= 13; ++k) m.coords.push_back(Q(1, k));
    return m;
}

// A pyritohedron: the cyclic images of (0, +-a, +-b) and a centre.
Molecule Pyritohedron() {
    Molecule m{{{56.0, {0, 0, 0}}}, {}};
    for (double sa : {1.0, -1.0})
        for (double sb : {1.0, -1.0}) {
            m.atoms.push_back({32.0, {0, sa * 0.5, sb * 1.2}});
            m.atoms.push_back({32.0, {sb * 1.2, 0, sa * 0.5}});
            m.atoms.push_back({32.0, {sa * 0.5, sb * 1.2, 0}});
        }
    for (int k = 2; k <= 13; ++k) m.coords.push_back(Q(1, k));
    return m;
}

// A spherical top by accident: a square and a pentagon of other atoms above it, balanced by one
// heavy atom below, with equal moments about every axis. The square is the smallest shell and is
// no regular tetrahedron; weighting it double leaves a symmetric top about z without any
// rotation about z (four- and five-fold do not mix), so the search ends in the low groups.
Molecule SquareAndPentagon() {
    const double a = 1.0, b = 1.0, mB = 2.0, mC = 3.0;
    const double h = std::sqrt((2 * a * a + 2.5 * mB * b * b) / (5 * mB + 25 * mB * mB / mC));
    Molecule m;
    for (int k = 0; k < 4; ++k)
        m.atoms.push_back({1.0, {a * std::cos(kPi * k / 2), a * std::sin(kPi * k / 2), 0}});
    for (int k = 0; k < 5; ++k)
        m.atoms.push_back({mB, {b * std::cos(2 * kPi * k / 5), b * std::sin(2 * kPi * k / 5), h}});
    m.atoms.push_back({mC, {0, 0, -5 * mB * h / mC}});
    for (int k = 1; k <= 4; ++k) m.coords.push_back(Q(k, k % 4 + 1));
    return m;
}

// A regular tetrahedron and an octahedron of other atoms turned against it: a spherical top
// without any symmetry, whose smallest shell stays spherical when weighted double.
Molecule TetrahedronInTurnedOctahedron() {
    const double t = 0.9;
    Molecule m{{{1.0, {t, t, t}}, {1.0, {t, -t, -t}}, {1.0, {-t, t, -t}}, {1.0, {-t, -t, t}}}, {}};
    const M3 turn = Rotation({0.3, 0.5, 0.8}, 0.41);
    for (V3 p : {V3{1.7, 0, 0}, V3{-1.7, 0, 0}, V3{0, 1.7, 0}, V3{0, -1.7, 0}, V3{0, 0, 1.7}, V3{0, 0, -1.7}})
        m.atoms.push_back({2.0, Apply(turn, p)});
    for (int k = 2; k <= 4; ++k) m.coords.push_back(Q(1, k));
    return m;
}

// Planar and of C2v symmetry, with its two in-plane moments equal by accident (the hydrogens are
// placed so): the first inertia step calls it a symmetric top about the plane's normal.
Molecule AccidentalTop() {
    const double yC = 0, yO = 1.2, yH = -0.6;
    const double yMean = (12 * yC + 16 * yO + 2 * yH) / 30;
    const double about = 12 * (yC - yMean) * (yC - yMean) + 16 * (yO - yMean) * (yO - yMean) +
                         2 * (yH - yMean) * (yH - yMean);
    const double h = std::sqrt(about / 2);
    const V3 n{0, 0, 1};
    return {{{1.0, {h, yH, 0}}, {1.0, {-h, yH, 0}}, {12.0, {0, yC, 0}}, {16.0, {0, yO, 0}}},
            {Q(3, 4), Q(3, 1), Q(3, 2), A(1, 3, 4), A(2, 3, 4), A(1, 3, 2), G(1, 3, 4, n), G(2, 3, 4, n),
             G(1, 3, 2, {0, 1, 0}), R(1, 3, 2, 4, n)}};
}

// The images of a point under repeated application of op, as atoms of one mass.
void AddOrbit(Molecule& m, double mass, V3 p, const M3& op, int count) {
    for (int k = 0; k < count; ++k) {
        m.atoms.push_back({mass, p});
        p = Apply(op, p);
    }
}

// Ethane-like with the lower half turned by `twist` and of `lowerMass`: D3 when twisted between
// the staggered and eclipsed forms, C3 when the halves also differ.
Molecule TwistedEthane(double twist, double lowerMass) {
    Molecule m{{{12.0, {0, 0, 0.765}}, {12.0, {0, 0, -0.765}}}, {Q(1, 2)}};
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3;
        m.atoms.push_back({1.0, {1.02 * std::cos(t), 1.02 * std::sin(t), 1.16}});
    }
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3 + twist;
        m.atoms.push_back({lowerMass, {1.02 * std::cos(t), 1.02 * std::sin(t), -1.16}});
    }
    for (int k = 3; k <= 5; ++k) m.coords.push_back(Q(1, k));
    for (int k = 6; k <= 8; ++k) m.coords.push_back(Q(2, k));
    return m;
}

// Planar, like boric acid: three-fold with the hydrogens all turned one way.
Molecule BoricAcid() {
    Molecule m{{{10.8, {0, 0, 0}}}, {}};
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3;
        m.atoms.push_back({16.0, {1.36 * std::cos(t), 1.36 * std::sin(t), 0}});
    }
    for (int k = 0; k < 3; ++k) {
        const double t = 2 * kPi * k / 3;
        const V3 o{1.36 * std::cos(t), 1.36 * std::sin(t), 0};
        m.atoms.push_back({1.0, o + V3{0.97 * std::cos(t + 1.99), 0.97 * std::sin(t + 1.99), 0}});
    }
    for (int k = 2; k <= 4; ++k) {
        m.coords.push_back(Q(1, k));
        m.coords.push_back(Q(k, k + 3));
        m.coords.push_back(A(1, k, k + 3));
        m.coords.push_back(G(k + 3, k, 1, {0, 0, 1}));
    }
    return m;
}

Molecule HypochlorousAcid() {
    return {{{16.0, {0, 0, 0}}, {1.0, {0.96, 0, 0}}, {35.5, {-0.4, 1.6, 0}}}, {Q(1, 2), Q(1, 3), A(2, 1, 3)}};
}

// Two halves that the inversion exchanges, nothing else.
Molecule CentreOnly() {
    Molecule m{{{12.0, {0.77, 0, 0}}, {1.0, {1.1, 0.9, 0.3}}, {19.0, {1.2, -0.5, 0.8}}, {35.5, {1.3, -0.4, -0.9}}},
               {}};
    for (int i = 0; i < 4; ++i) m.atoms.push_back({m.atoms[i].mass, -1.0 * m.atoms[i].r});
    m.coords = {Q(1, 5), Q(1, 2), Q(1, 3), Q(1, 4), Q(5, 6), Q(5, 7), Q(5, 8)};
    return m;
}

Molecule ThreeTwoFold() {
    Molecule m{{{12.0, {0, 0, 0}}}, {}};
    for (V3 s : {V3{1, 1, 1}, V3{1, -1, -1}, V3{-1, 1, -1}, V3{-1, -1, 1}})
        m.atoms.push_back({1.0, {s.x * 1.0, s.y * 0.5, s.z * 0.3}});
    for (int k = 2; k <= 5; ++k) m.coords.push_back(Q(1, k));
    return m;
}

Molecule S6Molecule() {
    Molecule m{{{12.0, {0, 0, 0}}}, {}};
    // one such set alone would have two-fold axes across; a second, turned against it, has not
    AddOrbit(m, 1.0, {1.0, 0.3, 0.5}, AboutZ(kPi / 3, -1), 6);
    AddOrbit(m, 19.0, {0.4, 1.1, 0.8}, AboutZ(kPi / 3, -1), 6);
    for (int k = 2; k <= 13; ++k) m.coords.push_back(Q(1, k));
    return m;
}

Molecule SquarePlanar() {
    Molecule m{{{131.3, {0, 0, 0}}}, {}};
    AddOrbit(m, 19.0, {1.95, 0, 0}, AboutZ(kPi / 2, 1), 4);
    for (int k = 2; k <= 5; ++k) m.coords.push_back(Q(1, k));
    for (int k = 2; k <= 5; ++k) m.coords.push_back(A(k, 1, (k - 1) % 4 + 2));
    return m;
}

Molecule TenRing() {
    Molecule m;
    AddOrbit(m, 12.0, {1.9, 0, 0}, AboutZ(kPi / 5, 1), 10);
    for (int k = 1; k <= 10; ++k) m.coords.push_back(Q(k, k % 10 + 1));
    return m;
}

Molecule S10Molecule() {
    Molecule m{{{12.0, {0, 0, 0}}}, {}};
    AddOrbit(m, 1.0, {1.0, 0.3, 0.5}, AboutZ(kPi / 5, -1), 10);
    AddOrbit(m, 19.0, {0.4, 1.1, 0.8}, AboutZ(kPi / 5, -1), 10);
    for (int k = 2; k <= 21; ++k) m.coords.push_back(Q(1, k));
    return m;
}

Molecule SquareAntiprism() {
    Molecule m;
    AddOrbit(m, 32.0, {1.5, 0, 0.7}, AboutZ(kPi / 4, -1), 8);
    for (int k = 1; k <= 8; ++k) m.coords.push_back(Q(k, k % 8 + 1));
    return m;
}

// ---- Running the determination ---------------------------------------------------------------

struct Result {
    std::string group;
    std::vector<std::string> generators;
    int errorCode = 0;
    Array<int> blockSizes{3};
    Array<int> table;
    Array<float> axes{3, 3};
    std::vector<V3> coordinates;
    Array<float> svec;
    int svecCount = 0;
    Array<int> atomList;
};

Array<int> AtomRows(const Molecule& m, Array<float>& svec, int& svecCount) {
    const int n = static_cast<int>(m.coords.size());
    Array<int> rows(n, 12);
    svec.allocate(std::max(n, 1), 3);
    svecCount = 0;
    for (int i = 1; i <= n; ++i) {
        const Coord& c = m.coords[i - 1];
        if (c.kind == 'q') {
            rows(i, 1) = c.atoms[0];
            rows(i, 3) = c.atoms[1];
            continue;
        }
        for (std::size_t k = 0; k < c.atoms.size(); ++k) rows(i, static_cast<int>(k) + 1) = c.atoms[k];
        if (c.kind == 'g' || c.kind == 'r') {
            float x = static_cast<float>(c.direction.x), y = static_cast<float>(c.direction.y),
                  z = static_cast<float>(c.direction.z);
            int index = 0;
            NormalizeVector(x, y, z, svecCount, svec, index);
            rows(i, 6) = index;
        }
    }
    return rows;
}

Result Determine(const Molecule& m) {
    const int nAtoms = static_cast<int>(m.atoms.size());
    const int nCoords = static_cast<int>(m.coords.size());
    SetSizeValues(nAtoms, nCoords);
    Result r;
    r.atomList = AtomRows(m, r.svec, r.svecCount);
    std::vector<testsupport::TestAtom> atoms;
    for (const Atom& a : m.atoms)
        atoms.push_back({static_cast<float>(a.r.x), static_cast<float>(a.r.y), static_cast<float>(a.r.z),
                         static_cast<float>(a.mass)});
    const testsupport::TestMolecule laidOut(atoms);
    Array<float> coords = laidOut.positionRows(), masses = laidOut.mass;
    Array<Label4> names(4);
    for (int k = 1; k <= 4; ++k) names(k) = ToLabel4("");
    DeterminePointGroup(nAtoms, nCoords, coords, r.atomList, masses, r.svec, r.svecCount, r.blockSizes, r.table,
                        r.axes, names, r.errorCode);
    r.group = LabelText(names(1));
    for (int k = 2; k <= 4; ++k) r.generators.push_back(LabelText(names(k)));
    for (int i = 1; i <= nAtoms; ++i) r.coordinates.push_back({coords(i, 1), coords(i, 2), coords(i, 3)});
    return r;
}

// ---- Checks -----------------------------------------------------------------------------------

V3 MassCentre(const Molecule& m) {
    V3 c{0, 0, 0};
    double total = 0;
    for (const Atom& a : m.atoms) {
        c = c + a.mass * a.r;
        total += a.mass;
    }
    return (1.0 / total) * c;
}

// The image atom of every atom under op in the final coordinates, 0 where there is none.
std::vector<int> AtomMap(const Molecule& m, const std::vector<V3>& r, const M3& op) {
    std::vector<int> map(r.size() + 1, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const V3 p = Apply(op, r[i]);
        for (std::size_t j = 0; j < r.size(); ++j)
            if (Norm(p - r[j]) < 0.02 && m.atoms[i].mass == m.atoms[j].mass) map[i + 1] = static_cast<int>(j) + 1;
    }
    return map;
}

// The signed number of the coordinate that op carries coordinate i onto, worked out from the
// atoms and the direction vectors in the final frame; 0 when there is none.
int ExpectedImage(const Molecule& m, const std::vector<int>& map, const M3& op, const M3& frameT, int i) {
    const Coord& c = m.coords[i - 1];
    std::vector<int> image;
    for (int a : c.atoms) image.push_back(map[a]);
    const V3 direction = Apply(op, Apply(frameT, c.direction));
    for (std::size_t j = 0; j < m.coords.size(); ++j) {
        const Coord& d = m.coords[j];
        if (d.kind != c.kind) continue;
        const auto& t = d.atoms;
        bool same = false;
        if (c.kind == 'q') same = (image[0] == t[0] && image[1] == t[1]) || (image[0] == t[1] && image[1] == t[0]);
        else if (c.kind == 'r')
            same = image[1] == t[1] && image[3] == t[3] &&
                   ((image[0] == t[0] && image[2] == t[2]) || (image[0] == t[2] && image[2] == t[0]));
        else
            same = image[1] == t[1] &&
                   ((image[0] == t[0] && image[2] == t[2]) || (image[0] == t[2] && image[2] == t[0]));
        if (!same) continue;
        if (c.kind == 'q' || c.kind == 'a') return static_cast<int>(j) + 1;
        const V3 own = Apply(frameT, d.direction);
        const double cosine = Dot(direction, own) / (Norm(direction) * Norm(own));
        if (cosine > 0.999) return static_cast<int>(j) + 1;
        if (cosine < -0.999) return -(static_cast<int>(j) + 1);
    }
    return 0;
}

// The operations of the generator columns as the group's names tell them (nothing where the
// name does not fix the operation).
std::vector<std::optional<M3>> ColumnOperations(const Result& r) {
    const std::string g = r.group;
    const int order = std::isdigit(static_cast<unsigned char>(g[2])) ? g[2] - '0' : 0;
    auto named = [&](const std::string& name) -> std::optional<M3> {
        if (name == "sigz") return Diag(1, 1, -1);
        if (name == "sigy") return Diag(1, -1, 1);
        if (name == "sigx") return Diag(-1, 1, 1);
        if (name == " c2x") return Diag(1, -1, -1);
        if (name == " c2y") return Diag(-1, 1, -1);
        if (name == " c2z") return Diag(-1, -1, 1);
        if (name == " inv") return Diag(-1, -1, -1);
        if (name == "sigd") return M3{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
        if (name == " c2d") return M3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
        if (name == "  cn" && order > 0) return AboutZ(2 * kPi / order, 1);
        if (name == "  sn" && order > 0 && g[3] == 'd') return AboutZ(kPi / order, -1);
        if (name == "  sn" && order > 0) return AboutZ(2 * kPi / order, -1);
        return std::nullopt;
    };
    std::vector<std::optional<M3>> ops;
    if (r.blockSizes(1) == kGroupKindCubic) {
        ops = {std::nullopt, Diag(-1, -1, 1), Diag(1, -1, -1)};
        for (int k = 1; k <= 2; ++k)
            if (r.generators[k] != "    ") ops.push_back(named(r.generators[k]));
    } else {
        for (const std::string& name : r.generators)
            if (name != "    ") ops.push_back(named(name));
    }
    return ops;
}

void ExpectFrameAndTable(const Molecule& m, const Result& r) {
    const int nAtoms = static_cast<int>(m.atoms.size());
    // The frame is a rotation and carries the final coordinates back to the centred input.
    M3 frame{}, frameT{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            frame[a][b] = r.axes(a + 1, b + 1);
            frameT[b][a] = frame[a][b];
        }
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += frame[k][a] * frame[k][b];
            EXPECT_NEAR(s, a == b ? 1.0 : 0.0, 1e-4) << "frame columns " << a << ", " << b;
        }
    const V3 centre = MassCentre(m);
    for (int i = 0; i < nAtoms; ++i) {
        const V3 back = Apply(frame, r.coordinates[i]);
        EXPECT_LT(Norm(back - (m.atoms[i].r - centre)), 2e-3) << "atom " << i + 1;
    }
    // Direction vectors follow the frame.
    for (int i = 1; i <= static_cast<int>(m.coords.size()); ++i) {
        const int index = r.atomList(i, 6);
        if (index == 0) continue;
        const V3 expected = Apply(frameT, (1.0 / Norm(m.coords[i - 1].direction)) * m.coords[i - 1].direction);
        const double s = index > 0 ? 1 : -1;
        const V3 got{s * r.svec(std::abs(index), 1), s * r.svec(std::abs(index), 2),
                     s * r.svec(std::abs(index), 3)};
        EXPECT_LT(Norm(got - expected), 1e-3) << "direction of coordinate " << i;
    }

    // Every named generator is a symmetry of the final coordinates, and its column of the
    // generator table is what it does to the internal coordinates.
    const auto ops = ColumnOperations(r);
    ASSERT_EQ(r.table.extent(2), r.blockSizes(2));
    for (std::size_t g = 0; g < ops.size(); ++g) {
        if (!ops[g]) continue;
        const std::vector<int> map = AtomMap(m, r.coordinates, *ops[g]);
        for (int i = 1; i <= nAtoms; ++i) EXPECT_NE(map[i], 0) << "generator " << g + 1 << " loses atom " << i;
        for (int i = 1; i <= static_cast<int>(m.coords.size()); ++i) {
            if (r.table(i, static_cast<int>(g) + 1) == kNoSingleImage) continue;
            EXPECT_EQ(r.table(i, static_cast<int>(g) + 1), ExpectedImage(m, map, *ops[g], frameT, i))
                << "generator " << g + 1 << ", coordinate " << i;
        }
    }
    // Every column is a signed permutation of the coordinates.
    for (int g = 1; g <= r.table.extent(2); ++g) {
        std::vector<int> seen(m.coords.size() + 1, 0);
        for (int i = 1; i <= r.table.extent(1); ++i) {
            const int v = r.table(i, g);
            if (v == kNoSingleImage) continue;
            ASSERT_GE(std::abs(v), 1);
            ++seen[std::abs(v)];
        }
        for (std::size_t j = 1; j < seen.size(); ++j) EXPECT_LE(seen[j], 1) << "column " << g;
    }
}

// The fall-back messages go to the error channel: each test writes them into a folder of its own.
class PointGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.enter();
        ASSERT_TRUE(errorChannel().open("Errors.txt", "Unknown"));
    }
    void TearDown() override { errorChannel().close(); }
    std::string Messages() const { return errorChannel().written(); }

    testsupport::ScratchFolder folder_;
};

const std::string kDegeneration = "   ACCIDENTAL DEGENERATION OF THE MOMENTA INERTIA TENSOR\r\n";
const std::string kMiddle =
    kDegeneration +
    "   FAILS DETERMINE MIDDLE-TYPE SYMMETRY GROUP,\r\n   WILL TRY TO FIND LOW SYMMETRY SUBGROUP\r\n";
const std::string kHigh =
    kDegeneration +
    "   FAILS DETERMINE HIGH-TYPE SYMMETRY GROUP,\r\n   WILL TRY TO FIND MIDDLE SYMMETRY SUBGROUP\r\n";

struct Case {
    const char* label;
    std::function<Molecule()> molecule;
    const char* group;
    std::vector<std::string> generators;
    int kind;
    int errorCode;
    std::string messages;
};

std::vector<Case> Cases() {
    const M3 tilt = Rotation({0.2, -0.7, 0.4}, 0.9);
    // clang-format off
    return {
        {"water", Water, " C2v", {"sigy", "sigx", "    "}, 1, 0, ""},
        {"water along x", WaterAlongX, " C2v", {"sigx", "sigy", "    "}, 1, 0, ""},
        {"ammonia", Ammonia, " C3v", {"  cn", "sigy", "    "}, 2, 0, ""},
        {"ammonia tilted", [=] { return Turned(Ammonia(), tilt, {0.3, -0.2, 1.0}); }, " C3v", {"  cn", "sigy", "    "}, 2, 0, ""},
        {"benzene", Benzene, " D6h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"benzene tilted", [=] { return Turned(Benzene(), tilt); }, " D6h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"ethane staggered", [] { return Ethane(true); }, " D3d", {"  sn", " c2x", " inv"}, 2, 0, ""},
        {"ethane eclipsed", [] { return Ethane(false); }, " D3h", {"  cn", " c2x", "sigz"}, 2, 0, ""},
        {"allene", Allene, " D2d", {"  sn", " c2x", "    "}, 2, 0, ""},
        {"S4", S4Molecule, " S4 ", {"  sn", "    ", "    "}, 2, 0, ""},
        {"ethylene", Ethylene, " D2h", {"sigz", "sigy", "sigx"}, 1, 0, ""},
        {"ethylene tilted", [=] { return Turned(Ethylene(), tilt); }, " D2h", {"sigz", "sigy", "sigx"}, 1, 0, ""},
        {"peroxide-like", PeroxideLike, "  C2", {" c2z", "    ", "    "}, 1, 0, ""},
        {"trans planar", TransPlanar, " C2h", {"sigz", " c2z", "    "}, 1, 0, ""},
        {"carbon dioxide", [] { return CarbonDioxide(false); }, " D0h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"carbon dioxide with bends", [] { return CarbonDioxide(true); }, " D0h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"hydrogen cyanide", [] { return HydrogenCyanide(0); }, " C0v", {"  cn", "sigy", "    "}, 2, 0, ""},
        {"hydrogen cyanide with bends", [] { return HydrogenCyanide(2); }, " C0v", {"  cn", "sigy", "    "}, 2, 0, ""},
        {"methane", Methane, "  Td", {"   t", "sigd", "    "}, 3, 0, ""},
        {"methane tilted", [=] { return Turned(Methane(), tilt); }, "  Td", {"   t", "sigd", "    "}, 3, 0, ""},
        {"sulfur hexafluoride", SulfurHexafluoride, "  Oh", {"   t", " c2d", " inv"}, 3, 0, ""},
        {"cube", [=] { return Turned(Cube(), tilt); }, "  Oh", {"   t", " c2d", " inv"}, 3, 0, ""},
        {"tetrahedral rotor", TetrahedralRotor, "   T", {"   t", "    ", "    "}, 3, 0, ""},
        {"pyritohedron", Pyritohedron, "  Th", {"   t", " inv", "    "}, 3, 0, ""},
        {"twisted ethane", [] { return TwistedEthane(0.4, 1.0); }, " D3 ", {"  cn", " c2x", "    "}, 2, 0, ""},
        {"twisted, halves unlike", [] { return TwistedEthane(0.4, 19.0); }, " C3 ", {"  cn", "    ", "    "}, 2, 0, ""},
        {"boric acid", BoricAcid, " C3h", {"  cn", "sigz", "    "}, 2, 0, ""},
        {"hypochlorous acid", HypochlorousAcid, "  Cs", {"sigz", "    ", "    "}, 1, 0, ""},
        {"inversion only", CentreOnly, "  Ci", {" inv", "    ", "    "}, 1, 0, ""},
        {"three two-fold axes", ThreeTwoFold, "  D2", {" c2x", " c2y", "    "}, 1, 0, ""},
        {"S6", S6Molecule, " S6 ", {"  sn", " inv", "    "}, 2, 0, ""},
        {"square planar", SquarePlanar, " D4h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"square antiprism", SquareAntiprism, " D4d", {"  sn", " c2x", "    "}, 2, 0, ""},
        // a ten-fold axis is taken for a linear molecule; a tenfold improper one has no digit
        {"ten-membered ring", TenRing, " D0h", {"  cn", " c2x", " inv"}, 2, 0, ""},
        {"S10", S10Molecule, " S* ", {"  sn", " inv", "    "}, 2, 0, ""},
        {"accidental top", [=] { return Turned(AccidentalTop(), tilt, {1, 2, 3}); }, " C2v", {"sigy", "sigx", "    "}, 1, 1010, ""},
        {"square and pentagon", SquareAndPentagon, "  Cs", {"sigz", "    ", "    "}, 1, 111, kMiddle},
    };
    // clang-format on
}

TEST_F(PointGroupTest, NamesFrameAndGeneratorTableOfEachMolecule) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.label);
        errorChannel().close();
        ASSERT_TRUE(errorChannel().open("Errors.txt", "Unknown"));
        const Molecule m = c.molecule();
        const Result r = Determine(m);
        EXPECT_EQ(r.group, c.group);
        EXPECT_EQ(r.generators, c.generators);
        EXPECT_EQ(r.errorCode, c.errorCode);
        EXPECT_EQ(r.blockSizes(1), c.kind);
        EXPECT_EQ(r.blockSizes(3), static_cast<int>(m.coords.size()));
        EXPECT_EQ(Messages(), c.messages);
        ExpectFrameAndTable(m, r);
    }
}

TEST_F(PointGroupTest, WaterTablesFollowTheOrderOfItsGenerators) {
    const Result up = Determine(Water());
    ASSERT_EQ(up.table.extent(2), 2);
    EXPECT_EQ((std::vector<int>{up.table(1, 1), up.table(2, 1), up.table(3, 1)}), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ((std::vector<int>{up.table(1, 2), up.table(2, 2), up.table(3, 2)}), (std::vector<int>{1, 2, 3}));
    const Result along = Determine(WaterAlongX());
    EXPECT_EQ((std::vector<int>{along.table(1, 1), along.table(2, 1), along.table(3, 1)}),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{along.table(1, 2), along.table(2, 2), along.table(3, 2)}),
              (std::vector<int>{2, 1, 3}));
    // The axis along x is turned onto z: the oxygen lies on the z axis afterwards.
    EXPECT_NEAR(along.coordinates[0].x, 0, 1e-5);
    EXPECT_NEAR(along.coordinates[0].y, 0, 1e-5);
}

TEST_F(PointGroupTest, MoleculeWithoutSymmetryHasNoGenerators) {
    Array<float> before(3, 3);
    const Result r = Determine(NoSymmetry());
    EXPECT_EQ(r.group, "  C1");
    EXPECT_EQ(r.errorCode, kPointGroupNoSymmetry);
    EXPECT_EQ(r.blockSizes(1), 1);
    EXPECT_EQ(r.blockSizes(2), 0);
    EXPECT_EQ(r.blockSizes(3), 4);
    // Coordinates and generator names are not handed back.
    EXPECT_EQ(r.generators, (std::vector<std::string>{"    ", "    ", "    "}));
    EXPECT_FLOAT_EQ(static_cast<float>(r.coordinates[1].x), 0.6f);
}

TEST_F(PointGroupTest, LinearMoleculesWithDirectionVectors) {
    // Two bends: generator 1 gives no single image of a coordinate with a direction.
    const Result co2 = Determine(CarbonDioxide(true));
    EXPECT_EQ(co2.errorCode, 0);
    EXPECT_EQ(co2.table(1, 1), 2);  // the improper axis exchanges the two oxygens
    EXPECT_EQ(co2.table(3, 1), kNoSingleImage);
    EXPECT_EQ(co2.table(4, 1), kNoSingleImage);
    // The first bend direction was turned onto x.
    EXPECT_NEAR(co2.svec(1, 1), 1.0, 1e-5);
    // Under the two-fold axis along x the first bend stays, the second turns over.
    EXPECT_EQ(co2.table(3, 2), 3);
    EXPECT_EQ(co2.table(4, 2), -4);
    EXPECT_EQ(co2.table(3, 3), -3);

    // One direction vector: the group is named, and no table is built.
    const Result one = Determine(HydrogenCyanide(1));
    EXPECT_EQ(one.group, " C0v");
    EXPECT_EQ(one.errorCode, kPointGroupLinearVectors);
    EXPECT_EQ(one.table.size(), 0);
}

TEST_F(PointGroupTest, LinearMoleculeWithDirectionAlongItsAxisIsNamedWithoutTurn) {
    // The first direction has no part across the axis to turn to: the frame stays as the inertia
    // step left it, a rotation.
    Molecule m = HydrogenCyanide(0);
    m.coords.push_back(G(1, 2, 3, {0, 0, 1}));
    m.coords.push_back(G(1, 2, 3, {1, 0, 0}));
    const Result r = Determine(m);
    EXPECT_EQ(r.group, " C0v");
    EXPECT_EQ(r.errorCode, 0);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) EXPECT_NEAR(r.axes(a, b), a == b ? 1.0 : 0.0, 1e-6);
    ExpectFrameAndTable(m, r);
}

TEST_F(PointGroupTest, ModelNotClosedUnderItsGroupEndsWithCode4) {
    Molecule m = Water();
    m.coords = {Q(1, 2), A(2, 1, 3)};
    const Result r = Determine(m);
    EXPECT_EQ(r.group, " C2v");
    EXPECT_EQ(r.errorCode, kGeneratorNotClosed);
}

TEST_F(PointGroupTest, DirectionImageWithoutRoomEndsWithCode3) {
    // A bend whose mirror image direction is no stored vector, with the table of vectors full.
    Molecule m = Water();
    m.coords = {G(2, 1, 3, {0, 0.6, 0.8})};
    const Result r = Determine(m);
    EXPECT_EQ(r.errorCode, kGeneratorVectorsFull);
    EXPECT_EQ(r.svecCount, 1);
    // With room for it the new direction is appended; no coordinate has it, so code 4.
    m.coords.push_back(Q(1, 2));
    m.coords.push_back(Q(1, 3));
    const Result roomy = Determine(m);
    EXPECT_EQ(roomy.errorCode, kGeneratorNotClosed);
    EXPECT_EQ(roomy.svecCount, 2);
}

TEST_F(PointGroupTest, DecisionLoopEndsWhenDoublingNeverDecides) {
    // Every cubic search fails and every axial one finds no axis: after two doubling passes the
    // low search decides, with the messages of each fall-back once.
    const Molecule m = TetrahedronInTurnedOctahedron();
    const Result r = Determine(m);
    EXPECT_EQ(r.group, "  C1");
    EXPECT_EQ(r.errorCode, kPointGroupNoGenerators);
    EXPECT_EQ(Messages(), kHigh + kHigh + kMiddle);
}

// A two-plane coordinate of an ethylene-like frame, with the planes' normals along z: the mirror
// x to -x exchanges the planes (matched with the halves of its image exchanged), the mirror z to
// -z turns the normals over (matched with the opposite sign).
TEST(GeneratorTableTest, TwoPlaneCoordinateUnderExchangeAndReversal) {
    SetSizeValues(6, 2);
    const int nAtoms = 6;  // C1 C2 H3 H4 H5 H6
    Array<int> atomImages(kOperationSlots * nAtoms);
    const int sigx[6] = {2, 1, 5, 6, 3, 4}, sigz[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 1; i <= nAtoms; ++i) {
        atomImages(i) = sigx[i - 1];
        atomImages(nAtoms + i) = sigz[i - 1];
    }
    Array<float> operationMatrices(kOperationSlots, 3, 3);
    const float dx[3] = {-1, 1, 1}, dz[3] = {1, 1, -1};
    for (int k = 1; k <= 3; ++k) {
        operationMatrices(1, k, k) = dx[k - 1];
        operationMatrices(2, k, k) = dz[k - 1];
    }
    Array<float> svec(2, 3);
    svec(1, 3) = 1.0f;
    int svecCount = 1;
    Array<int> atomList(2, 12);
    atomList(1, 1) = 1;
    atomList(1, 3) = 2;
    const int hi[12] = {3, 1, 4, ProjectionCode(1.0f, 1), ProjectionCode(-1.0f, 1), 1,
                        5, 2, 6, ProjectionCode(1.0f, 1), ProjectionCode(-1.0f, 1), 1};
    for (int c = 1; c <= 12; ++c) atomList(2, c) = hi[c - 1];
    Array<int> table;
    int errorCode = 0;
    BuildGeneratorTable(2, 2, 0, atomImages, operationMatrices, atomList, svec, nAtoms, svecCount, table,
                        errorCode);
    EXPECT_EQ(errorCode, 0);
    EXPECT_EQ(table(1, 1), 1);
    EXPECT_EQ(table(2, 1), 2);
    EXPECT_EQ(table(1, 2), 1);
    EXPECT_EQ(table(2, 2), -2);
    EXPECT_EQ(svecCount, 1);
}

TEST(Char4Test, CharactersOfAWordInMemoryOrder) {
    const std::int32_t word = Word4(" D h");
    EXPECT_EQ(LabelText(Char4(word)), " D h");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&word);
    EXPECT_EQ(bytes[0], ' ');
    EXPECT_EQ(bytes[1], 'D');
    EXPECT_EQ(LabelText(Char4(Word4("Td"))), "Td  ");
}

}  // namespace
}  // namespace orbanex
