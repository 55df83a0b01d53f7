#pragma once
// Mass centre and principal axes of inertia of a model.
#include <string>

#include "builder/routs/RoutsJacobi.h"
#include "modelfolder/Geometry.h"
#include "modelfolder/Model.h"

enum class MassCentreShift {
    Shifted,   // every atom moved
    NoAtoms,   // nothing to move
    ZeroMass,  // the masses add up to 0: the centre is undefined, nothing moved
    NotFinite  // the centre is not a finite point (masses or coordinates not finite): nothing moved
};

// Moves the mass-weighted centre of the atoms to the origin. A position that would not fit the
// columns of "AtomCoords.txt" throws "The new position is out of range", and no atom moves.
MassCentreShift ShiftMassCentreToOrigin(modelfolder::Model<float>& model);

// The message that says why nothing moved (ZeroMass, NotFinite).
std::string MassCentreMessage(MassCentreShift result);

// Inertia tensor about the coordinate origin (not about the mass centre), 3 x 3.
TDynArray2 InertiaTensor(const modelfolder::Model<float>& model);

// Turns the model about the origin so that its principal axes lie along x, y, z, then writes
// the three principal moments, as the rotations leave them, to "InertTenz.txt" in `modelFolder`
// (the bare name, in the current directory, when the folder is empty). Returns the turn (row k
// is the k-th eigenvector). A failed write throws modelfolder::Error; the atoms stay turned. A
// position out of range (as for the shift) throws before any atom turns or the file is written.
modelfolder::Matrix TurnMainAxesHome(modelfolder::Model<float>& model, const std::string& modelFolder);

// The text of "InertTenz.txt" for three moments.
std::string FormatInertTenz(const TDynArray1& moments);
