// The main window's 3D view: the view state and its keys, the OpenGL drawing of the scene, and
// the view's surface with the window's resize, paint and key handlers.
#include "builder/frmMainView.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstring>
#include <string>

#include "builder/frmMain.h"
#include "builder/routs/Routs.h"

TViewState ViewState;
double ViewRadius = 0;
bool SphereListsEnabled = true;

namespace {

constexpr GLuint GlyphListBase = 1000;
constexpr int GlyphCount = 255;  // character codes 0 .. 254

// The view whose context is current while a frame is drawn (for its sphere lists).
GLView* drawingView = nullptr;

// Builds one bitmap glyph per character code into the display lists from GlyphListBase.
void buildGlyphLists(const QFont& font) {
    QFont f = font;
    f.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(f);
    const int ascent = fm.ascent(), descent = fm.descent();
    const int height = ascent + descent;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < GlyphCount; ++code) {
        const QChar ch = QChar::fromLatin1(char(code));
        const bool printable = code >= 32 && ch.isPrint();
        const int advance = printable ? fm.horizontalAdvance(ch) : 0;
        glNewList(GlyphListBase + code, GL_COMPILE);
        if (!printable) {
            glBitmap(0, 0, 0, 0, 0, 0, nullptr);
            glEndList();
            continue;
        }
        const QRect box = fm.boundingRect(ch);
        const int left = std::min(0, box.left());
        const int right = std::max(advance, box.right() + 1);
        const int width = std::max(1, right - left);
        QImage img(width, height, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(-left, ascent, QString(ch));
        }
        const int rowBytes = (width + 7) / 8;
        std::vector<GLubyte> bits(size_t(rowBytes) * height, 0);
        for (int y = 0; y < height; ++y) {
            const int row = height - 1 - y;  // bitmaps run bottom up
            for (int x = 0; x < width; ++x)
                if (qAlpha(img.pixel(x, y)) > 127) bits[size_t(row) * rowBytes + x / 8] |= 0x80 >> (x % 8);
        }
        glBitmap(width, height, float(-left), float(descent), float(advance), 0, bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void setEmission(float r, float g, float b) {
    const GLfloat emission[4] = {r, g, b, 1};
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
}

enum class MassClass { Light, Middle, Heavy };
MassClass massClassOf(double m) {
    if (!(m >= 3)) return MassClass::Light;
    if (m > 13) return MassClass::Heavy;
    return MassClass::Middle;
}

// One ball or hull at the current position: the class decides colour, emission and size.
void drawAtomSphere(MassClass cls, double radius, int slices, int stacks, int style) {
    switch (cls) {
    case MassClass::Light:
        setEmission(0.5f, 0.5f, 0);
        radius /= 2;
        break;
    case MassClass::Heavy:
        glColor3f(0.8f, 0.4f, 0);
        setEmission(0.5f, 0.5f, 0);
        break;
    case MassClass::Middle: setEmission(0, 0.4f, 0.4f); break;
    }
    if (SphereListsEnabled) {
        glCallList(drawingView->sphereList(radius, slices, stacks, style));
    } else {
        gluQuadricDrawStyle(drawingView->Quadric, GLenum(style));
        gluSphere(drawingView->Quadric, radius, slices, stacks);
    }
}

// The raster position (0, 0) of the current model-view, lit like a vertex there. Position and
// normal are handed over in eye coordinates under an identity model-view: some implementations
// (Mesa) light a raster position at its object coordinates, which darkens the axis letters.
void RasterPosAtOrigin() {
    GLdouble m[16];  // column-major
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    GLfloat n[4];
    glGetFloatv(GL_CURRENT_NORMAL, n);
    // Normals go through the inverse transpose of the upper 3 x 3: columns c1 x c2, c2 x c0,
    // c0 x c1 over the determinant.
    const double c[3][3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    auto cross = [](const double* a, const double* b, double* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    double k[3][3];
    cross(c[1], c[2], k[0]);
    cross(c[2], c[0], k[1]);
    cross(c[0], c[1], k[2]);
    const double det = c[0][0] * k[0][0] + c[0][1] * k[0][1] + c[0][2] * k[0][2];
    double eyeNormal[3] = {n[0], n[1], n[2]};
    if (det != 0)
        for (int i = 0; i < 3; ++i) eyeNormal[i] = (n[0] * k[0][i] + n[1] * k[1][i] + n[2] * k[2][i]) / det;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glNormal3dv(eyeNormal);
    glRasterPos4d(m[12], m[13], m[14], m[15]);
    glPopMatrix();
    glNormal3fv(n);
}

// Steps are added in double and stored back as single.
void step(float& value, double by) { value = float(double(value) + by); }

}  // namespace

// ---- View state and keys ---------------------------------------------------------------------

void ResetViewState() {
    TViewState& v = ViewState;
    v.angleY = v.angleZ = v.angleX = 0;
    v.shiftX = v.shiftY = v.shiftZ = 0;
    v.scale = 1;
    v.wallsOn = 1;
    v.hullDrawStyle = GLU_FILL;
    v.hullsOn = 1;
    v.numbersOn = 0;
    v.atomRadius = 0.08;
    v.hullRadius = 0.3;
    v.lightPosition[0] = 0;
}

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    return 0;
}

void HandleViewKey(int key, bool shift) {
    TViewState& v = ViewState;
    const double sign = shift ? -1 : 1;
    auto toggle = [](unsigned char& flag) { flag = flag == 1 ? 0 : 1; };
    switch (key) {
    case VK_RIGHT: step(v.angleX, 5 * sign); break;
    case VK_UP: step(v.angleY, 5 * sign); break;
    case VK_DOWN: step(v.angleZ, 5 * sign); break;
    case VK_LEFT: step(v.scale, 0.05 * sign); break;
    case 'X': step(v.shiftX, 0.2 * sign); break;
    case 'Y': step(v.shiftY, 0.2 * sign); break;
    case 'Z': step(v.shiftZ, 0.2 * sign); break;
    case 'W': toggle(v.wallsOn); break;
    case 'L': step(v.lightPosition[0], -5); break;
    case 'R': step(v.lightPosition[0], 5); break;
    case 'H': toggle(v.hullsOn); break;
    case 'S': v.hullDrawStyle = GLU_FILL; break;
    case 'G': v.hullDrawStyle = GLU_LINE; break;
    case 'D': v.hullDrawStyle = GLU_POINT; break;
    case 'N': toggle(v.numbersOn); break;
    case 'I':
        v.angleX = v.angleY = v.angleZ = 0;
        v.shiftX = v.shiftY = v.shiftZ = 0;
        v.scale = 1;
        v.hullDrawStyle = GLU_FILL;
        v.atomRadius = 0.08;
        v.hullRadius = 0.3;
        v.lightPosition[0] = 0;
        break;
    default: break;
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

void DrawGlText(const char* text) {
    glListBase(GlyphListBase);
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

void DrawWalls() {
    const double R = ViewRadius;
    const GLfloat ambient[4] = {0.1f, 0.4f, 0.6f, 1}, diffuse[4] = {0.9f, 0.6f, 0.4f, 1},
                  emission[4] = {0.1f, 0.4f, 0.1f, 1};
    // The walls' own ambient and diffuse, not the tracked current colour, on every implementation.
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glBegin(GL_QUADS);
    // clang-format off
    glNormal3d(0, 1, 0);  // floor
    glVertex3d(-R, -R, R); glVertex3d(R, -R, R); glVertex3d(R, -R, -R); glVertex3d(-R, -R, -R);
    glNormal3d(0, -1, 0);  // ceiling
    glVertex3d(-R, R, -R); glVertex3d(R, R, -R); glVertex3d(R, R, R); glVertex3d(-R, R, R);
    glNormal3d(1, 0, 0);  // left
    glVertex3d(-R, -R, -R); glVertex3d(-R, -R, R); glVertex3d(-R, R, R); glVertex3d(-R, R, -R);
    glNormal3d(-1, 0, 0);  // right
    glVertex3d(R, R, -R); glVertex3d(R, R, R); glVertex3d(R, -R, R); glVertex3d(R, -R, -R);
    glNormal3d(0, 0, 1);  // back
    glVertex3d(-R, -R, -R); glVertex3d(R, -R, -R); glVertex3d(R, R, -R); glVertex3d(-R, R, -R);
    // clang-format on
    glEnd();
}

namespace {

// The frame's axes, blue x, green y, red z, from the far lower left corner along its edges.
void drawFrameAxes(double R) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    const double c = 0.1 - R, e = R - 0.1;
    glBegin(GL_LINES);
    glColor3f(0, 0, 1);
    glVertex3d(c, c, c);
    glVertex3d(e, c, c);
    glColor3f(0, 1, 0);
    glVertex3d(c, c, c);
    glVertex3d(c, e, c);
    glColor3f(1, 0, 0);
    glVertex3d(c, c, c);
    glVertex3d(c, c, e);
    glEnd();
    glPopAttrib();
}

// The letters X, Y and Z at the frame's axes.
void drawAxisLetters(double R) {
    struct Letter {
        const char* text;
        double tx, ty, tz, rotX, rotY;
        float r, g, b;
    };
    const Letter letters[] = {{"Z", -0.99 * R, -0.99 * R, 0.99 * R, -30, -30, 0.9f, 0, 0},
                              {"X", 0.9 * R, -0.95 * R, -0.99 * R, 0, 0, 0, 0, 0.9f},
                              {"Y", -0.95 * R, 0.9 * R, -0.9 * R, -10, 10, 0, 0.9f, 0}};
    for (const Letter& l : letters) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushMatrix();
        glEnable(GL_LIGHTING);
        glTranslated(l.tx, l.ty, l.tz);
        if (l.rotX != 0) glRotated(l.rotX, 1, 0, 0);
        if (l.rotY != 0) glRotated(l.rotY, 0, 1, 0);
        glScaled(0.15 * R, 0.15 * R, 0.15 * R);
        glColor3f(l.r, l.g, l.b);
        RasterPosAtOrigin();
        DrawGlText(l.text);
        glPopMatrix();
        glPopAttrib();
    }
}

// The model's own axes from its origin, half the view radius long.
void drawModelAxes(double R) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glLineWidth(1);
    glBegin(GL_LINES);
    glColor3f(0, 0, 1);
    glVertex3d(0, 0, 0);
    glVertex3d(R / 2, 0, 0);
    glColor3f(0, 1, 0);
    glVertex3d(0, 0, 0);
    glVertex3d(0, R / 2, 0);
    glColor3f(1, 0, 0);
    glVertex3d(0, 0, 0);
    glVertex3d(0, 0, R / 2);
    glEnd();
    glPopAttrib();
}

// The model's atoms and bonds as far as its lists hold them: counts are trusted only that far,
// so that a model an edit left inconsistent cannot make a paint read outside them.
struct DrawnModel {
    const TModel& m;
    int nAtoms;
    int nBonds;
    explicit DrawnModel(const TModel& model)
        : m(model), nAtoms(std::min({model.nAtoms, int(model.Coords.size()), int(model.Masses.size())})),
          nBonds(std::min(model.nBonds, int(model.Bonds.size()))) {}
    bool isAtom(int number) const { return number >= 1 && number <= nAtoms; }

    // Calls draw(i) for each atom i with the origin moved to the atom, inside a push and pop of
    // the matrix and of every attribute.
    template <typename Draw>
    void atAtoms(Draw&& draw) const {
        for (int i = 0; i < nAtoms; ++i) {
            glPushMatrix();
            glTranslatef(m.Coords[i][0], m.Coords[i][1], m.Coords[i][2]);
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            draw(i);
            glPopAttrib();
            glPopMatrix();
        }
    }
};

void drawBonds(const DrawnModel& d) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glLineWidth(2);
    glColor3f(0, 0.5f, 1);
    glBegin(GL_LINES);
    for (int b = 0; b < d.nBonds; ++b) {
        const modelfolder::TBond& bond = d.m.Bonds[b];
        if (!d.isAtom(bond.atom1) || !d.isAtom(bond.atom2)) continue;
        const auto& p = d.m.Coords[bond.atom1 - 1];
        const auto& q = d.m.Coords[bond.atom2 - 1];
        glVertex3f(p[0], p[1], p[2]);
        glVertex3f(q[0], q[1], q[2]);
    }
    glEnd();
    glPopAttrib();
}

// Spheres of the atom radius, coloured by mass class.
void drawAtoms(const DrawnModel& d, const TViewState& v) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor3f(0.9f, 0, 0);
    d.atAtoms([&](int i) { drawAtomSphere(massClassOf(d.m.Masses[i]), v.atomRadius, 18, 16, GLU_FILL); });
    glPopAttrib();
}

// Each atom's number in place of its sphere, turned back to face the viewer.
void drawAtomNumbers(const DrawnModel& d, const TViewState& v, double R) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor3f(0, 0, 0);
    d.atAtoms([&](int i) {
        glRotatef(-v.angleZ, 0, 0, 1);
        glRotatef(-v.angleY, 0, 1, 0);
        glRotatef(-v.angleX, 1, 0, 0);
        glScaled(0.08 * R, 0.08 * R, 0.08 * R);
        RasterPosAtOrigin();
        DrawGlText(std::to_string(i + 1).c_str());
    });
    glPopAttrib();
}

// Grey spheres of the hull radius around the atoms, in the hull draw style.
void drawHulls(const DrawnModel& d, const TViewState& v) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glLineWidth(1);
    glColor3f(0.8f, 0.8f, 0.8f);
    d.atAtoms([&](int i) { drawAtomSphere(massClassOf(d.m.Masses[i]), v.hullRadius, 20, 18, v.hullDrawStyle); });
    glPopAttrib();
}

}  // namespace

