#pragma once
// The 3D view of Molvista's main window: the view state and the keys that change it, the OpenGL
// drawing of the scene, and the OpenGL surface of the window's client area.
#include <QOpenGLWidget>

#include <map>
#include <tuple>

class QKeyEvent;
class GLUquadric;
class TfrmGL;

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
