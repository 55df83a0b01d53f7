// The main window: menus and their states, the File commands, the view keys and the picture.
#include "BuilderFixture.h"

#include <QAction>
#include <QLocale>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "builder/AboutUnit.h"
#include "builder/HelpShortCuts.h"

namespace {

const char* const ZeroCounts = "nAtoms = 0, nBonds = 0, nAlpha = 0, nGamma = 0, nRo = 0, nHi = 0";

// Water with its two bonds and one alpha.
TModel water() {
    TModel m;
    modelfolder::ResetModel(m);
    m.nAtoms = 3;
    m.Coords = {{0, 0, 0.1173f}, {0, 0.7572f, -0.4692f}, {0, -0.7572f, -0.4692f}};
    m.Masses = {15.999, 1.088, 1.088};
    m.Symbols = {"O", "H", "H"};
    m.nBonds = 2;
    m.Bonds.resize(2);
    m.Bonds[0].atom1 = 1, m.Bonds[0].atom2 = 2;
    m.Bonds[1].atom1 = 1, m.Bonds[1].atom2 = 3;
    m.nAlpha = 1;
    m.Alphas.resize(1);
    m.Alphas[0].atom1 = 2, m.Alphas[0].atom2 = 1, m.Alphas[0].atom3 = 3;
    return m;
}

QStringList captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
}

}  // namespace

TEST_F(MolvistaWindowTest, StartsWithOnlyFileAndHelpUsable) {
    TfrmGL& w = *window;
    EXPECT_EQ(w.windowTitle(), "Molvista");
    EXPECT_EQ(w.statusText(), "");
    EXPECT_EQ(ViewRadius, 0.0);

    QStringList top;
    for (const QAction* a : w.menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, QStringList({"&File", "&Atoms-Bonds", "&Angles", "&Transform", "&Help"}));
    EXPECT_EQ(captions(w.mnuFile), QStringList({"&New", "&Open", "&Save", "Save &As ...", "-", "&Exit"}));
    EXPECT_EQ(captions(w.mnuEditModel), QStringList({"Add Atom with Coords", "Add Atom Rotating Vector", "-",
                                                     "Add Bonds", "-", "&Symmetry"}));
    EXPECT_EQ(captions(w.mnuSymmetry), QStringList({"Inverse Centre", "Plane with normal X", "Plane with normal Y",
                                                    "Plane with normal Z", "Axis ..."}));
    EXPECT_EQ(captions(w.mnuAngles),
              QStringList({"Alphas automaticaly", "Add Gammas...", "Add Ros...", "Add His ..."}));
    EXPECT_EQ(captions(w.mnuTransform),
              QStringList({"Change Atom", "Delete Atom,,,", "Turn Atom Group ...", "Shift Atom Group ...",
                           "Shift Mass Centre to 0,0,0", "Turn Main Axes Home"}));
    EXPECT_EQ(captions(w.mnuHelp), QStringList({"&About", "Key Shortcuts"}));

    EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuFile));
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuEditModel));
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuSymmetry));
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuAngles));
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuTransform));
    EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuHelp));
    EXPECT_TRUE(w.mnuNew->isEnabled());
    EXPECT_TRUE(w.mnuOpen->isEnabled());
    EXPECT_FALSE(w.mnuSave->isEnabled());
    EXPECT_FALSE(w.mnuSaveAs->isEnabled());
    EXPECT_TRUE(w.mnuExit->isEnabled());
    EXPECT_TRUE(w.mnuToOrigin->isEnabled());
    EXPECT_FALSE(w.mnuTurnMainAxes->isEnabled());
    EXPECT_TRUE(w.mnuAbout->isEnabled());
    EXPECT_TRUE(w.mnuKeyShortCuts->isEnabled());

    EXPECT_EQ(Directions[2], (Vector{-1, 0, 0}));
    EXPECT_EQ(Directions[5], (Vector{0, 0, 1}));
    EXPECT_EQ(ViewState.lightPosition[1], 10.0f);
    EXPECT_EQ(ViewState.lightPosition[3], 1.0f);
}

