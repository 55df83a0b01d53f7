#pragma once
// Molvista's model in memory and the working variables its commands share. There is one model
// per run; commands change it in place and then refresh the status text and the view themselves.
#include <array>
#include <string>
#include <vector>

#include "modelfolder/Geometry.h"
#include "modelfolder/Model.h"
#include "modelfolder/ModelFolder.h"

using TModel = modelfolder::Model<float>;
using Vector = modelfolder::Vector;
using Matrix = modelfolder::Matrix;

// The model: counts, Coords, Masses, Symbols, Bonds, Alphas, Gammas, Ros, His, nCoords,
// nBlocks, infReserved, AtomTypes, SelectedAtomType.
extern TModel Molecule;
// Index into Molecule.AtomTypes of the type chosen in an atom dialog's list.
extern int& SelectedAtomType;

extern std::string ChosenFileName;  // what the open or save dialog returned
extern std::string ModelFolder;     // the current model folder, ending with a backslash
// Entries 1 to 6: +x, -x, +y, -y, +z, -z; filled when the main window is created.
extern std::array<Vector, 7> Directions;
extern Matrix RotationMatrix;      // the matrix of the last turn
extern std::vector<int> AtomList;  // atom numbers parsed from a dialog's atom-list text

// What the routines ask of the window side: the status text, the view state and the user's number
// format. The main window's module fills these in; left empty, as in the routines' own tests,
// nothing is shown, the view is not touched and numbers are typed with a point only.
struct TRoutsHooks {
    void (*showStatusText)(const std::string& text) = nullptr;
    void (*resetView)() = nullptr;         // the view state to the values New and Open set
    void (*fitViewRadius)() = nullptr;     // the view radius to the model just read
    void (*resetViewAtStart)() = nullptr;  // the view state as at program start
    char (*localeDecimalSeparator)() = nullptr;
};
extern TRoutsHooks RoutsHooks;

// "nAtoms = 3, nBonds = 2, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0"
std::string ModelCountsText();
// Shows ModelCountsText() in the main window's status bar.
void ShowModelCounts();

// File New and Open's reset: the view state to its defaults, the model emptied, nBlocks 1, the
// atom types back to "H" 1.088 and "C" 12.0. SelectedAtomType is kept within the new table.
// Neither refreshes the status text nor repaints.
void ResetModelAndView();

// Appends an atom type from the Add Atom Type dialog's texts and selects it. The mass is read
// with a point or the locale's separator; a mass that is not a number throws modelfolder::Error
// ("'%s' is not a valid floating point value") after the entry was appended with mass 0.
void AppendAtomType(const std::string& symbolText, const std::string& massText);

// The user's locale decimal separator, which typed numbers may use beside the point.
char LocaleDecimalSeparator();

// ModelFolder from ChosenFileName (its folder, up to the last backslash), and
// "ToCalculate.ini" := ModelFolder.
void SetModelFolder();
// Reads ModelFolder into the model, has the view fit its radius to it (the largest distance of an
// atom from the origin plus the hull radius), and shows the counts. A failure leaves the model as it was.
void ReadModelFolder();
// Writes the model into ModelFolder; returns the coordinates saved with a row of zeros.
modelfolder::WriteResult WriteModelFolder();
// Save As: writes the model into the folder of ChosenFileName and names that folder in
// "ToCalculate.ini", all files replaced together, so that a save that fails changes no file and
// leaves ModelFolder as it was. Returns the coordinates saved with a row of zeros.
modelfolder::WriteResult SaveModelFolderAs();

// Everything back to its value at program start (tests run several windows in one process).
void ResetProgramState();
