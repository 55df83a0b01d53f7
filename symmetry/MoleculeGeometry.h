#pragma once
// The molecule in double precision for the searches that look at it more finely than the
// coincidence test: its atoms about the mass centre, its principal moments, and how far the model
// folder's rounding can turn its principal axes.
#include <vector>

#include "symmetry/Array.h"
#include "symmetry/Vector3.h"

namespace orbanex {

struct Atoms {
    std::vector<Point> at;  // about the mass centre
    std::vector<double> mass;
};

// The atoms x, y, z (from 1), moved onto their mass centre.
Atoms CentredAtoms(int nAtoms, const Array<float>& x, const Array<float>& y, const Array<float>& z,
                   const Array<float>& mass);

// The inertia tensor on the analyser's scale (its trace is 30), its principal moments, ascending,
// and their axes (rows, unit vectors).
struct PrincipalMoments {
    Matrix3 tensor;
    Point moment;
    Matrix3 axis;
};
PrincipalMoments MomentsOf(const Atoms& atoms);

// Two moments whose difference is below this (on that scale) are equal, as for the inertia class.
inline constexpr double kEqualMoments = 0.004;

// Whether the rounding of the coordinates to the model folder's four decimals can turn the two
// axes u and v within their plane so far that an image moves by a tenth of the coincidence
// tolerance: their product of inertia changes by up to the rounding times the sum of m (|u| + |v|);
// the axes turn by about that over the gap between the two moments, and an image moves by twice the
// turn times the distance from the third axis.
bool RoundingTurnsAxes(const Atoms& atoms, const Point& u, const Point& v);

// Whether every atom lies within the coincidence tolerance of one line through the mass centre.
bool IsLinear(const Atoms& atoms, const PrincipalMoments& moments);

// Whether the tensor is that of a symmetric top about `axis` (its two moments about the axes square
// to it equal, `axis` one of its principal axes), as an axis of order three or more requires; a
// tensor whose three moments count as equal (as for the inertia class) is one about any axis.
bool MomentsEqualAcross(const PrincipalMoments& moments, const Point& axis);

}  // namespace orbanex