TEST_F(MolvistaWindowTest, NewStartsAnEmptyUntitledModel) {
    TfrmGL& w = *window;
    w.mnuNew->trigger();
    EXPECT_EQ(w.windowTitle(), "Untitled");
    EXPECT_EQ(w.statusText().toStdString(), ZeroCounts);
    EXPECT_EQ(ViewRadius, 1.5);
    EXPECT_EQ(Molecule.nBlocks, 1);
    ASSERT_EQ(Molecule.AtomTypes.size(), 2u);
    EXPECT_EQ(Molecule.AtomTypes[0], (modelfolder::TAtomType{"H", 1.088}));
    EXPECT_EQ(Molecule.AtomTypes[1], (modelfolder::TAtomType{"C", 12.0}));
    EXPECT_EQ(ViewState.scale, 1.0f);
    EXPECT_EQ(ViewState.wallsOn, 1);
    EXPECT_EQ(ViewState.hullsOn, 1);
    EXPECT_EQ(ViewState.numbersOn, 0);
    EXPECT_EQ(ViewState.hullDrawStyle, GLU_FILL);
    EXPECT_EQ(ViewState.atomRadius, 0.08);
    EXPECT_EQ(ViewState.hullRadius, 0.3);

    for (QMenu* m : {w.mnuFile, w.mnuEditModel, w.mnuSymmetry, w.mnuAngles, w.mnuTransform})
        EXPECT_TRUE(TfrmGL::menuEnabled(m)) << m->title().toStdString();
    EXPECT_FALSE(w.mnuNew->isEnabled());
    EXPECT_FALSE(w.mnuOpen->isEnabled());
    EXPECT_FALSE(w.mnuSave->isEnabled());
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuTurnMainAxes->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MolvistaWindowTest, OpenReadsTheChosenFolderAndNamesItTheCurrentModel) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Water\\";
    TModel m = water();
    m.nBlocks = 3;  // as left by an analysis
    writeModel(folder, m);
    answerFileDialog(folder + "InfTable.txt");

    TfrmGL& w = *window;
    w.mnuOpen->trigger();

    ASSERT_EQ(dialogRequests.size(), 1u);
    const FileDialogRequest& r = dialogRequests[0];
    EXPECT_EQ(r.kind, FileDialogRequest::Open);
    EXPECT_EQ(r.initialFolder, "C:\\Corvathen");
    EXPECT_EQ(r.fileName, "InfTable.txt");
    EXPECT_EQ(r.filter, "Text files (*.txt)|*.txt");
    EXPECT_TRUE(r.fileMustExist);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.windowTitle().toStdString(), folder);
    EXPECT_EQ(w.statusText(), "nAtoms = 3, nBonds = 2, nAlpha = 1, nGamma = 0, nRo = 0, nHi = 0");
    EXPECT_EQ(ChosenFileName, folder + "InfTable.txt");
    EXPECT_EQ(ModelFolder, folder);
    EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), folder + "\r\n");
    EXPECT_EQ(Molecule.nBlocks, 3);
    const double farthest = std::sqrt(0.7572 * 0.7572 + 0.4692 * 0.4692);
    EXPECT_NEAR(ViewRadius, farthest + 0.3, 1e-6);

    for (QMenu* menu : {w.mnuFile, w.mnuEditModel, w.mnuSymmetry, w.mnuAngles, w.mnuTransform})
        EXPECT_TRUE(TfrmGL::menuEnabled(menu));
    EXPECT_TRUE(w.mnuSave->isEnabled());
    EXPECT_FALSE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuNew->isEnabled());
    EXPECT_FALSE(w.mnuOpen->isEnabled());
}