void DrawScene() {
    const double R = ViewRadius;
    const TViewState& v = ViewState;
    const TModel& m = Molecule;

    glLightfv(GL_LIGHT0, GL_POSITION, v.lightPosition);
    if (v.wallsOn == 1) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        DrawWalls();
        glPopAttrib();
    }
    drawFrameAxes(R);
    drawAxisLetters(R);

    // The model, turned, shifted and scaled by the view keys.
    glPushMatrix();
    glRotatef(v.angleX, 1, 0, 0);
    glRotatef(v.angleY, 0, 1, 0);
    glRotatef(v.angleZ, 0, 0, 1);
    glTranslatef(v.shiftX, v.shiftY, v.shiftZ);
    glScalef(v.scale, v.scale, v.scale);
    glDisable(GL_LIGHTING);
    drawModelAxes(R);
    const DrawnModel drawn(m);
    if (m.nBonds > 0) drawBonds(drawn);
    glEnable(GL_LIGHTING);
    if (m.nAtoms > 0 && v.numbersOn == 0) drawAtoms(drawn, v);
    if (m.nAtoms > 0 && v.numbersOn != 0) drawAtomNumbers(drawn, v, R);
    if (m.nAtoms > 0 && v.hullsOn != 0) drawHulls(drawn, v);
    glPopMatrix();
    glFlush();
}

