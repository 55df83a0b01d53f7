#include "builder/routs/Routs.h"

#include "modelfolder/Convert.h"

TModel Molecule;
int& SelectedAtomType = Molecule.SelectedAtomType;
std::string ChosenFileName;
std::string ModelFolder;
std::array<Vector, 7> Directions{};
Matrix RotationMatrix{};
std::vector<int> AtomList;
constinit TRoutsHooks RoutsHooks;

std::string ModelCountsText() {
    const TModel& m = Molecule;
    return "nAtoms = " + std::to_string(m.nAtoms) + ", nBonds = " + std::to_string(m.nBonds) +
           ", nAlpha = " + std::to_string(m.nAlpha) + ", nGamma = " + std::to_string(m.nGamma) +
           ", nRo = " + std::to_string(m.nRo) + ", nHi = " + std::to_string(m.nHi);
}

void ShowModelCounts() {
    if (RoutsHooks.showStatusText) RoutsHooks.showStatusText(ModelCountsText());
}

void ResetModelAndView() {
    if (RoutsHooks.resetView) RoutsHooks.resetView();
    modelfolder::ResetModel(Molecule);
    // A reset after a failed Open may find a selection beyond the two default types.
    const int count = static_cast<int>(Molecule.AtomTypes.size());
    if (SelectedAtomType < 0 || SelectedAtomType >= count) SelectedAtomType = 0;
}

char LocaleDecimalSeparator() {
    return RoutsHooks.localeDecimalSeparator ? RoutsHooks.localeDecimalSeparator() : '.';
}

void AppendAtomType(const std::string& symbolText, const std::string& massText) {
    auto& types = Molecule.AtomTypes;
    const int n = static_cast<int>(types.size());
    types.push_back({symbolText, 0.0});
    types[n].mass = modelfolder::StrToFloat(massText, LocaleDecimalSeparator());
    SelectedAtomType = n;
}

void SetModelFolder() { modelfolder::SetModelFolder(ChosenFileName, ModelFolder); }

void ReadModelFolder() {
    modelfolder::ReadModelFolder(ModelFolder, Molecule);
    if (RoutsHooks.fitViewRadius) RoutsHooks.fitViewRadius();
    ShowModelCounts();
}

modelfolder::WriteResult WriteModelFolder() { return modelfolder::WriteModelFolder(ModelFolder, Molecule); }

modelfolder::WriteResult SaveModelFolderAs() {
    const std::string folder = modelfolder::ModelFolderOf(ChosenFileName);
    modelfolder::WriteOptions options;
    options.nameInToCalculateIni = true;
    const modelfolder::WriteResult result = modelfolder::WriteModelFolder(folder, Molecule, options);
    ModelFolder = folder;
    return result;
}

void ResetProgramState() {
    Molecule = TModel{};
    ChosenFileName.clear();
    ModelFolder.clear();
    Directions = {};
    RotationMatrix = {};
    AtomList.clear();
    if (RoutsHooks.resetViewAtStart) RoutsHooks.resetViewAtStart();
}
