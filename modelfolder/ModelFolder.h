#pragma once
// Reading and writing a model folder, the current-model file "ToCalculate.ini".
// Folders and file names are Windows paths ("C:\Morvalentix\Molecules\Benzene\"), mapped onto
// the host by platform::toHostPath. Every failure throws modelfolder::Error with the text the
// programs show.
#include <string>
#include <vector>

#include "modelfolder/BMatrix.h"
#include "modelfolder/Model.h"

namespace modelfolder {

// File names inside a model folder.
inline constexpr const char* InfTableFile = "InfTable.txt";
inline constexpr const char* AtomCoordsFile = "AtomCoords.txt";
inline constexpr const char* AtomMassesFile = "AtomMasses.txt";
inline constexpr const char* AtomSymbolsFile = "AtomSymbols.txt";
inline constexpr const char* BondLengthsFile = "BondLengthes.txt";
inline constexpr const char* BondVectorsFile = "BondVectors.txt";
inline constexpr const char* BqStructuresFile = "BqStructures.txt";
inline constexpr const char* BaStructuresFile = "BaStructures.txt";
inline constexpr const char* BgStructuresFile = "BgStructures.txt";
inline constexpr const char* BgVectorsFile = "BgVectors.txt";
inline constexpr const char* BrStructuresFile = "BrStructures.txt";
inline constexpr const char* BhStructuresFile = "BhStructures.txt";
inline constexpr const char* BhVectorsFile = "BhVectors.txt";

inline constexpr const char* ToCalculateIniPath = "C:\\Corvathen\\Config\\ToCalculate.ini";

// ---- Reading ---------------------------------------------------------------------------

struct ReadOptions {
    // Molvista reads nCoords and nBlocks from "InfTable.txt" line 2; Fusolet does not.
    bool readInfLine2 = true;
    // Molvista grows model.AtomTypes by each atom whose symbol and mass (within 0.001) match no
    // entry, selecting the last one added; Fusolet keeps no atom-type table.
    bool collectAtomTypes = true;
};

// Reads the model folder `modelFolder` (ending with a backslash) into `model`. nAtoms and nBonds
// come from the line counts of "AtomCoords.txt" and "BqStructures.txt", the other counts from
// "InfTable.txt"; the reals of the structure files are not read. The read starts from model's
// AtomTypes and SelectedAtomType (Molvista resets them first). All or nothing: on any failure
// `model` is left exactly as it was and Error is thrown: "Cannot open file ...", "List index out
// of bounds (%d)", "'%s' is not a valid integer value", "'%s' is not a valid floating point
// value", or, for a count below 0 in "InfTable.txt", an atom number outside 1 .. nAtoms or a
// direction code above 6, a message naming the value, the file and the line. A direction code
// below 1 stands for the direction of its atom pair and is kept as read.
// The view radius is not touched: Molvista recomputes it from the coordinates read.
template <typename Real>
void ReadModelFolder(const std::string& modelFolder, Model<Real>& model, const ReadOptions& options = {});

// ---- Writing ---------------------------------------------------------------------------

enum class CoordKind { Bond, Alpha, Gamma, Ro, Hi };
// "q", "alpha", "gamma", "ro", "hi"
const char* CoordKindName(CoordKind kind);

struct DegenerateCoord {
    CoordKind kind;
    int number;          // from 1, within its kind
    FpFault fault;       // what an unmasked computation would have met (None: not finite)
    std::string reason;  // what is degenerate ("atoms 1, 2 and 3 lie on one line")
    bool operator==(const DegenerateCoord&) const = default;
};

enum class DegeneratePolicy {
    ZeroRow,  // write a row of zeros and report the coordinate (Molvista)
    Fail      // stop with "Floating point division by zero" or "Invalid floating point
              // operation" (Fusolet); no file is written.
              // A row that meets no such fault is written as computed, however ill-conditioned.
};

enum class WidePolicy {
    Refuse,  // a position, mass or B-matrix value whose text does not fit its 11 columns with a
             // blank before it (FitsRealColumn) stops the save, naming it, before any file is
             // written: it would read back as another value
    Widen    // the bare layout: such a value is written whole, moving the later fields
};

struct WriteOptions {
    DegeneratePolicy degenerate = DegeneratePolicy::ZeroRow;
    // Also names the folder in "ToCalculate.ini", replaced in the same set after the model files,
    // so that a save that fails changes neither (Molvista's Save As).
    bool nameInToCalculateIni = false;
    WidePolicy wide = WidePolicy::Refuse;
};

struct WriteResult {
    std::vector<DegenerateCoord> degenerate;  // coordinates saved with a row of zeros
                                              // (with Fail: only those naming no atom)
};

// Writes the model folder: sets model.nCoords to the sum of the five counts, then writes
// "InfTable.txt", the three atom files, the three bond files (always, empty without bonds),
// and the structure and vector files of alphas, gammas, ros and his when their count is above 0
// (an older file of a kind with count 0 stays). Bond lengths, bond vectors and every B-matrix
// row are computed from the coordinates. All files are made in memory, then written to
// temporaries, and only when every one is written are they renamed over the old files. A failure
// throws Error with the input-output text ("Invalid filename", "File access denied", ...) and
// leaves the folder as it was ("Cannot create file ..." when it is "ToCalculate.ini" that cannot
// be written). A model of more than MaxStoredAtoms atoms is refused first (CheckAtomCount), and a
// value too wide for its columns as WidePolicy says, before anything is written.
template <typename Real>
WriteResult WriteModelFolder(const std::string& modelFolder, Model<Real>& model, const WriteOptions& options = {});

// Atom numbers have 4 columns: a model folder holds at most this many atoms.
inline constexpr int MaxStoredAtoms = 9999;

// Throws Error naming the atom count and the limit when nAtoms is above MaxStoredAtoms.
void CheckAtomCount(int nAtoms);

// The text of each model file as WriteModelFolder writes it (file name, content), in the order
// written, with the same checks.
template <typename Real>
std::vector<std::pair<std::string, std::string>>
FormatModelFolder(Model<Real>& model, const WriteOptions& options = {}, WriteResult* result = nullptr);

// ---- Current model ---------------------------------------------------------------------

// The folder of a chosen file: its text up to and including the last backslash (empty when
// there is none).
std::string ModelFolderOf(const std::string& chosenFileName);

// The text of "ToCalculate.ini": the one line `line` + CR LF.
std::string ToCalculateIniText(const std::string& line);

// Replaces "C:\Corvathen\Config\ToCalculate.ini" with the one line `line` + CR LF. Throws Error
// "Cannot create file "C:\Corvathen\Config\ToCalculate.ini". <reason>".
void WriteToCalculateIni(const std::string& line);

// modelFolder := ModelFolderOf(chosenFileName); then "ToCalculate.ini" := modelFolder.
// modelFolder is already set when the write fails.
void SetModelFolder(const std::string& chosenFileName, std::string& modelFolder);

}  // namespace modelfolder
