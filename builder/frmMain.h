#pragma once
// Molvista's main window: menu, status bar and the keyboard-driven 3D view of the model.
#include <QMainWindow>

#include <string>

#include "builder/frmMainView.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QKeyEvent;
class TfrmAbout;
class TfrmShortCuts;

class TfrmGL : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmGL(QWidget* parent = nullptr);
    ~TfrmGL() override;

    // Main menu.
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* N1 = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuEditModel = nullptr;  // "&Atoms-Bonds"
    QAction* mnuAddAtomCoords = nullptr;
    QAction* mnuAddAtomRotatingVector = nullptr;
    QAction* N2 = nullptr;
    QAction* mnuAddBonds = nullptr;
    QAction* N3 = nullptr;
    QMenu* mnuSymmetry = nullptr;
    QAction* mnuInverseCentre = nullptr;
    QAction* mnuPlaneX = nullptr;
    QAction* mnuPlaneY = nullptr;
    QAction* mnuPlaneZ = nullptr;
    QAction* mnuAxis = nullptr;
    QMenu* mnuAngles = nullptr;
    QAction* mnuAlphas = nullptr;
    QAction* mnuAddGammas = nullptr;
    QAction* mnuAddRos = nullptr;
    QAction* mnuAddHis = nullptr;
    QMenu* mnuTransform = nullptr;
    QAction* mnuChangeAtom = nullptr;
    QAction* mnuDeleteAtom = nullptr;
    QAction* mnuTurnAtomGroup = nullptr;
    QAction* mnuShiftAtomGroup = nullptr;
    QAction* mnuToOrigin = nullptr;
    QAction* mnuTurnMainAxes = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuKeyShortCuts = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    GLView* view = nullptr;
    TfrmAbout* frmAbout = nullptr;
    TfrmShortCuts* frmShortCuts = nullptr;

    // The status bar's one simple panel.
    void setStatusText(const QString& text);
    QString statusText() const;

    // Whether a top-level menu or submenu (mnuFile, mnuSymmetry, ...) is enabled.
    static bool menuEnabled(const QMenu* menu);

    // Disables / enables Atoms-Bonds, File, Symmetry, Angles and Transform; items keep their states.
    void DisableMainMenus();
    void EnableMainMenus();

    void FormCreate();
    void FormDestroy();
    void FormPaint();
    // Projection from ViewRadius and the window size, then a repaint: the redraw of every command.
    void FormResize();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    const TProjection& projection() const { return projection_; }

    // Creates the editing dialogs, once, at program start.
    void createEditingDialogs();

public slots:
    void mnuNewClick();
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuExitClick();
    void mnuAboutClick();
    void mnuKeyShortCutsClick();

    // Editing commands.
    void mnuAddAtomCoordsClick();
    void mnuAddAtomRotatingVectorClick();
    void mnuAddBondsClick();
    void mnuInverseCentreClick();
    void mnuPlaneXClick();
    void mnuPlaneYClick();
    void mnuPlaneZClick();
    void mnuAxisClick();
    void mnuAlphasClick();
    void mnuAddGammasClick();
    void mnuAddRosClick();
    void mnuAddHisClick();
    void mnuChangeAtomClick();
    void mnuDeleteAtomClick();
    void mnuTurnAtomGroupClick();
    void mnuShiftAtomGroupClick();
    void mnuToOriginClick();
    void mnuTurnMainAxesClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void createMenus();
    TProjection projection_;
    QLabel* statusLabel_ = nullptr;
};

// The main window, while it exists.
extern TfrmGL* frmGL;
