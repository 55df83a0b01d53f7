#pragma once
// Fusolet's model data and routines: the two fragment models, the join, the joiner's reader and
// writer of model folders, and the collection of the fragments' type lists.
#include <string>
#include <vector>

#include "modelfolder/Geometry.h"
#include "modelfolder/Model.h"

namespace joiner {

using JoinModel = modelfolder::Model<double>;

// The eight atom numbers of a join: fragment 1's common bond fix1-pend1 and orientation bond
// start1-end1, fragment 2's common bond pend2-fix2 and orientation bond start2-end2.
struct TJoinAtoms {
    int fix1 = 0, pend1 = 0, start1 = 0, end1 = 0;
    int fix2 = 0, pend2 = 0, start2 = 0, end2 = 0;
    bool operator==(const TJoinAtoms&) const = default;
};

inline constexpr const char* JointFolder = "C:\\Corvathen\\Fragments\\Joint\\";
inline constexpr const char* RecipeFile = "C:\\Corvathen\\Config\\ToJoin.txt";

// ---- Module data -------------------------------------------------------------------------

// Receives fragment 1 and, after a join, holds the joint; the only model written.
extern JoinModel Fragment1Model;
// Receives fragment 2; after a join it holds fragment 2 turned, shifted and renumbered.
extern JoinModel Fragment2Model;
extern TJoinAtoms JoinAtoms;
extern std::vector<int> AtomMap;  // entry k - 1: joint atom number of fragment-2 atom k
extern modelfolder::Matrix RotationMatrix;

extern std::string ChosenFileName;
extern std::string FragmentFolder;
extern std::string FragmentShortName;
extern std::string ModelFolder;
extern std::string Fragment1Folder;
extern std::string Fragment2Folder;
extern std::vector<std::string> RecipeLines;

// Back to the state at program start.
void ClearRouts();

// ---- Reading and writing -------------------------------------------------------------------

// Reads the model folder `ModelFolder` into `target`: counts of alphas, gammas, ros and his from
// "InfTable.txt" line 1 only, no atom-type table. All or nothing.
void ReadModelFolder(JoinModel& target);

// Writes the fragment-1 model into `ModelFolder`. "InfTable.txt" line 2 holds nCoords, 1, 0.
// A degenerate internal coordinate stops the write with "Floating point division by zero" or
// "Invalid floating point operation", a model of more than 9 999 atoms with a message naming
// its count; the folder then stays as it was.
void WriteModelFolder();

// Save Joint's files as one set: the fragment-1 model into the joint folder (ModelFolder := the
// joint folder, as WriteModelFolder), `recipe` as "ToJoin.txt" and the joint folder as the line of
// "ToCalculate.ini". When any of them cannot be made or written, none is replaced.
void SaveJointFolder(const std::vector<std::string>& recipe);

// Writes "UqTypes.txt" and "u_list.txt" (the fragments' lines of those files, fragment 1's
// first, each only when included) and "Qtypes.txt" (one line per internal coordinate of the
// fragment-1 model: 1 bonds, 2 alphas, 3 gammas, 4 ros, 5 his) into `ModelFolder`, the three
// together or none. A missing fragment file ends it before anything is written.
void CollectPelmoFiles(bool includeFragment1, bool includeFragment2);

// FragmentFolder and ModelFolder := the folder of ChosenFileName (with its backslash);
// FragmentShortName := that folder less the molecule-library path with its backslash and less
// the trailing backslash; "ToCalculate.ini" := FragmentShortName.
void SetModelFolder();

// ---- Fragment names -----------------------------------------------------------------------------

// The folder a fragment's name names (a name field's text, a recipe's line 1 or 6): a path with
// its drive ("C:\...") is that folder, any other name a folder of the molecule library, as the
// short name of a fragment opened there reads; the trailing backslash is added when missing. An
// empty name names no folder ("").
std::string FragmentFolderNamed(const std::string& name);

// The name a fragment's name field shows for `folder`: the short name of a folder in the molecule
// library, the folder itself elsewhere (where the short name would name another folder).
std::string FragmentNameOf(const std::string& folder);

// The folder of fragment `fragment`'s name as Build Joint joins it. A name that is empty, or holds
// a blank (the recipe keeps a name only up to its first blank), is refused with modelfolder::Error.
std::string FolderToJoin(int fragment, const std::string& name);

// ---- The recipe ------------------------------------------------------------------------------

// The texts that Open ToJoin.txt puts into the ten fields of the window, in recipe order.
struct RecipeFields {
    std::vector<std::string> texts;
};

// Reads lines 1 to 10 of the recipe in order: the text before each line's first blank goes into
// `fields`; the folders that lines 1 and 6 name become Fragment1Folder and Fragment2Folder, the
// number lines are converted into JoinAtoms. Stops at the first fault with modelfolder::Error
// ("List index out of bounds (%d)", "'%s' is not a valid integer value"); what was read before
// stays, and the text of a number line that fails is in `fields` already.
void ReadRecipeLines(const std::vector<std::string>& lines, RecipeFields& fields);

// ---- The join --------------------------------------------------------------------------------

struct JoinResult {
    JoinModel joint;      // fragment 1 with fragment 2 merged in
    JoinModel fragment2;  // fragment 2 turned, shifted and renumbered
    std::vector<int> atomMap;
    modelfolder::Matrix firstTurn{};  // common bond of fragment 2 onto fragment 1's
    modelfolder::Matrix rotation{};   // the last turn made (about the common bond)
};

// Joins two fragment models in memory. Checks first that the eight atom numbers lie within
// their fragments, that the two atoms of each common bond and of each orientation bond differ and
// have a length, that each fragment holds its common bond and that neither orientation bond lies
// along the common bond; throws modelfolder::Error naming what is wrong. Arithmetic faults throw
// "Floating point division by zero" / "Invalid floating point operation".
JoinResult JoinFragments(const JoinModel& fragment1, const JoinModel& fragment2, const TJoinAtoms& atoms);

// Reads Fragment2Folder and Fragment1Folder and joins them by JoinAtoms into the fragment-1
// model; ModelFolder := Fragment1Folder. On any failure nothing is changed.
void BuildJointModel();

// Moves the mass centre of the fragment-1 model to the origin. Zero total mass: "Floating point
// division by zero" or "Invalid floating point operation", nothing changed.
void ShiftMassCentreToOrigin();

// BuildJointModel then ShiftMassCentreToOrigin as one step: when either fails, the models,
// AtomMap, RotationMatrix and ModelFolder are left as they were.
void BuildAndCentreJoint();

// Fragment1Folder and Fragment2Folder := the two folders, then BuildAndCentreJoint; when that
// fails, the two folders are put back too.
void BuildJointOf(const std::string& fragment1Folder, const std::string& fragment2Folder);

// The mass centre of a model (total mass tested as above).
modelfolder::Vector MassCentre(const JoinModel& model);

}  // namespace joiner
