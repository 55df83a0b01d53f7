// The bounds of the near image search bound what they say: the rows the model folder writer
// computes for a coordinate, with every atom moved by up to the deviation the bounds were given,
// turn their directions and change their projections no farther. Random coordinates (seeded), each
// of well-defined geometry: no arm shorter than 1, no angle within 25 degrees of 0 or 180, and the
// directions from atoms the rows do not name (a bend's direction, a torsion plane's axis) across
// the bond and plane they belong to, as the bounds take them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "modelfolder/BMatrix.h"
#include "symmetry/ImageBounds.h"
#include "symmetry/Symmtc.h"

namespace orbanex {
namespace {

using modelfolder::CoordList;
using modelfolder::Vector;

constexpr int kAtoms = 6;

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }
Vector Minus(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double SinBetween(const Vector& a, const Vector& b) { return Length(Cross(a, b)) / (Length(a) * Length(b)); }
// The angle between two directions, whichever way each points.
double AngleBetween(const Vector& a, const Vector& b) {
    return std::acos(std::min(1.0, std::fabs(Dot(a, b)) / (Length(a) * Length(b))));
}

// The atoms at `at` and moved to `moved`: AtomDeviations sees atom a + kAtoms as the image of a,
// under the identity, so that atom a lies its displacement from its image.
struct Displaced {
    CoordList<double> at, moved;
    Array<float> coords{2 * kAtoms, 3};
    Array<int> images{kOperationSlots * 2 * kAtoms};
    Array<float> identity{kOperationSlots, 3, 3};

    Displaced(std::mt19937& rng, double delta) {
        std::uniform_real_distribution<double> box(-1.6, 1.6), unit(-1, 1);
        at.resize(kAtoms);
        for (auto& p : at) p = {box(rng), box(rng), box(rng)};
        for (const auto& p : at) {
            Vector d;
            do d = {unit(rng), unit(rng), unit(rng)};
            while (Length(d) > 1);
            moved.push_back({p[0] + delta * d[0], p[1] + delta * d[1], p[2] + delta * d[2]});
        }
        for (int a = 1; a <= kAtoms; ++a) {
            for (int c = 1; c <= 3; ++c) {
                coords(a, c) = static_cast<float>(at[a - 1][c - 1]);
                coords(a + kAtoms, c) = static_cast<float>(moved[a - 1][c - 1]);
            }
            images(a) = a + kAtoms;
            images(a + kAtoms) = a;
        }
        for (int c = 1; c <= 3; ++c) identity(1, c, c) = 1;
    }
    AtomDeviations deviations() const { return AtomDeviations(&coords, identity, 1, images, 2 * kAtoms); }
    Vector arm(int centre, int end) const { return Minus(at[end - 1], at[centre - 1]); }
    // Arms of at least 1 Angstrom at angles from 25 to 155 degrees.
    bool wellShaped(int centre, int a, int b) const {
        return Length(arm(centre, a)) >= 1 && Length(arm(centre, b)) >= 1 &&
               SinBetween(arm(centre, a), arm(centre, b)) >= std::sin(25 * 3.14159265358979 / 180);
    }
};

constexpr int kTrials = 300;
constexpr double kTwentyFiveDegrees = 25 * 3.14159265358979 / 180;

// Runs `check` on kTrials random atom sets (seeded), moved by up to 0.002 or 0.01, that `shaped`
// accepts.
template <class Shaped, class Check>
void OverShapedTrials(unsigned seed, Shaped shaped, Check check) {
    std::mt19937 rng(seed);
    int tried = 0;
    for (int trial = 0; trial < 40 * kTrials && tried < kTrials; ++trial) {
        const Displaced d(rng, trial % 2 ? 0.002 : 0.01);
        if (!shaped(d, trial)) continue;
        ++tried;
        SCOPED_TRACE("trial " + std::to_string(trial));
        check(d, trial);
    }
    EXPECT_EQ(tried, kTrials);
}

// Atom 1 bent about 2 towards the direction from 4 to 5, across the bond and no shorter.
TEST(ImageBoundsTest, BendDirectionTurnsNoFartherThanItsBound) {
    OverShapedTrials(
        5,
        [](const Displaced& d, int) {
            const Vector bond = d.arm(2, 1), direction = d.arm(4, 5);
            return d.wellShaped(2, 1, 3) && SinBetween(bond, direction) >= 0.7 &&
                   Length(direction) >= std::min(Length(bond), Length(d.arm(2, 3)));
        },
        [](const Displaced& d, int) {
            const modelfolder::TGamma gamma{1, 2, 3, 0, 4, 5};
            const Vector before = modelfolder::GammaRow(d.at, gamma).s[1];
            const Vector after = modelfolder::GammaRow(d.moved, gamma).s[1];
            const AtomRow row{0, 1, 2, 3, 0, 0, 1};
            EXPECT_LE(AngleBetween(before, after), BoundsOf(row, {}, d.deviations()).direction[0]);
        });
}

// Atom 4 out of the plane of 1, 2, 3 by at most 65 degrees.
TEST(ImageBoundsTest, OutOfPlaneDirectionTurnsNoFartherThanItsBound) {
    OverShapedTrials(
        6,
        [](const Displaced& d, int) {
            return d.wellShaped(2, 1, 3) && Length(d.arm(2, 4)) >= 1 &&
                   AngleBetween(Cross(d.arm(2, 1), d.arm(2, 3)), d.arm(2, 4)) >= kTwentyFiveDegrees;
        },
        [](const Displaced& d, int) {
            const modelfolder::TRo ro{1, 2, 3, 4};
            const Vector before = modelfolder::RoRow(d.at, ro).s[3], after = modelfolder::RoRow(d.moved, ro).s[3];
            const AtomRow row{0, 1, 2, 3, 4, 0, 1};
            EXPECT_LE(AngleBetween(before, after), BoundsOf(row, {}, d.deviations()).direction[0]);
        });
}

// A torsion about 2-3 (plane 1-2-3 about 2 -> 3, plane 4-3-2 about 3 -> 2), and in every other
// trial one whose first plane turns about the direction from atom 5 to 6, well within the plane
// and no shorter than its arms: the planes' normals and the projections of their end-atom rows,
// as the reader takes them (the first row's length, the third's projection on it).
TEST(ImageBoundsTest, TorsionNormalsAndProjectionsMoveNoFartherThanTheirBounds) {
    auto ownAxis = [](int trial) { return trial % 2 == 0; };
    OverShapedTrials(
        7,
        [&](const Displaced& d, int trial) {
            const Vector axis = ownAxis(trial) ? d.arm(2, 3) : d.arm(5, 6);
            return d.wellShaped(2, 1, 3) && d.wellShaped(3, 4, 2) &&
                   AngleBetween(axis, Cross(d.arm(2, 1), d.arm(2, 3))) >= 1.2 &&
                   Length(axis) >= std::min(Length(d.arm(2, 1)), Length(d.arm(2, 3)));
        },
        [&](const Displaced& d, int trial) {
            const modelfolder::THi hi = ownAxis(trial) ? modelfolder::THi{1, 2, 3, 0, 2, 3, 4, 3, 2, 0, 3, 2}
                                                       : modelfolder::THi{1, 2, 3, 0, 5, 6, 4, 3, 2, 0, 3, 2};
            const auto before = modelfolder::HiRow(d.at, hi), after = modelfolder::HiRow(d.moved, hi);
            auto projections = [](const modelfolder::SRow<6>& rows, std::size_t k) {
                const Vector& first = rows.s[3 * k];
                return std::array<double, 2>{Length(first), Dot(rows.s[3 * k + 2], first) / Length(first)};
            };
            std::array<double, 4> magnitudes{};
            for (std::size_t k = 0; k < 2; ++k)
                for (std::size_t e = 0; e < 2; ++e) magnitudes[2 * k + e] = std::fabs(projections(before, k)[e]);
            const AtomRow row{0, 1, 2, 3, 30100, 30000, 1, 4, 3, 2, 30100, 30000, 2};
            const RowBounds bounds = BoundsOf(row, magnitudes, d.deviations());
            for (std::size_t k = 0; k < 2; ++k) {
                SCOPED_TRACE("plane " + std::to_string(k + 1));
                EXPECT_LE(AngleBetween(before.s[3 * k], after.s[3 * k]), bounds.direction[k]);
                for (std::size_t e = 0; e < 2; ++e)
                    EXPECT_LE(
                        std::fabs(std::fabs(projections(before, k)[e]) - std::fabs(projections(after, k)[e])),
                        bounds.projection[k][e]);
            }
        });
}

}  // namespace
}  // namespace orbanex
