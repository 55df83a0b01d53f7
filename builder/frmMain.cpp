#include "builder/frmMain.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <string>

#include "builder/AboutUnit.h"
#include "builder/CommonDialogs.h"
#include "builder/HelpShortCuts.h"
#include "builder/routs/Routs.h"

TfrmGL* frmGL = nullptr;

// ---- The routines' window side ---------------------------------------------------------------

namespace {

char localeDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}

// Installed before main() runs, so every command and every test finds them in place.
[[maybe_unused]] const bool routsHooksInstalled = [] {
    RoutsHooks.showStatusText = [](const std::string& text) {
        if (frmGL) frmGL->setStatusText(QString::fromStdString(text));
    };
    RoutsHooks.resetView = &ResetViewState;
    RoutsHooks.fitViewRadius = [] {
        ViewRadius = 0;
        for (int i = 0; i < Molecule.nAtoms; ++i) modelfolder::UpdateMaxRadius(Molecule.Coords, i, ViewRadius);
        ViewRadius += ViewState.hullRadius;
    };
    RoutsHooks.resetViewAtStart = [] {
        ViewState = TViewState{};
        ViewRadius = 0;
        SphereListsEnabled = true;
    };
    RoutsHooks.localeDecimalSeparator = &localeDecimalSeparator;
    return true;
}();

}  // namespace

// ---- TfrmGL ----------------------------------------------------------------------------------

TfrmGL::TfrmGL(QWidget* parent) : QMainWindow(parent) {
    frmGL = this;
    setWindowTitle("Molvista");
    resize(543, 570);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));  // cream
    setPalette(pal);

    createMenus();
    StatusBar1 = statusBar();
    statusLabel_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusLabel_, 1);

    view = new GLView(this);
    QFont f("Times New Roman");
    f.setPixelSize(16);
    f.setBold(true);
    f.setItalic(true);
    view->setFont(f);
    setCentralWidget(view);
    view->setFocus();

    FormCreate();
}

TfrmGL::~TfrmGL() {
    FormDestroy();
    if (frmGL == this) frmGL = nullptr;
}

void TfrmGL::createMenus() {
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, const char* caption, void (TfrmGL::*handler)()) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, [this, handler] { RunCommand([&] { (this->*handler)(); }); });
        return a;
    };

    mnuFile = bar->addMenu("&File");
    mnuNew = item(mnuFile, "&New", &TfrmGL::mnuNewClick);
    mnuOpen = item(mnuFile, "&Open", &TfrmGL::mnuOpenClick);
    mnuSave = item(mnuFile, "&Save", &TfrmGL::mnuSaveClick);
    mnuSaveAs = item(mnuFile, "Save &As ...", &TfrmGL::mnuSaveAsClick);
    N1 = mnuFile->addSeparator();
    mnuExit = item(mnuFile, "&Exit", &TfrmGL::mnuExitClick);

    mnuEditModel = bar->addMenu("&Atoms-Bonds");
    mnuAddAtomCoords = item(mnuEditModel, "Add Atom with Coords", &TfrmGL::mnuAddAtomCoordsClick);
    mnuAddAtomRotatingVector =
        item(mnuEditModel, "Add Atom Rotating Vector", &TfrmGL::mnuAddAtomRotatingVectorClick);
    N2 = mnuEditModel->addSeparator();
    mnuAddBonds = item(mnuEditModel, "Add Bonds", &TfrmGL::mnuAddBondsClick);
    N3 = mnuEditModel->addSeparator();
    mnuSymmetry = mnuEditModel->addMenu("&Symmetry");
    mnuInverseCentre = item(mnuSymmetry, "Inverse Centre", &TfrmGL::mnuInverseCentreClick);
    mnuPlaneX = item(mnuSymmetry, "Plane with normal X", &TfrmGL::mnuPlaneXClick);
    mnuPlaneY = item(mnuSymmetry, "Plane with normal Y", &TfrmGL::mnuPlaneYClick);
    mnuPlaneZ = item(mnuSymmetry, "Plane with normal Z", &TfrmGL::mnuPlaneZClick);
    mnuAxis = item(mnuSymmetry, "Axis ...", &TfrmGL::mnuAxisClick);

    mnuAngles = bar->addMenu("&Angles");
    mnuAlphas = item(mnuAngles, "Alphas automaticaly", &TfrmGL::mnuAlphasClick);
    mnuAddGammas = item(mnuAngles, "Add Gammas...", &TfrmGL::mnuAddGammasClick);
    mnuAddRos = item(mnuAngles, "Add Ros...", &TfrmGL::mnuAddRosClick);
    mnuAddHis = item(mnuAngles, "Add His ...", &TfrmGL::mnuAddHisClick);

    mnuTransform = bar->addMenu("&Transform");
    mnuChangeAtom = item(mnuTransform, "Change Atom", &TfrmGL::mnuChangeAtomClick);
    mnuDeleteAtom = item(mnuTransform, "Delete Atom,,,", &TfrmGL::mnuDeleteAtomClick);
    mnuTurnAtomGroup = item(mnuTransform, "Turn Atom Group ...", &TfrmGL::mnuTurnAtomGroupClick);
    mnuShiftAtomGroup = item(mnuTransform, "Shift Atom Group ...", &TfrmGL::mnuShiftAtomGroupClick);
    mnuToOrigin = item(mnuTransform, "Shift Mass Centre to 0,0,0", &TfrmGL::mnuToOriginClick);
    mnuTurnMainAxes = item(mnuTransform, "Turn Main Axes Home", &TfrmGL::mnuTurnMainAxesClick);

    mnuHelp = bar->addMenu("&Help");
    mnuAbout = item(mnuHelp, "&About", &TfrmGL::mnuAboutClick);
    mnuKeyShortCuts = item(mnuHelp, "Key Shortcuts", &TfrmGL::mnuKeyShortCutsClick);

    mnuSave->setEnabled(false);
    mnuSaveAs->setEnabled(false);
    mnuEditModel->menuAction()->setEnabled(false);
    mnuSymmetry->menuAction()->setEnabled(false);
    mnuAngles->menuAction()->setEnabled(false);
    mnuTransform->menuAction()->setEnabled(false);
    mnuTurnMainAxes->setEnabled(false);
}