// ---- GLView ----------------------------------------------------------------------------------

GLView::GLView(TfrmGL* owner) : QOpenGLWidget(owner), owner_(owner) {
    QSurfaceFormat f = format();
    f.setDepthBufferSize(24);
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(f);
    setFocusPolicy(Qt::StrongFocus);
}

GLView::~GLView() {
    // The context outlives this part of the object: its destruction must not call back here.
    if (context()) disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GLView::releaseGL);
    releaseGL();
}

unsigned GLView::sphereList(double radius, int slices, int stacks, int drawStyle) {
    const auto key = std::make_tuple(radius, slices, stacks, drawStyle);
    auto it = spheres_.find(key);
    if (it != spheres_.end()) return it->second;
    const GLuint list = glGenLists(1);
    gluQuadricDrawStyle(Quadric, GLenum(drawStyle));
    glNewList(list, GL_COMPILE);
    gluSphere(Quadric, radius, slices, stacks);
    glEndList();
    spheres_.emplace(key, list);
    return list;
}

void GLView::initializeGL() {
    releaseGL();  // a context created anew (the widget moved to another window) starts clean
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GLView::releaseGL, Qt::UniqueConnection);
    buildGlyphLists(font());
    Quadric = gluNewQuadric();
    glReady_ = true;
}