// Every model of the sample library opens with the counts of its files and is drawn.
TEST_F(MolvistaWindowTest, OpenOfTheLibrarySamples) {
    namespace fs = std::filesystem;
    const fs::path samples = fs::path(CORVATHEN_SOURCE_DIR) / "samples";
    int opened = 0;
    for (const auto& entry : fs::directory_iterator(samples)) {
        if (!fs::exists(entry.path() / "InfTable.txt")) continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string folder = "C:\\Morvalentix\\Molecules\\" + name + "\\";
        fs::create_directories(host(folder));
        fs::copy(entry.path(), host(folder), fs::copy_options::recursive | fs::copy_options::overwrite_existing);

        window.reset();
        ResetProgramState();
        window = std::make_unique<TfrmGL>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        answerFileDialog(folder + "InfTable.txt");
        window->mnuOpen->trigger();

        ASSERT_TRUE(messages.empty()) << messages[0].text;
        EXPECT_EQ(window->windowTitle().toStdString(), folder);
        EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), folder + "\r\n");
        // The counts of "InfTable.txt" line 1, as the status bar shows them.
        const std::string inf = readFile(entry.path() / "InfTable.txt");
        const char* labels[] = {"nAtoms = ", ", nBonds = ", ", nAlpha = ", ", nGamma = ", ", nRo = ", ", nHi = "};
        std::string expected;
        for (int k = 0; k < 6; ++k) expected += labels[k] + std::to_string(std::stoi(inf.substr(12 * k, 12)));
        EXPECT_EQ(window->statusText().toStdString(), expected);
        EXPECT_GT(Molecule.nAtoms, 0);
        EXPECT_GE(ViewRadius, 0.5);
        ++opened;
    }
    EXPECT_GE(opened, 5);
}

// Open then Save of a library model writes back the very bytes it read.
TEST_F(MolvistaWindowTest, SaveAfterOpenRewritesTheSameFiles) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Benzene";
    const std::string folder = "C:\\Morvalentix\\Molecules\\Benzene\\";
    fs::create_directories(host(folder));
    fs::copy(sample, host(folder), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& f : fs::directory_iterator(host(folder))) fs::last_write_time(f.path(), fs::file_time_type{});

    answerFileDialog(folder + "InfTable.txt");
    window->mnuOpen->trigger();
    window->mnuSave->trigger();
    ASSERT_TRUE(messages.empty()) << messages[0].text;

    int files = 0, rewritten = 0;
    for (const auto& f : fs::directory_iterator(sample)) {
        ++files;
        const fs::path copy = host(folder) / f.path().filename();
        EXPECT_EQ(readFile(copy), readFile(f.path())) << f.path().filename();
        if (fs::last_write_time(copy) != fs::file_time_type{}) ++rewritten;
    }
    EXPECT_EQ(rewritten, files);  // every file of the folder was written anew
    EXPECT_GE(files, 8);
}

TEST_F(MolvistaWindowTest, OpenTakesTheFolderOfWhicheverFileIsChosen) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Water\\";
    writeModel(folder, water());
    answerFileDialog(folder + "AtomCoords.txt");
    window->mnuOpen->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ModelFolder, folder);
    EXPECT_EQ(Molecule.nAtoms, 3);
    EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), folder + "\r\n");
}

TEST_F(MolvistaWindowTest, OpenStopsWhenTheConfigurationFileCannotBeWritten) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Water\\";
    writeModel(folder, water());
    std::filesystem::remove_all(host("C:\\Corvathen\\Config"));
    answerFileDialog(folder + "InfTable.txt");
    window->mnuOpen->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Molvista");
    EXPECT_EQ(messages[0].text.rfind("Cannot create file \"C:\\Corvathen\\Config\\ToCalculate.ini\". ", 0), 0u)
        << messages[0].text;
    EXPECT_EQ(Molecule.nAtoms, 0);
    EXPECT_EQ(window->windowTitle(), "Molvista");
    EXPECT_TRUE(window->mnuOpen->isEnabled());
    EXPECT_FALSE(TfrmGL::menuEnabled(window->mnuEditModel));
}

