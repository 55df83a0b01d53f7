// A new user builds methane with the dialogs, puts it into standard position and saves it.
#include "EditGuiTest.h"

#include "builder/AddAtomCoords.h"
#include "builder/AddBonds.h"

TEST_F(EditDialogTest, NewUserBuildsMethaneAndTheSavedFolderReadsBack) {
    // File New happened in SetUp.
    EXPECT_EQ(window->windowTitle(), "Untitled");
    TfrmAddAtomCoords& atoms = *frmAddAtomCoords;
    open(window->mnuAddAtomCoords, &atoms);
    activate(&atoms);
    // The carbon, shifted off the origin, then four hydrogens around it.
    const float s = 0.6293f;
    const float xyz[5][3] = {{0.5f, 0.25f, -1},
                             {0.5f + s, 0.25f + s, -1 + s},
                             {0.5f - s, 0.25f - s, -1 + s},
                             {0.5f - s, 0.25f + s, -1 - s},
                             {0.5f + s, 0.25f - s, -1 - s}};
    for (int i = 0; i < 5; ++i) {
        type(atoms.edX, QString::number(xyz[i][0], 'f', 4));
        type(atoms.edY, QString::number(xyz[i][1], 'f', 4));
        type(atoms.edZ, QString::number(xyz[i][2], 'f', 4));
        choose(atoms.lstAtomType, i == 0 ? 1 : 0);  // "C   12", then "H   1.088"
        click(atoms.btnAddAtom);
    }
    click(atoms.btnAddAtomClose);
    ASSERT_EQ(Molecule.Symbols, (std::vector<std::string>{"C", "H", "H", "H", "H"}));

    TfrmAddBonds& bonds = *frmAddBonds;
    open(window->mnuAddBonds, &bonds);
    type(bonds.edStartAtom, "1");
    type(bonds.edEndAtom, "2");
    click(bonds.btnFindAddBonds);
    closeBox(&bonds);
    ASSERT_EQ(Molecule.nBonds, 4);

    window->mnuAlphas->trigger();
    EXPECT_EQ(Molecule.nAlpha, 6);
    window->mnuToOrigin->trigger();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(Molecule.Coords[0][k], 0.0f, 1e-6f);
    ModelFolder.clear();
    const std::string folder = "C:\\Corvathen\\Methane\\";
    std::filesystem::create_directories(host(folder));
    // Before a Save As names a folder, "InertTenz.txt" goes to the current directory.
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(host(folder));
    window->mnuTurnMainAxes->trigger();
    std::filesystem::current_path(oldCwd);
    EXPECT_TRUE(std::filesystem::exists(host(folder + "InertTenz.txt")));
    EXPECT_TRUE(messages.empty());

    answerFileDialog(folder + "InfTable.txt");
    window->mnuSaveAs->trigger();
    EXPECT_TRUE(messages.empty()) << lastMessage().text;
    EXPECT_EQ(ModelFolder, folder);

    TModel back;
    modelfolder::ResetModel(back);
    modelfolder::ReadModelFolder(folder, back);
    EXPECT_EQ(back.nAtoms, 5);
    EXPECT_EQ(back.nBonds, 4);
    EXPECT_EQ(back.nAlpha, 6);
    EXPECT_EQ(back.nGamma, 0);
    EXPECT_EQ(back.Symbols, Molecule.Symbols);
    EXPECT_EQ(back.Bonds, Molecule.Bonds);
    EXPECT_EQ(back.Alphas, Molecule.Alphas);
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back.Coords[i][k], Molecule.Coords[i][k], 0.00005f) << i << k;
    // Turned onto its principal axes: the off-diagonal tensor elements vanish.
    double ixy = 0, ixz = 0, iyz = 0;
    for (int i = 0; i < 5; ++i) {
        const auto& c = back.Coords[i];
        ixy -= back.Masses[i] * c[0] * c[1];
        ixz -= back.Masses[i] * c[0] * c[2];
        iyz -= back.Masses[i] * c[1] * c[2];
    }
    EXPECT_NEAR(ixy, 0.0, 1e-3);
    EXPECT_NEAR(ixz, 0.0, 1e-3);
    EXPECT_NEAR(iyz, 0.0, 1e-3);
}
