#include "symmetry/ImageBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "symmetry/Vector3.h"

namespace orbanex {

namespace {

// The bounds below are first order and add up the worst case of every atom; doubling them covers
// the second-order terms and the four decimals to which the folder holds coordinates and rows.
constexpr double kSafety = 2;
// The scale of the angle coordinates' rows (f = 1.09 / arm length).
constexpr double kRowScale = 1.09;
constexpr double kNoBound = std::numeric_limits<double>::infinity();

Point Minus(const Point& a, const Point& b) { return Combined(1, a, -1, b); }

// a / b, unbounded where b vanishes (a degenerate coordinate: any direction is as good).
double Over(double a, double b) { return b > 0 ? a / b : kNoBound; }

// An arm from the centre atom of a coordinate to another of its atoms: its direction turns by at
// most (deviation of the atom + deviation of the centre) / length radians, its length changes by
// at most that sum.
struct Arm {
    Point unit{};
    double length = 0, stretch = 0, turn = 0;
};

Arm ArmOf(const AtomDeviations& deviations, int centre, int end) {
    Arm arm;
    const Point d = Minus(deviations.position(end), deviations.position(centre));
    arm.length = Length(d);
    if (arm.length > 0)
        for (int a = 0; a < 3; ++a)
            arm.unit[static_cast<std::size_t>(a)] = d[static_cast<std::size_t>(a)] / arm.length;
    arm.stretch = deviations.of(end) + deviations.of(centre);
    arm.turn = Over(arm.stretch, arm.length);
    return arm;
}

// A direction built from atoms the structure files do not name (the bend direction of a gamma, the
// axis of a hi plane): two atoms taken no closer together than the coordinate's shortest arm, each
// as far from its image as the farthest atom of the model.
double UnnamedTurn(const AtomDeviations& deviations, double shortestArm) {
    return Over(2 * deviations.largest(), shortestArm);
}

// The projection c of a hi plane's end-atom row on the plane normal: |c| = f |cos psi| / sin theta,
// f = 1.09 / the end's arm length, theta the angle between the arms, psi the angle in the plane
// between the axis and the other arm. Its change: through the arm length, theta, and psi (the
// other arm and the axis turning).
double ProjectionRoom(double c, const Arm& own, const Arm& other, double sinTheta, double cosTheta,
                      double axisTurn) {
    const double f = Over(kRowScale, own.length);
    const double cosPsi = std::min(1.0, std::fabs(c) * sinTheta / f);
    const double sinPsi = std::sqrt(1 - cosPsi * cosPsi);
    const double thetaTurn = own.turn + other.turn;
    return std::fabs(c) * (Over(own.stretch, own.length) + Over(std::fabs(cosTheta) * thetaTurn, sinTheta)) +
           Over(f * sinPsi * (other.turn + axisTurn), sinTheta);
}

}  // namespace

AtomDeviations::AtomDeviations(const Array<float>* atomCoords, const Array<float>& operationMatrices,
                               int generator, const Array<int>& atomImages, int nAtoms)
    : coords_(atomCoords), operations_(operationMatrices), images_(atomImages), generator_(generator),
      nAtoms_(nAtoms) {}

std::array<double, 3> AtomDeviations::position(int atom) const {
    return {(*coords_)(atom, 1), (*coords_)(atom, 2), (*coords_)(atom, 3)};
}

double AtomDeviations::of(int atom) const {
    if (!coords_) return 0;
    const Point x = position(atom);
    const Point image = position(images_((generator_ - 1) * nAtoms_ + atom));
    Point turned{};
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            turned[static_cast<std::size_t>(a - 1)] += operations_(generator_, a, b) *
                                                       x[static_cast<std::size_t>(b - 1)];
    return Length(Minus(turned, image));
}

double AtomDeviations::largest() const {
    if (largest_ < 0) {
        largest_ = 0;
        for (int atom = 1; atom <= nAtoms_ && coords_; ++atom) largest_ = std::max(largest_, of(atom));
    }
    return largest_;
}

RowBounds BoundsOf(const AtomRow& row, const std::array<double, 4>& projections,
                   const AtomDeviations& deviations) {
    RowBounds bounds;
    if (!deviations.known()) return bounds;
    // A row that names no atom where it needs one (a line the reader could not read) gets none.
    for (std::size_t c : {1u, 2u, 3u, 7u, 8u, 9u})
        if ((c < 7 || IsTwoPlaneRow(row)) && !deviations.holds(row[c])) return bounds;
    if (IsTwoPlaneRow(row)) {
        for (std::size_t k = 0; k < 2; ++k) {
            const std::size_t base = 6 * k;
            const Arm first = ArmOf(deviations, row[base + 2], row[base + 1]);
            const Arm third = ArmOf(deviations, row[base + 2], row[base + 3]);
            const double sinTheta = Length(Cross(first.unit, third.unit)), cosTheta = Dot(first.unit, third.unit);
            // The normal of the plane of the two arms.
            bounds.direction[k] = kSafety * Over(first.turn + third.turn, sinTheta);
            const double axisTurn = UnnamedTurn(deviations, std::min(first.length, third.length));
            bounds.projection[k][0] =
                kSafety * ProjectionRoom(projections[2 * k], first, third, sinTheta, cosTheta, axisTurn);
            bounds.projection[k][1] =
                kSafety * ProjectionRoom(projections[2 * k + 1], third, first, sinTheta, cosTheta, axisTurn);
        }
        return bounds;
    }
    if (row[6] == 0) return bounds;
    const Arm first = ArmOf(deviations, row[2], row[1]);
    const Arm third = ArmOf(deviations, row[2], row[3]);
    if (row[4] == 0) {
        // A gamma's bend direction stays square to the bent bond (the first arm): it tilts as far
        // as the bond turns, and as far again where it is made square to it; about the bond it
        // turns with the atoms it comes from.
        bounds.direction[0] = kSafety *
                              (2 * first.turn + UnnamedTurn(deviations, std::min(first.length, third.length)));
        return bounds;
    }
    // A ro's direction: the normal of the plane of the first and third arm made square to the
    // fourth arm, and divided by the cosine of the fourth arm's angle out of that plane.
    if (!deviations.holds(row[4])) return bounds;
    const Arm fourth = ArmOf(deviations, row[2], row[4]);
    const Point normal = Cross(first.unit, third.unit);
    const double sinPhi = Length(normal);
    const double outOfPlane = sinPhi > 0 ? Dot(fourth.unit, normal) / sinPhi : 1;
    const double cosOut = std::sqrt(std::max(0.0, 1 - outOfPlane * outOfPlane));
    bounds.direction[0] = kSafety * Over(Over(first.turn + third.turn, sinPhi) + 2 * fourth.turn, cosOut);
    return bounds;
}

}  // namespace orbanex