TEST_F(MolvistaWindowTest, CancelledDialogsChangeNothing) {
    TfrmGL& w = *window;
    answerFileDialog(std::nullopt);
    w.mnuOpen->trigger();
    EXPECT_EQ(w.windowTitle(), "Molvista");
    EXPECT_TRUE(w.mnuOpen->isEnabled());
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuEditModel));
    EXPECT_FALSE(std::filesystem::exists(host("C:\\Corvathen\\Config\\ToCalculate.ini")));

    w.mnuNew->trigger();
    answerFileDialog(std::nullopt);
    w.mnuSaveAs->trigger();
    EXPECT_EQ(dialogRequests.size(), 2u);
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuSave->isEnabled());
    EXPECT_EQ(ModelFolder, "");
    EXPECT_TRUE(messages.empty());
}

TEST_F(MolvistaWindowTest, FailedOpenShowsTheErrorAndLeavesAnEmptyModel) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Broken\\";
    writeModel(folder, water());
    std::filesystem::remove(host(folder + "AtomSymbols.txt"));
    answerFileDialog(folder + "InfTable.txt");

    TfrmGL& w = *window;
    w.mnuOpen->trigger();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Molvista");
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text.rfind("Cannot open file \"" + folder + "AtomSymbols.txt\". ", 0), 0u)
        << messages[0].text;
    EXPECT_EQ(messages[0].text.back(), '.');

    EXPECT_EQ(Molecule.nAtoms, 0);
    EXPECT_TRUE(Molecule.Coords.empty());
    EXPECT_EQ(Molecule.nBonds, 0);
    EXPECT_EQ(ViewRadius, 0.0);
    EXPECT_EQ(w.windowTitle(), "Molvista");
    EXPECT_TRUE(w.mnuNew->isEnabled());
    EXPECT_TRUE(w.mnuOpen->isEnabled());
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuEditModel));
    // The configuration file already names the chosen folder.
    EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), folder + "\r\n");

    // Open may be tried again and succeeds once the folder is whole.
    writeModel(folder, water());
    answerFileDialog(folder + "InfTable.txt");
    w.mnuOpen->trigger();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Molecule.nAtoms, 3);
    EXPECT_EQ(w.windowTitle().toStdString(), folder);
}

TEST_F(MolvistaWindowTest, SaveAsWritesTheFolderAndNamesItThenSaveRewritesIt) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Built\\";
    std::filesystem::create_directories(host(folder));
    TfrmGL& w = *window;
    w.mnuNew->trigger();

    answerFileDialog(folder + "InfTable.txt");
    w.mnuSaveAs->trigger();
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].kind, FileDialogRequest::Save);
    EXPECT_EQ(dialogRequests[0].initialFolder, "C:\\Corvathen");
    EXPECT_EQ(dialogRequests[0].filter, "Text files (*.txt)|*.txt");
    EXPECT_EQ(dialogRequests[0].fileName, "InfTable.txt");
    EXPECT_TRUE(messages.empty());

    const std::string zeros =
        "           0           0           0           0           0           0\r\n"
        "           0           1           0\r\n";
    EXPECT_EQ(readFile(host(folder + "InfTable.txt")), zeros);
    EXPECT_EQ(readFile(host(folder + "AtomCoords.txt")), "");
    EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), folder + "\r\n");
    EXPECT_EQ(ModelFolder, folder);
    EXPECT_EQ(w.windowTitle(), "Untitled");
    EXPECT_TRUE(w.mnuSave->isEnabled());
    EXPECT_FALSE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuNew->isEnabled());
    EXPECT_FALSE(w.mnuOpen->isEnabled());

    // An edit, then Save: the folder is rewritten, "ToCalculate.ini" is left alone.
    Molecule = water();
    modelfolder::WriteToCalculateIni("C:\\Elsewhere\\");
    w.mnuSave->trigger();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(readFile(host(folder + "InfTable.txt")),
              "           3           2           1           0           0           0\r\n"
              "           3           1           0\r\n");
    EXPECT_EQ(readFile(host(folder + "AtomSymbols.txt")), "O\r\nH\r\nH\r\n");
    EXPECT_EQ(readFile(host("C:\\Corvathen\\Config\\ToCalculate.ini")), "C:\\Elsewhere\\\r\n");
    EXPECT_TRUE(w.mnuSave->isEnabled());
}