void TfrmGL::setStatusText(const QString& text) { statusLabel_->setText(text); }
QString TfrmGL::statusText() const { return statusLabel_->text(); }

bool TfrmGL::menuEnabled(const QMenu* menu) { return menu->menuAction()->isEnabled(); }

void TfrmGL::DisableMainMenus() {
    for (QMenu* m : {mnuEditModel, mnuFile, mnuSymmetry, mnuAngles, mnuTransform})
        m->menuAction()->setEnabled(false);
}

void TfrmGL::EnableMainMenus() {
    for (QMenu* m : {mnuEditModel, mnuFile, mnuSymmetry, mnuAngles, mnuTransform})
        m->menuAction()->setEnabled(true);
}

void TfrmGL::FormCreate() {
    ViewState.lightPosition[0] = 0;
    ViewState.lightPosition[1] = 10;
    ViewState.lightPosition[2] = 10;
    ViewState.lightPosition[3] = 1;
    ViewRadius = 0;
    for (int i = 1; i <= 6; ++i) Directions[i] = modelfolder::Directions[i];

    frmAbout = new TfrmAbout(this);
    frmShortCuts = new TfrmShortCuts(this);
    createEditingDialogs();
}

void TfrmGL::FormDestroy() {
    if (view) view->releaseGL();
}

void TfrmGL::keyPressEvent(QKeyEvent* e) { FormKeyDown(e->key(), e->modifiers()); }

// ---- File and Help commands ------------------------------------------------------------------

namespace {

// The open and save dialogs both start in "C:\Corvathen" and propose "InfTable.txt".
FileDialogRequest modelFileRequest(FileDialogRequest::Kind kind) {
    FileDialogRequest r;
    r.kind = kind;
    r.initialFolder = "C:\\Corvathen";
    r.fileName = "InfTable.txt";
    r.filter = "Text files (*.txt)|*.txt";
    const bool open = kind == FileDialogRequest::Open;
    r.defaultExt = open ? "txt" : ".txt";
    r.fileMustExist = open;
    return r;
}

// Coordinates whose geometry has no B-matrix row were saved with zeros: say so, and what is
// degenerate in each.
void warnDegenerate(QWidget* parent, const modelfolder::WriteResult& result) {
    if (result.degenerate.empty()) return;
    std::string text =
        "These internal coordinates have degenerate geometry and were saved with B-matrix rows of zeros:";
    for (const auto& d : result.degenerate)
        text += std::string("\n") + modelfolder::CoordKindName(d.kind) + " " + std::to_string(d.number) + ": " +
                d.reason;
    ShowMessage(parent, "Warning", text, MessageKind::Warning);
}

}  // namespace

void TfrmGL::mnuNewClick() {
    setWindowTitle("Untitled");
    ResetModelAndView();
    ShowModelCounts();
    ViewRadius = 1.5;
    EnableMainMenus();
    mnuSaveAs->setEnabled(true);
    mnuNew->setEnabled(false);
    mnuOpen->setEnabled(false);
    FormResize();
}

void TfrmGL::mnuOpenClick() {
    const auto chosen = ExecuteFileDialog(this, modelFileRequest(FileDialogRequest::Open));
    if (!chosen) return;
    ChosenFileName = *chosen;
    SetModelFolder();
    ResetModelAndView();
    try {
        ReadModelFolder();
    } catch (...) {
        // The reader changes nothing when it fails: the model stays reset and empty, and the
        // view stays undrawn as before.
        ViewRadius = 0;
        throw;
    }
    setWindowTitle(QString::fromStdString(ModelFolder));
    EnableMainMenus();
    mnuSave->setEnabled(true);
    mnuNew->setEnabled(false);
    mnuOpen->setEnabled(false);
    mnuSaveAs->setEnabled(false);
    FormResize();
}

void TfrmGL::mnuSaveAsClick() {
    // A model the folder cannot hold is refused before a name is asked for or anything written.
    modelfolder::CheckAtomCount(Molecule.nAtoms);
    const auto chosen = ExecuteFileDialog(this, modelFileRequest(FileDialogRequest::Save));
    if (!chosen) return;
    ChosenFileName = *chosen;
    const modelfolder::WriteResult result = SaveModelFolderAs();
    mnuSave->setEnabled(true);
    mnuNew->setEnabled(false);
    mnuSaveAs->setEnabled(false);
    mnuOpen->setEnabled(false);
    warnDegenerate(this, result);
}

void TfrmGL::mnuSaveClick() { warnDegenerate(this, WriteModelFolder()); }

void TfrmGL::mnuExitClick() { close(); }

void TfrmGL::mnuAboutClick() { frmAbout->exec(); }

void TfrmGL::mnuKeyShortCutsClick() {
    if (!frmShortCuts->isVisible()) {
        // Centred on the main window by our own reckoning: Qt's guess of the window frames is
        // off where there is no window manager to ask.
        QRect r = frmShortCuts->geometry();
        r.moveCenter(geometry().center());
        frmShortCuts->move(r.topLeft());
    }
    frmShortCuts->show();
    frmShortCuts->raise();
}
