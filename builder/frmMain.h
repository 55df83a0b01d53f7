#pragma once
// Molvista's main window: menu, status bar and the keyboard-driven 3D view of the model.
#include <QMainWindow>
#include <QOpenGLWidget>

#include <map>
#include <string>
#include <tuple>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QKeyEvent;
class GLUquadric;
class TfrmGL;
class TfrmAbout;
class TfrmShortCuts;

// The view state, one set for the whole run.
struct TViewState {
    float angleX = 0, angleY = 0, angleZ = 0;  // degrees
    float shiftX = 0, shiftY = 0, shiftZ = 0;
    float scale = 0;
    float lightPosition[4] = {0, 0, 0, 0};
    unsigned char wallsOn = 0;
    unsigned char hullsOn = 0;
    unsigned char numbersOn = 0;
    double atomRadius = 0;
    double hullRadius = 0;
    int hullDrawStyle = 0;  // a GLU quadric draw style
};
extern TViewState ViewState;

// Half-size of everything drawn; nothing is drawn while it is below 0.5.
extern double ViewRadius;

// The values New and Open reset the view to (part of ResetModelAndView).
void ResetViewState();

// Virtual-key codes the view keys are told by.
enum : int {
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
};
// The virtual-key code of a Qt key (letters 65..90), or 0 for keys without one here.
int VirtualKeyOf(int qtKey);

// Changes the view state for one key; draws nothing.
void HandleViewKey(int key, bool shift);

// Spheres are drawn from display lists compiled once (true) or built by GLU every frame (false);
// the picture is the same.
extern bool SphereListsEnabled;

// Drawing routines; they need the view's OpenGL context to be current.
void DrawScene();
void DrawWalls();
void DrawGlText(const char* text);  // glyph lists from 1000, one byte per character

// The frustum FormResize chose; applied at each paint.
struct TProjection {
    double left = 0, right = 0, bottom = 0, top = 0, nearPlane = 0, farPlane = 0;
    double radius = 0;
    int width = 0, height = 0;
};

// The OpenGL surface of the main window's client area.
class GLView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit GLView(TfrmGL* owner);
    ~GLView() override;

    GLUquadric* Quadric = nullptr;
    // Display list of a sphere, compiled on first use and kept: the geometry is built once.
    unsigned sphereList(double radius, int slices, int stacks, int drawStyle);
    void releaseGL();
    // Draws one frame into the view's framebuffer now and waits until it is done.
    void drawNow();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TfrmGL* owner_;
    std::map<std::tuple<double, int, int, int>, unsigned> spheres_;
    bool glReady_ = false;
};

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