TEST_F(MolvistaWindowTest, FailedSaveAsKeepsSaveAsOffered) {
    TfrmGL& w = *window;
    w.mnuNew->trigger();
    answerFileDialog("C:\\No\\Such\\Folder\\InfTable.txt");
    w.mnuSaveAs->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Molvista");
    EXPECT_EQ(messages[0].text, "Invalid filename.");
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_FALSE(w.mnuSave->isEnabled());
    // No file changes: "ToCalculate.ini" is written with the model or not at all.
    EXPECT_FALSE(std::filesystem::exists(host("C:\\Corvathen\\Config\\ToCalculate.ini")));
    EXPECT_EQ(ModelFolder, "");

    // Nor is the model written when "ToCalculate.ini" cannot be.
    const std::string folder = "C:\\Morvalentix\\Molecules\\Built\\";
    std::filesystem::create_directories(host(folder));
    std::filesystem::remove_all(host("C:\\Corvathen\\Config"));
    answerFileDialog(folder + "InfTable.txt");
    w.mnuSaveAs->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text.rfind("Cannot create file \"C:\\Corvathen\\Config\\ToCalculate.ini\". ", 0), 0u)
        << messages[1].text;
    EXPECT_TRUE(std::filesystem::is_empty(host(folder)));
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_EQ(ModelFolder, "");
}

TEST_F(MolvistaWindowTest, SaveAndSaveAsRefuseMoreAtomsThanTheFolderHoldsBeforeWritingAnything) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Big\\";
    std::filesystem::create_directories(host(folder));
    const std::string refused =
        "The model has 10000 atoms; a model folder holds at most 9999, as atom numbers have four columns.";
    TfrmGL& w = *window;
    w.mnuNew->trigger();
    Molecule = water();
    for (int i = 3; i < 10000; ++i) {
        Molecule.Coords.push_back({0.01f * static_cast<float>(i), 5, 0});
        Molecule.Masses.push_back(1.088);
        Molecule.Symbols.push_back("H");
    }
    Molecule.nAtoms = 10000;

    // Save As asks for no name and names no folder.
    answerFileDialog(folder + "InfTable.txt");
    w.mnuSaveAs->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, refused);
    EXPECT_TRUE(dialogRequests.empty());
    EXPECT_FALSE(std::filesystem::exists(host("C:\\Corvathen\\Config\\ToCalculate.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(host(folder)));
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());
    EXPECT_EQ(Molecule.nAtoms, 10000);

    // Save of a folder saved before leaves it as it was.
    Molecule.nAtoms = 3;
    Molecule.Coords.resize(3);
    w.mnuSaveAs->trigger();
    const std::string coords = readFile(host(folder + "AtomCoords.txt"));
    Molecule.Coords.push_back({9, 9, 9});
    Molecule.Masses.resize(10000, 1.088);
    Molecule.Symbols.resize(10000, "H");
    Molecule.Coords.resize(10000, {1, 1, 1});
    Molecule.nAtoms = 10000;
    w.mnuSave->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, refused);
    EXPECT_EQ(readFile(host(folder + "AtomCoords.txt")), coords);
    EXPECT_EQ(Molecule.Coords.size(), 10000u);
}

TEST_F(MolvistaWindowTest, SaveOfADegenerateCoordinateWarnsAndWritesZeros) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Line\\";
    std::filesystem::create_directories(host(folder));
    TfrmGL& w = *window;
    w.mnuNew->trigger();
    Molecule = water();
    Molecule.Coords = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};  // the alpha's atoms on one line
    answerFileDialog(folder + "InfTable.txt");
    w.mnuSaveAs->trigger();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages[0].text,
              "These internal coordinates have degenerate geometry and were saved with B-matrix rows of zeros:\n"
              "alpha 1: atoms 2, 1 and 3 lie on one line");
    const std::string alphas = readFile(host(folder + "BaStructures.txt"));
    EXPECT_EQ(alphas.find("nan"), std::string::npos) << alphas;
    EXPECT_EQ(alphas.find("inf"), std::string::npos) << alphas;
    EXPECT_TRUE(w.mnuSave->isEnabled());  // everything else was saved

    // A hi whose first plane is perpendicular to its axis: no atoms coincide or lie in line, and
    // the warning says what is degenerate.
    Molecule.Coords = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Molecule.His = {{2, 1, 3, 5, 0, 0, 2, 1, 3, 1, 0, 0}};  // plane 1 about z, plane 2 about x
    Molecule.nHi = 1;
    w.mnuSave->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text,
              "These internal coordinates have degenerate geometry and were saved with B-matrix rows of zeros:\n"
              "hi 1: the axis of plane 1 lies along the normal of that plane");
}

