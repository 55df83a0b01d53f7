#pragma once
// Molecules whose moments of inertia lie equal or close although their groups differ: cubic
// molecules stretched a little along one axis, an elongated octahedral complex, close-packed
// clusters; and the small molecules that show how a near image or a torsion is judged. Each comes
// with every operation of its point group, built here from the geometry's own generators.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/symmetry/BuiltMolecules.h"

namespace orbanex_test {

// Every product of the generators: the whole group, the identity first.
inline std::vector<Mat> GroupOf(const std::vector<Mat>& generators) {
    std::vector<Mat> group{Diagonal(1, 1, 1)};
    auto known = [&group](const Mat& m) {
        return std::any_of(group.begin(), group.end(), [&m](const Mat& g) {
            double d = 0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) d += std::fabs(g[a][b] - m[a][b]);
            return d < 1e-9;
        });
    };
    for (std::size_t k = 0; k < group.size(); ++k)
        for (const Mat& g : generators) {
            const Mat product = Multiply(g, group[k]);
            if (!known(product)) group.push_back(product);
        }
    return group;
}

// The reflection in the plane normal to n.
inline Mat Mirror(const Vec& n) {
    const Vec u = Unit(n);
    Mat m = Diagonal(1, 1, 1);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) m[a][b] -= 2 * u[a] * u[b];
    return m;
}

// Turn by a full turn / n about z, then, when improper, the reflection z to -z.
inline Mat AboutZ(int n, bool improper = false) {
    const Mat turn = Rotation({0, 0, 1}, 2 * kPi / n);
    return improper ? Multiply(Diagonal(1, 1, -1), turn) : turn;
}

// A molecule with its expected group name as the report writes it.
struct NamedMolecule {
    std::string label, group;
    BuiltMolecule molecule;
};

constexpr double kMassHe = 4.0026, kMassF = 18.9984, kMassO = 15.9949, kMassP = 30.9738, kMassCr = 51.9405,
                 kMassCu = 62.9296, kMassFe = 55.9349;

// Every coordinate times (1, 1, 1 + stretch): the group keeps the operations that keep z.
inline void StretchAlongZ(BuiltMolecule& m, double stretch) {
    for (Vec& r : m.Coords) r[2] *= 1 + stretch;
}

// The bonds no longer than `longest`, and every valence angle of them.
inline void BondsAndAngles(BuiltMolecule& m, double longest) {
    testsupport::AddBondsWithin(m, longest);
    testsupport::AddAllAlphas(m, true);
}

// Every coordinate of the molecule moved by up to `noise` at random (seeded).
inline void Shaken(BuiltMolecule& m, double noise, unsigned seed) {
    std::mt19937 rng(seed);
    for (Vec& p : m.Coords)
        for (double& c : p) c += noise * (2.0 * rng() / 4294967296.0 - 1);
}