void GLView::releaseGL() {
    if (!glReady_ || !context()) return;
    makeCurrent();
    glDeleteLists(GlyphListBase, 256);
    for (const auto& [key, list] : spheres_) glDeleteLists(list, 1);
    spheres_.clear();
    if (Quadric) gluDeleteQuadric(Quadric);
    Quadric = nullptr;
    doneCurrent();
    glReady_ = false;
}

void GLView::resizeGL(int, int) { owner_->FormResize(); }

void GLView::paintGL() {
    drawingView = this;
    owner_->FormPaint();
    drawingView = nullptr;
}

void GLView::drawNow() {
    makeCurrent();
    paintGL();
    glFinish();
    doneCurrent();
}

void GLView::keyPressEvent(QKeyEvent* e) { owner_->FormKeyDown(e->key(), e->modifiers()); }

// ---- The window's view handlers ---------------------------------------------------------------

void TfrmGL::FormResize() {
    const double R = ViewRadius;
    const qreal dpr = view->devicePixelRatioF();
    const int W = std::max(1, int(view->width() * dpr));
    const int H = std::max(1, int(view->height() * dpr));
    TProjection p;
    p.radius = R;
    p.width = W;
    p.height = H;
    p.nearPlane = 3 * R;
    p.farPlane = 5 * R;
    const QRect outer = frameGeometry();
    if (outer.width() <= outer.height()) {
        p.left = -R;
        p.right = R;
        p.bottom = -R * H / W;
        p.top = R * H / W;
    } else {
        p.left = -R * W / H;
        p.right = R * W / H;
        p.bottom = -R;
        p.top = R;
    }
    projection_ = p;
    view->update();
}

void TfrmGL::FormPaint() {
    glEnable(GL_DEPTH_TEST);
    // The back wall lies on the far plane, at depth 1, the value the depth buffer is cleared to.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    if (ViewRadius < 0.5) {
        // Nothing is drawn yet: the window's own background shows.
        const QColor bg = palette().color(QPalette::Window);
        glClearColor(bg.redF(), bg.greenF(), bg.blueF(), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClearColor(0.99f, 0.99f, 0.99f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Every frame starts from the same colour, normal and material, whatever the last one left.
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, black[4] = {0, 0, 0, 1};
    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);

    const TProjection& p = projection_;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The back wall lies on the far plane; a hair's room behind it keeps rounding from clipping it.
    if (p.nearPlane > 0) glFrustum(p.left, p.right, p.bottom, p.top, p.nearPlane, p.farPlane * (1 + 1e-5));
    glViewport(0, 0, p.width, p.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -4 * p.radius);
    DrawScene();
}

void TfrmGL::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const int vk = VirtualKeyOf(key);
    if (vk == VK_ESCAPE) close();
    HandleViewKey(vk, shift.testFlag(Qt::ShiftModifier));
    view->update();
}