// Each view key's effect on the view state, from the state New leaves.
TEST_F(MolvistaWindowTest, ViewKeysChangeTheViewState) {
    struct Case {
        Qt::Key key;
        bool shift;
        std::function<double()> value;
        double before, after;
    };
    auto& v = ViewState;
    const std::vector<Case> cases = {
        {Qt::Key_Right, false, [&] { return v.angleX; }, 0, 5},
        {Qt::Key_Right, true, [&] { return v.angleX; }, 0, -5},
        {Qt::Key_Up, false, [&] { return v.angleY; }, 0, 5},
        {Qt::Key_Up, true, [&] { return v.angleY; }, 0, -5},
        {Qt::Key_Down, false, [&] { return v.angleZ; }, 0, 5},
        {Qt::Key_Down, true, [&] { return v.angleZ; }, 0, -5},
        {Qt::Key_Left, false, [&] { return v.scale; }, 1, 1.05f},
        {Qt::Key_Left, true, [&] { return v.scale; }, 1, 0.95f},
        {Qt::Key_X, false, [&] { return v.shiftX; }, 0, 0.2f},
        {Qt::Key_X, true, [&] { return v.shiftX; }, 0, -0.2f},
        {Qt::Key_Y, false, [&] { return v.shiftY; }, 0, 0.2f},
        {Qt::Key_Y, true, [&] { return v.shiftY; }, 0, -0.2f},
        {Qt::Key_Z, false, [&] { return v.shiftZ; }, 0, 0.2f},
        {Qt::Key_Z, true, [&] { return v.shiftZ; }, 0, -0.2f},
        {Qt::Key_W, false, [&] { return v.wallsOn; }, 1, 0},
        {Qt::Key_W, true, [&] { return v.wallsOn; }, 1, 0},
        {Qt::Key_L, false, [&] { return v.lightPosition[0]; }, 0, -5},
        {Qt::Key_L, true, [&] { return v.lightPosition[0]; }, 0, -5},
        {Qt::Key_R, false, [&] { return v.lightPosition[0]; }, 0, 5},
        {Qt::Key_H, false, [&] { return v.hullsOn; }, 1, 0},
        {Qt::Key_G, false, [&] { return v.hullDrawStyle; }, GLU_FILL, GLU_LINE},
        {Qt::Key_D, true, [&] { return v.hullDrawStyle; }, GLU_FILL, GLU_POINT},
        {Qt::Key_N, false, [&] { return v.numbersOn; }, 0, 1},
    };
    window->mnuNew->trigger();
    for (const Case& c : cases) {
        ResetViewState();
        ASSERT_EQ(c.value(), c.before) << "key " << c.key;
        pressKey(c.key, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(c.value(), c.after) << "key " << c.key << (c.shift ? " with Shift" : "");
    }

    // S back to solid; a second W switches walls on again; other keys change nothing.
    ResetViewState();
    pressKey(Qt::Key_D);
    pressKey(Qt::Key_S);
    EXPECT_EQ(v.hullDrawStyle, GLU_FILL);
    pressKey(Qt::Key_W);
    pressKey(Qt::Key_W);
    EXPECT_EQ(v.wallsOn, 1);
    const TViewState before = v;
    pressKey(Qt::Key_Q);
    pressKey(Qt::Key_F1);
    EXPECT_EQ(std::memcmp(&before, &v, sizeof v), 0);
}

TEST_F(MolvistaWindowTest, InitialViewKeyResetsPositionButNotTheToggles) {
    window->mnuNew->trigger();
    auto& v = ViewState;
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_X, Qt::Key_Y, Qt::Key_Z,
                      Qt::Key_R, Qt::Key_G, Qt::Key_W, Qt::Key_H, Qt::Key_N})
        pressKey(k);
    v.atomRadius = 0.5;
    v.hullRadius = 0.9;
    v.lightPosition[1] = 3;
    pressKey(Qt::Key_I, Qt::ShiftModifier);
    EXPECT_EQ(v.angleX, 0.0f);
    EXPECT_EQ(v.angleY, 0.0f);
    EXPECT_EQ(v.angleZ, 0.0f);
    EXPECT_EQ(v.shiftX, 0.0f);
    EXPECT_EQ(v.shiftY, 0.0f);
    EXPECT_EQ(v.shiftZ, 0.0f);
    EXPECT_EQ(v.scale, 1.0f);
    EXPECT_EQ(v.hullDrawStyle, GLU_FILL);
    EXPECT_EQ(v.atomRadius, 0.08);
    EXPECT_EQ(v.hullRadius, 0.3);
    EXPECT_EQ(v.lightPosition[0], 0.0f);
    EXPECT_EQ(v.lightPosition[1], 3.0f);
    EXPECT_EQ(v.wallsOn, 0);
    EXPECT_EQ(v.hullsOn, 0);
    EXPECT_EQ(v.numbersOn, 1);
    EXPECT_EQ(ViewRadius, 1.5);
}

