#pragma once
// Editing routines behind the atom and bond dialogs, and the check of typed atom numbers.
#include <string>

#include "modelfolder/Geometry.h"
#include "modelfolder/Model.h"

// "<field>": the text naming an atom number outside 1 .. nAtoms and the valid range.
std::string AtomNumberRangeMessage(const std::string& fieldName, int value, int nAtoms);

// Returns value when it lies in 1 .. nAtoms; otherwise throws modelfolder::Error with
// AtomNumberRangeMessage.
int CheckAtomNumber(int value, int nAtoms, const std::string& fieldName);

// Removes atom number g (1 .. nAtoms): later atoms move down one place; every bond, alpha,
// gamma, ro and hi with an atom slot equal to g is dropped, and in the others each atom slot
// above g is lowered by one. Direction codes stay as they are.
void RemoveAtom(modelfolder::Model<float>& model, int g);

// Adds, as (i, j) with i < j, every atom pair whose distance differs from that of atoms a and b
// (atom numbers) by at most 1.0E-4 and which is not yet a bond either way round; pairs in the
// order i ascending, then j ascending.
void FindAddBonds(modelfolder::Model<float>& model, int a, int b);

// A position as stored (single precision). One whose coordinates do not fit their 11 columns of
// "AtomCoords.txt" with a blank before each (modelfolder::FitsRealColumn) would not read back as
// it was saved: it throws modelfolder::Error "The new position is out of range".
modelfolder::Coord<float> StoredPosition(const modelfolder::Vector& p);
