#pragma once
// Symmetry images of a model: mirror planes and the inversion through the origin, and the
// n-fold rotation axis through the origin. An image that falls within 0.001 of an atom takes
// that atom's number; any other becomes a new atom of the same symbol and mass. Bonds are
// carried over to the images without doubling. An image whose position does not fit the columns
// of "AtomCoords.txt" throws "The new position is out of range", and no image is added.
#include "modelfolder/Geometry.h"
#include "modelfolder/Model.h"

// A normal of length 1 mirrors in the plane through the origin with that normal; a normal
// shorter than 0.001 inverts through the origin.
void ApplyMirrorOrInversion(modelfolder::Model<float>& model, const modelfolder::Vector& normal);

// Images under the rotations by 2 k pi / n, k = 1 .. n - 1, about `axis` (taken as it comes;
// a unit vector gives true rotation images). n = 1 adds nothing. n below 1 with atoms present
// throws "Range check error" and leaves the model unchanged.
void ApplySymmetryAxis(modelfolder::Model<float>& model, const modelfolder::Vector& axis, int n);