TEST_F(MolvistaWindowTest, ScaleStepsAreSinglePrecisionAndUnbounded) {
    window->mnuNew->trigger();
    for (int i = 0; i < 20; ++i) pressKey(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_NEAR(ViewState.scale, 0.0, 1e-6);
    pressKey(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_LT(ViewState.scale, 0.0f);
    for (int i = 0; i < 80; ++i) pressKey(Qt::Key_Right);
    EXPECT_EQ(ViewState.angleX, 400.0f);
}

TEST_F(MolvistaWindowTest, KeysBeforeNewChangeTheStateThatNewResets) {
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_W);
    EXPECT_EQ(ViewState.angleX, 5.0f);
    EXPECT_EQ(ViewState.wallsOn, 1);
    window->mnuNew->trigger();
    EXPECT_EQ(ViewState.angleX, 0.0f);
    EXPECT_EQ(ViewState.wallsOn, 1);
}

TEST_F(MolvistaWindowTest, EscapeClosesTheWindow) {
    window->mnuNew->trigger();
    const TViewState before = ViewState;
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(std::memcmp(&before, &ViewState, sizeof before), 0);
}

TEST_F(MolvistaWindowTest, ExitClosesTheWindow) {
    window->mnuExit->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MolvistaWindowTest, EditingDialogsDisableAndEnableTheFiveMenus) {
    TfrmGL& w = *window;
    w.mnuNew->trigger();
    w.DisableMainMenus();
    for (QMenu* m : {w.mnuFile, w.mnuEditModel, w.mnuSymmetry, w.mnuAngles, w.mnuTransform})
        EXPECT_FALSE(TfrmGL::menuEnabled(m));
    EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuHelp));
    EXPECT_TRUE(w.mnuSaveAs->isEnabled());  // items keep their own states
    w.EnableMainMenus();
    for (QMenu* m : {w.mnuFile, w.mnuEditModel, w.mnuSymmetry, w.mnuAngles, w.mnuTransform})
        EXPECT_TRUE(TfrmGL::menuEnabled(m));
    EXPECT_FALSE(w.mnuNew->isEnabled());
    EXPECT_FALSE(w.mnuTurnMainAxes->isEnabled());
}

