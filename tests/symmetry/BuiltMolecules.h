#pragma once
// Molecules built here from standard bond lengths and angles, with their internal coordinates as
// a chemist defines them in Molvista (bonds, valence angles, in-plane bends as gammas, torsions
// as his), and the operations of their point groups in the frame they are built in. The model
// folder is written by the model folder writer, coordinates with four decimals.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modelfolder/BMatrix.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/ModelBuilding.h"
#include "tests/symmetry/Vectors.h"

namespace orbanex_test {

// The model (coordinates in double precision) and the operations of its point group.
struct BuiltMolecule : modelfolder::Model<double> {
    // Every operation of the point group, about the mass centre, in the frame built in.
    std::vector<Mat> operations;

    int atom(const std::string& symbol, double mass, const Vec& r) {
        testsupport::AddAtom(*this, r[0], r[1], r[2], symbol, mass);
        return nAtoms;
    }
    // The in-plane bend of the bond centre-end: atom `neighbour` about `centre`, bent towards `end`.
    void inPlaneBend(int neighbour, int centre, int end) {
        Gammas.push_back({neighbour, centre, end, 0, centre, end});
    }
    // The torsion about the bond b-c: plane (a, b, c) turning about b->c, plane (d, c, b) about c->b.
    void torsion(int a, int b, int c, int d) { His.push_back({a, b, c, 0, b, c, d, c, b, 0, c, b}); }

    Vec massCentre() const {
        Vec c{0, 0, 0};
        double total = 0;
        for (std::size_t i = 0; i < Coords.size(); ++i) {
            c = c + Masses[i] * Coords[i];
            total += Masses[i];
        }
        return (1.0 / total) * c;
    }

    // The model as Molvista keeps it: the positions moved by `displaced` (atom number, shift),
    // turned by `turn` about the origin and shifted, in single precision.
    modelfolder::Model<float> model(const Mat& turn, const Vec& shift,
                                    const std::vector<std::pair<int, Vec>>& displaced = {}) const {
        std::vector<Vec> r = Coords;
        for (const auto& [atom, by] : displaced) r[atom - 1] = r[atom - 1] + by;
        modelfolder::Model<float> m;
        modelfolder::ResetModel(m);
        for (std::size_t i = 0; i < r.size(); ++i) {
            const Vec p = Apply(turn, r[i]) + shift;
            m.Coords.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
            m.Masses.push_back(Masses[i]);
            m.Symbols.push_back(Symbols[i]);
        }
        m.Bonds = Bonds;
        m.Alphas = Alphas;
        m.Gammas = Gammas;
        m.Ros = Ros;
        m.His = His;
        modelfolder::CountsFromLists(m);
        return m;
    }
};

// The model folder as the writer makes it.
inline void WriteBuiltModel(modelfolder::Model<float> model, const std::filesystem::path& folder) {
    for (const auto& [name, text] : modelfolder::FormatModelFolder(model))
        std::ofstream(folder / name, std::ios::binary) << text;
}

// Point in the plane of a ring: from `centre`, `length` along the direction of `towards` turned by
// `angle` degrees about z.
inline Vec Arm(const Vec& centre, const Vec& towards, double angle, double length) {
    return centre + length * Apply(Rotation({0, 0, 1}, Radians(angle)), Unit(towards - centre));
}

constexpr double kMassH = 1.00783, kMassC = 12.0, kMassN = 14.00307;

// Pyridine (C2v) in the xy-plane, its two-fold axis along y, nitrogen up; microwave structure
// (r(N-C2) 1.3376, r(C2-C3) 1.3938, N 116.94, C2 123.76, C3 118.51 degrees; C-H 1.0865, 1.0826,
// 1.0818 at N-C2-H 116.01, C2-C3-H 120.12). Atoms N1, C2 .. C6, then H2 .. H6. Bonds, all alphas,
// and for every C-H the in-plane bends against both ring neighbours.
inline BuiltMolecule Pyridine() {
    BuiltMolecule m;
    const Vec n1{0, 1.4, 0};
    const double half = Radians(116.94 / 2);
    const Vec c2 = n1 + 1.3376 * Vec{std::sin(half), -std::cos(half), 0};
    const Vec c3 = Arm(c2, n1, 123.76, 1.3938);
    // C4 on the axis, where the ring bond from C3 meets it.
    const Vec toC4 = Apply(Rotation({0, 0, 1}, Radians(118.51)), Unit(c2 - c3));
    const Vec c4 = c3 + (-c3[0] / toC4[0]) * toC4;
    auto mirror = [](const Vec& v) { return Vec{-v[0], v[1], v[2]}; };
    const Vec h2 = Arm(c2, n1, -116.01, 1.0865), h3 = Arm(c3, c2, -120.12, 1.0826);
    const Vec h4 = c4 + Vec{0, -1.0818, 0};
    m.atom("N", kMassN, n1);
    m.atom("C", kMassC, c2);
    m.atom("C", kMassC, c3);
    m.atom("C", kMassC, c4);
    m.atom("C", kMassC, mirror(c3));
    m.atom("C", kMassC, mirror(c2));
    m.atom("H", kMassH, h2);
    m.atom("H", kMassH, h3);
    m.atom("H", kMassH, h4);
    m.atom("H", kMassH, mirror(h3));
    m.atom("H", kMassH, mirror(h2));
    for (int k = 1; k <= 6; ++k) m.Bonds.push_back({k, k % 6 + 1});
    for (int c = 2; c <= 6; ++c) m.Bonds.push_back({c, c + 5});
    testsupport::AddAllAlphas(m);
    for (int c = 2; c <= 6; ++c) {
        m.inPlaneBend(c - 1, c, c + 5);
        m.inPlaneBend(c % 6 + 1, c, c + 5);
    }
    m.operations = {Diagonal(1, 1, 1), Diagonal(-1, 1, -1), Diagonal(-1, 1, 1), Diagonal(1, 1, -1)};
    return m;
}

// Biphenyl (D2) with its rings turned `twist` degrees against each other, the long axis along z
// and the two-fold axes along x, y, z (C-C 1.396, inter-ring 1.496, C-H 1.084). Each ring is
// twisted about the long axis as its two-fold axis allows: its ortho and meta carbons move
// `pucker` Angstrom out of the ring plane, one side up and the other down. Atoms: ring 1 C1 .. C6
// (C1 bonded to ring 2), ring 2 C1' .. C6', then the hydrogens of ring 1 and of ring 2. Bonds, all
// alphas, the four torsions about the inter-ring bond and the six torsions of each ring.
inline BuiltMolecule Biphenyl(double twist, double pucker, double bridge = 1.496) {
    BuiltMolecule m;
    const double cc = 1.396, ring = 1.396, ch = 1.084;
    const double h = cc * std::sqrt(3.0) / 2;
    // Ring atoms in the ring's own frame: across (u), out of plane (w), along the axis (z).
    const double across[6] = {0, h, h, 0, -h, -h};
    const double along[6] = {0, cc / 2, 1.5 * cc, 2 * cc, 1.5 * cc, cc / 2};
    const double out[6] = {0, pucker, -pucker, 0, pucker, -pucker};
    auto place = [&](double phi, double side, double u, double w, double z) {
        const Vec across_{std::cos(phi), std::sin(phi), 0}, normal{-std::sin(phi), std::cos(phi), 0};
        return u * across_ + w * normal + Vec{0, 0, side * z};
    };
    for (int r = 0; r < 2; ++r) {
        const double phi = Radians(r == 0 ? twist / 2 : -twist / 2), side = r == 0 ? 1 : -1;
        for (int k = 0; k < 6; ++k)
            m.atom("C", kMassC, place(phi, side, across[k], out[k] * side, bridge / 2 + along[k]));
    }
    for (int r = 0; r < 2; ++r) {
        const double phi = Radians(r == 0 ? twist / 2 : -twist / 2), side = r == 0 ? 1 : -1;
        const Vec centre = place(phi, side, 0, 0, bridge / 2 + ring);
        for (int k = 1; k < 6; ++k) {
            const Vec c = m.Coords[6 * r + k];
            m.atom("H", kMassH, c + ch * Unit(c - centre));
        }
    }
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 6; ++k) m.Bonds.push_back({6 * r + k + 1, 6 * r + (k + 1) % 6 + 1});
    m.Bonds.push_back({1, 7});
    for (int r = 0; r < 2; ++r)
        for (int k = 1; k < 6; ++k) m.Bonds.push_back({6 * r + k + 1, 12 + 5 * r + k});
    testsupport::AddAllAlphas(m);
    for (int a : {2, 6})
        for (int d : {8, 12}) m.torsion(a, 1, 7, d);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 6; ++k) {
            auto at = [&](int j) { return 6 * r + (k + j) % 6 + 1; };
            m.torsion(at(0), at(1), at(2), at(3));
        }
    m.operations = {Diagonal(1, 1, 1), Diagonal(1, -1, -1), Diagonal(-1, 1, -1), Diagonal(-1, -1, 1)};
    return m;
}