// Cubane: carbons on the corners of a cube (C-C 1.56), each hydrogen along its body diagonal
// (C-H 1.09); stretched along z it is D4h.
inline BuiltMolecule Cubane(double stretch) {
    BuiltMolecule m;
    const double a = 0.78, h = a + 1.09 / std::sqrt(3.0);
    for (double s : {a, h})
        for (int k = 0; k < 8; ++k)
            m.atom(s == a ? "C" : "H", s == a ? kMassC : kMassH, {k & 1 ? s : -s, k & 2 ? s : -s, k & 4 ? s : -s});
    StretchAlongZ(m, stretch);
    BondsAndAngles(m, 1.7);
    m.operations = GroupOf({AboutZ(4), Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    return m;
}

// Adamantane: methine carbons on a tetrahedron, methylene carbons on the axes between them (C-C
// 1.54), hydrogens at 1.09, H-C-H 109.47 degrees; stretched along z (an S4 axis) it is D2d.
inline BuiltMolecule Adamantane(double stretch) {
    BuiltMolecule m;
    const double p = 1.54 / std::sqrt(3.0), q = 2 * p, ch = 1.09, half = std::acos(-1.0 / 3) / 2;
    const Vec corners[4] = {{p, p, p}, {p, -p, -p}, {-p, p, -p}, {-p, -p, p}};
    for (const Vec& c : corners) m.atom("C", kMassC, c);
    for (int axis = 0; axis < 3; ++axis)
        for (double side : {q, -q}) {
            Vec c{0, 0, 0};
            c[axis] = side;
            m.atom("C", kMassC, c);
        }
    for (const Vec& c : corners) m.atom("H", kMassH, c + ch * Unit(c));
    for (int methylene = 5; methylene <= 10; ++methylene) {
        // The two hydrogens in the plane square to that of the carbon's two bonds, bisected by it.
        const Vec c = m.Coords[methylene - 1];
        Vec bonds[2];
        int n = 0;
        for (const Vec& k : corners)
            if (std::fabs(Length(k - c) - 1.54) < 1e-6) bonds[n++] = Unit(k - c);
        const Vec out = -1 * Unit(bonds[0] + bonds[1]), across = Unit(Cross(bonds[0], bonds[1]));
        for (double sign : {1.0, -1.0})
            m.atom("H", kMassH, c + ch * (std::cos(half) * out + sign * std::sin(half) * across));
    }
    StretchAlongZ(m, stretch);
    BondsAndAngles(m, 1.6);
    m.operations = GroupOf({AboutZ(4, true), Diagonal(1, -1, -1)});
    return m;
}

// Chromium hexacarbonyl (Cr-C 1.92, C-O 1.14) with its axial bonds drawn out by `stretch` along z:
// D4h.
inline BuiltMolecule ElongatedHexacarbonyl(double stretch) {
    BuiltMolecule m;
    m.atom("Cr", kMassCr, {0, 0, 0});
    for (const auto& [symbol, mass, r] : {std::tuple{"C", kMassC, 1.92}, std::tuple{"O", kMassO, 3.06}})
        for (int axis = 0; axis < 3; ++axis)
            for (double side : {r, -r}) {
                Vec p{0, 0, 0};
                p[axis] = side;
                m.atom(symbol, mass, p);
            }
    StretchAlongZ(m, stretch);
    BondsAndAngles(m, 2.0);
    m.operations = GroupOf({AboutZ(4), Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    return m;
}

// A copper atom within a cuboctahedron of twelve (Cu-Cu 2.55): stretched along z, D4h.
inline BuiltMolecule CopperCuboctahedron(double stretch) {
    BuiltMolecule m;
    m.atom("Cu", kMassCu, {0, 0, 0});
    const double d = 2.55 / std::sqrt(2.0);
    for (int axis = 0; axis < 3; ++axis)
        for (double s : {d, -d})
            for (double t : {d, -d}) {
                Vec p{0, 0, 0};
                p[(axis + 1) % 3] = s;
                p[(axis + 2) % 3] = t;
                m.atom("Cu", kMassCu, p);
            }
    StretchAlongZ(m, stretch);
    BondsAndAngles(m, 2.7);
    m.operations = GroupOf({AboutZ(4), Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    return m;
}

// Thirteen atoms cut from a hexagonal close packing: one, its six neighbours in its layer and
// three above and three below it, eclipsed (D3h); all nearest neighbours 2.2 apart, so that all
// three moments are equal. Every coordinate moved by up to `noise` at random (seeded).
inline BuiltMolecule HexagonalCluster(const char* symbol, double mass, double noise = 0, unsigned seed = 1) {
    BuiltMolecule m;
    const double d = 2.2;
    m.atom(symbol, mass, {0, 0, 0});
    for (int k = 0; k < 6; ++k) m.atom(symbol, mass, {d * std::cos(k * kPi / 3), d * std::sin(k * kPi / 3), 0});
    const double r = d / std::sqrt(3.0), h = d * std::sqrt(2.0 / 3);
    for (double z : {h, -h})
        for (int k = 0; k < 3; ++k)
            m.atom(symbol, mass,
                   {r * std::cos(kPi / 6 + 2 * k * kPi / 3), r * std::sin(kPi / 6 + 2 * k * kPi / 3), z});
    Shaken(m, noise, seed);
    BondsAndAngles(m, 2.3);
    // The two-fold axes run between the atoms of the hexagon, through those above and below.
    m.operations = GroupOf({AboutZ(3), Rotation({std::sqrt(3.0), 1, 0}, kPi), Diagonal(1, 1, -1)});
    return m;
}

// Phosphorus pentafluoride (P-F 1.58 axial, 1.53 equatorial), D3h; stretched along x, across its
// axis, only C2v stays.
inline BuiltMolecule PhosphorusPentafluoride(double stretchAcross) {
    BuiltMolecule m;
    m.atom("P", kMassP, {0, 0, 0});
    m.atom("F", kMassF, {0, 0, 1.58});
    m.atom("F", kMassF, {0, 0, -1.58});
    for (int k = 0; k < 3; ++k)
        m.atom("F", kMassF, {1.53 * std::cos(2 * k * kPi / 3), 1.53 * std::sin(2 * k * kPi / 3), 0});
    for (Vec& r : m.Coords) r[0] *= 1 + stretchAcross;
    BondsAndAngles(m, 1.7);
    m.operations = stretchAcross == 0 ? GroupOf({AboutZ(3), Diagonal(1, -1, -1), Diagonal(1, 1, -1)})
                                      : GroupOf({Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    return m;
}

// Staggered ethane (C-C 1.535, C-H 1.094, H-C-C 111.2 degrees), D3d; stretched along x, across the
// C-C bond, C2h stays.
inline BuiltMolecule StaggeredEthane(double stretchAcross) {
    BuiltMolecule m;
    m.atom("C", kMassC, {0, 0, 0.7675});
    m.atom("C", kMassC, {0, 0, -0.7675});
    const double a = Radians(180 - 111.2);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 3; ++k) {
            const double phi = 2 * k * kPi / 3 + (c == 0 ? 0 : kPi / 3), side = c == 0 ? 1 : -1;
            m.atom("H", kMassH,
                   {1.094 * std::sin(a) * std::cos(phi), 1.094 * std::sin(a) * std::sin(phi),
                    side * (0.7675 + 1.094 * std::cos(a))});
        }
    for (Vec& r : m.Coords) r[0] *= 1 + stretchAcross;
    BondsAndAngles(m, 1.6);
    m.operations = stretchAcross == 0 ? GroupOf({AboutZ(6, true), Diagonal(-1, 1, -1)})
                                      : GroupOf({Diagonal(-1, 1, -1), Diagonal(1, -1, 1)});
    return m;
}

// Eclipsed ferrocene (D5h): rings 3.32 apart (C-C 1.43, C-H 1.08 in the ring plane). Bonds, all
// valence angles, and for every hydrogen its bends against both ring neighbours out of the ring
// plane, towards the carbon that eclipses its own. Atoms: Fe, the carbons of the upper ring (2 to
// 6) and of the lower (7 to 11), then their hydrogens (12 to 16, 17 to 21).
inline BuiltMolecule Ferrocene() {
    BuiltMolecule m;
    m.atom("Fe", kMassFe, {0, 0, 0});
    const double r = 1.43 / (2 * std::sin(kPi / 5));
    for (double z : {1.66, -1.66})
        for (int k = 0; k < 5; ++k)
            m.atom("C", kMassC, {r * std::cos(2 * k * kPi / 5), r * std::sin(2 * k * kPi / 5), z});
    for (double z : {1.66, -1.66})
        for (int k = 0; k < 5; ++k)
            m.atom("H", kMassH,
                   {(r + 1.08) * std::cos(2 * k * kPi / 5), (r + 1.08) * std::sin(2 * k * kPi / 5), z});
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 5; ++k) {
            const int c = 2 + 5 * ring + k;
            m.Bonds.push_back({c, 2 + 5 * ring + (k + 1) % 5});
            m.Bonds.push_back({c, c + 10});
        }
    testsupport::AddAllAlphas(m, true);
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 5; ++k) {
            const int c = 2 + 5 * ring + k, partner = 2 + 5 * (1 - ring) + k;
            for (int side : {1, 4}) m.Gammas.push_back({c + 10, c, 2 + 5 * ring + (k + side) % 5, 0, c, partner});
        }
    m.operations = GroupOf({AboutZ(5), Diagonal(1, -1, -1), Diagonal(1, 1, -1)});
    return m;
}

// Tetrahedrane (C-C 1.48, C-H 1.06 outwards), Td, with one torsion per carbon-carbon bond: about
// the bond b-c, between the two three-membered rings that share it (a-b-c and b-c-d).
inline BuiltMolecule Tetrahedrane() {
    BuiltMolecule m;
    const double a = 1.48 / (2 * std::sqrt(2.0));
    const Vec corners[4] = {{a, a, a}, {a, -a, -a}, {-a, a, -a}, {-a, -a, a}};
    for (const Vec& c : corners) m.atom("C", kMassC, c);
    for (const Vec& c : corners) m.atom("H", kMassH, c + 1.06 * Unit(c));
    BondsAndAngles(m, 1.6);
    for (int b = 1; b <= 4; ++b)
        for (int c = b + 1; c <= 4; ++c) {
            int others[2], n = 0;
            for (int k = 1; k <= 4; ++k)
                if (k != b && k != c) others[n++] = k;
            m.torsion(others[0], b, c, others[1]);
        }
    m.operations = GroupOf({Rotation({1, 1, 1}, 2 * kPi / 3), Rotation({0, 0, 1}, kPi), Mirror({1, -1, 0})});
    return m;
}

// A flat ring of ten carbons whose hydrogens all lean 20 degrees the same way round (C10h), with
// the torsions about every ring bond: ring atoms on both sides, and hydrogen against hydrogen.
inline BuiltMolecule Pinwheel(double noise = 0, unsigned seed = 1) {
    BuiltMolecule m = RingWithLeaningHydrogens(10, 20, 0, 0, 10, 2);
    for (int k = 0; k < 10; ++k) {
        auto ring = [k](int j) { return (k + j + 10) % 10 + 1; };
        m.torsion(ring(-1), ring(0), ring(1), ring(2));
        m.torsion(ring(0) + 10, ring(0), ring(1), ring(1) + 10);
    }
    Shaken(m, noise, seed);
    return m;
}

}  // namespace orbanex_test