TEST_F(MolvistaWindowTest, HelpForms) {
    TfrmGL& w = *window;
    w.mnuKeyShortCuts->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.frmShortCuts->isVisible());
    EXPECT_FALSE(w.frmShortCuts->isModal());
    EXPECT_EQ(w.frmShortCuts->windowTitle(), "Keyboard ShortCuts");
    EXPECT_EQ(w.frmShortCuts->size(), QSize(335, 545));
    const QPoint offCentre = w.frmShortCuts->frameGeometry().center() - w.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << ", " << offCentre.y();
    EXPECT_TRUE(w.frmShortCuts->MemoShortCuts->isReadOnly());
    const QStringList lines = w.frmShortCuts->MemoShortCuts->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[0], " Key ShortCuts");
    EXPECT_EQ(lines[2], "Initial View" + QString(44, ' ') + "i  (dosn't work in animations)");
    EXPECT_EQ(lines[5], "Rotate of X antiCounterClockWise       Shift+Right arrow");
    EXPECT_EQ(lines[23], "Scale negaitive" + QString(36, ' ') + "Shift+Left arrow");
    EXPECT_EQ(lines[28], "Light position to right" + QString(28, ' ') + "r     (dosn't work in animations)");
    EXPECT_EQ(lines[31], QString(9, ' ') + "Hides Solid" + QString(34, ' ') + "s");
    EXPECT_EQ(lines[32], QString(19, ' ') + "Grid" + QString(35, ' ') + "g");
    EXPECT_EQ(lines[35], "Atom Numbers toggle" + QString(26, ' ') + "n");
    for (int empty : {2, 4, 7, 10, 13, 16, 19, 22, 25, 27, 30, 35})
        EXPECT_EQ(lines[empty - 1], "") << "line " << empty;
    EXPECT_FALSE(TfrmGL::menuEnabled(w.mnuEditModel));  // the menus are left alone
    EXPECT_TRUE(TfrmGL::menuEnabled(w.mnuFile));
    w.frmShortCuts->btnClose->click();
    EXPECT_FALSE(w.frmShortCuts->isVisible());

    TfrmAbout& about = *w.frmAbout;
    EXPECT_EQ(about.windowTitle(), "About program");
    EXPECT_EQ(about.Label1->text(), "Program shows molecule from ");
    EXPECT_EQ(about.Label2->text(), "Morvalentix\\Molecules folder");
    EXPECT_EQ(about.Label6->text(), "and open file InfTable.");
    EXPECT_EQ(about.btnClose->text(), "Close");
}

TEST_F(MolvistaWindowTest, AppendAtomTypeAddsAndSelects) {
    window->mnuNew->trigger();
    AppendAtomType("He", "4.003");
    AppendAtomType("He", "4.003");
    ASSERT_EQ(Molecule.AtomTypes.size(), 4u);
    EXPECT_EQ(Molecule.AtomTypes[2], (modelfolder::TAtomType{"He", 4.003}));
    EXPECT_EQ(Molecule.AtomTypes[3], Molecule.AtomTypes[2]);
    EXPECT_EQ(SelectedAtomType, 3);

    AppendAtomType("", "1");
    EXPECT_EQ(Molecule.AtomTypes[4].symbol, "");
    EXPECT_EQ(SelectedAtomType, 4);

    RunCommand([] { AppendAtomType("Xx", "abc"); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Molvista");
    EXPECT_EQ(messages[0].text, "'abc' is not a valid floating point value.");
    ASSERT_EQ(Molecule.AtomTypes.size(), 6u);
    EXPECT_EQ(Molecule.AtomTypes[5], (modelfolder::TAtomType{"Xx", 0.0}));
    EXPECT_EQ(SelectedAtomType, 4);
}

TEST_F(MolvistaWindowTest, TypedMassesTakeThePointAndTheLocaleSeparator) {
    window->mnuNew->trigger();
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
    AppendAtomType("N", "14,003");
    AppendAtomType("O", "15.999");
    QLocale::setDefault(saved);
    ASSERT_EQ(Molecule.AtomTypes.size(), 4u);
    EXPECT_EQ(Molecule.AtomTypes[2].mass, 14.003);
    EXPECT_EQ(Molecule.AtomTypes[3].mass, 15.999);
    EXPECT_TRUE(messages.empty());
}