// A ring of `count` carbons about the z axis (C-C 1.40), each with a hydrogen (C-H 1.09) leaning
// from the radial direction `sideways` degrees along the ring and `up` degrees out of its plane;
// with `pleat` the carbons lie alternately that far above and below the plane. The operations:
// the turns about z by multiples of 360 / `order` degrees, each followed by the reflection z to -z
// when `improper` says so for its multiple (1: every odd multiple, 2: as well as without it).
inline BuiltMolecule RingWithLeaningHydrogens(int count, double sideways, double up, double pleat, int order,
                                              int improper) {
    BuiltMolecule m;
    const double radius = 1.40 / (2 * std::sin(kPi / count));
    for (int k = 0; k < count; ++k) {
        const double t = 2 * kPi * k / count;
        m.atom("C", kMassC, {radius * std::cos(t), radius * std::sin(t), k % 2 == 0 ? pleat : -pleat});
    }
    for (int k = 0; k < count; ++k) {
        const double t = 2 * kPi * k / count, a = Radians(sideways), b = Radians(up);
        const Vec radial{std::cos(t), std::sin(t), 0}, along{-std::sin(t), std::cos(t), 0}, z{0, 0, 1};
        const Vec lean = std::cos(b) * (std::cos(a) * radial + std::sin(a) * along) + std::sin(b) * z;
        m.atom("H", kMassH, m.Coords[k] + 1.09 * lean);
    }
    for (int k = 1; k <= count; ++k) m.Bonds.push_back({k, k % count + 1});
    for (int k = 1; k <= count; ++k) m.Bonds.push_back({k, k + count});
    testsupport::AddAllAlphas(m);
    for (int k = 0; k < order; ++k) {
        const Mat turn = Rotation({0, 0, 1}, 2 * kPi * k / order);
        if (improper != 1 || k % 2 == 0) m.operations.push_back(turn);
        if (improper == 2 || (improper == 1 && k % 2 == 1))
            m.operations.push_back(Multiply(Diagonal(1, 1, -1), turn));
    }
    return m;
}

}  // namespace orbanex_test
