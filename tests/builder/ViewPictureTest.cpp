// What the 3D view draws: background, walls, balls, hulls, read back from its framebuffer.
#include "BuilderFixture.h"

#include <QColor>

#include <cstdlib>

namespace {

// Grabs are kept for a look when MOLVISTA_GRAB_DIR names a folder.
void keep(const QImage& image, const char* name) {
    if (const char* dir = std::getenv("MOLVISTA_GRAB_DIR")) image.save(QString(dir) + "/" + name + ".png");
}

bool isBackground(QRgb c) { return qRed(c) == 252 && qGreen(c) == 252 && qBlue(c) == 252; }

std::string describe(QRgb c) {
    return "(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " + std::to_string(qBlue(c)) +
           ")";
}

// One carbon at the origin and one hydrogen farther out, so that the view radius is 2.3.
TModel carbonAndHydrogen() {
    TModel m;
    modelfolder::ResetModel(m);
    m.nAtoms = 2;
    m.Coords = {{0, 0, 0}, {0, 2, 0}};
    m.Masses = {12.0, 1.088};
    m.Symbols = {"C", "H"};
    return m;
}

}  // namespace

class ViewPictureTest : public MolvistaWindowTest {
protected:
    void SetUp() override {
        MolvistaWindowTest::SetUp();
        // Wider than high: the projection spans the height, and the background shows beside the box.
        window->resize(800, 500);
        QApplication::processEvents();
    }
};

TEST_F(ViewPictureTest, NothingIsDrawnBeforeNewOrOpen) {
    const QImage before = grab();
    keep(before, "start");
    const QRgb centre = before.pixel(before.width() / 2, before.height() / 2);
    EXPECT_EQ(QColor(centre), QColor(255, 251, 240)) << describe(centre);  // the window's cream
}

TEST_F(ViewPictureTest, WallsFillTheBoxAndTheBackgroundShowsBesideIt) {
    window->mnuNew->trigger();
    const QImage image = grab();
    keep(image, "new");
    const int w = image.width(), h = image.height();
    ASSERT_GT(w, h);
    // Left and right of the box's open front (which spans the full height) is background.
    EXPECT_TRUE(isBackground(image.pixel(3, h / 2))) << describe(image.pixel(3, h / 2));
    EXPECT_TRUE(isBackground(image.pixel(w - 4, h / 2)));
    // The floor at the bottom, a side wall between the box's front and back edges.
    const QRgb floor = image.pixel(w / 2, h - 5);
    const QRgb side = image.pixel(w / 2 - h * 4 / 10, h / 2);
    EXPECT_FALSE(isBackground(floor)) << describe(floor);
    EXPECT_FALSE(isBackground(side)) << describe(side);
    EXPECT_NE(floor, side);  // lit from above and in front, the floor is brighter
    // The back wall, which lies on the far plane, fills the middle.
    const QRgb back = image.pixel(w / 2 + h / 8, h / 2 + h / 8);
    EXPECT_FALSE(isBackground(back)) << describe(back);

    pressKey(Qt::Key_W);  // walls off
    const QImage open = grab();
    keep(open, "no-walls");
    EXPECT_TRUE(isBackground(open.pixel(w / 2, h - 5)));
    EXPECT_TRUE(isBackground(open.pixel(w / 2 - h * 4 / 10, h / 2)));
    EXPECT_TRUE(isBackground(open.pixel(w / 2 + h / 8, h / 2 + h / 8)));
}

// The back wall lies on the far plane; it shows whatever the radius, never clipped by rounding.
TEST_F(ViewPictureTest, TheBackWallShowsAtEveryRadius) {
    window->mnuNew->trigger();
    for (double radius : {0.5, 1.21856, 1.3, 1.7, 2.2, 2.781, 3.7, 7.9, 13.3}) {
        ViewRadius = radius;
        window->FormResize();
        const QImage image = grab();
        const int w = image.width(), h = image.height();
        const QRgb back = image.pixel(w / 2 + h / 8, h / 2 + h / 8);
        EXPECT_FALSE(isBackground(back)) << "radius " << radius << ": " << describe(back);
    }
}

// The letter "X" is lit by the light above and in front: blue, not the ambient light's dark
// blue, whatever the radius puts the light behind the letter's own origin.
TEST_F(ViewPictureTest, TheAxisLetterXIsLitBlue) {
    window->mnuNew->trigger();
    pressKey(Qt::Key_W);  // walls off: only the letter and the frame axis stand out
    for (double R : {1.5, 5.0, 12.0}) {
        ViewRadius = R;
        window->FormResize();
        const QImage image = grab();
        const TProjection& p = window->projection();
        // Where the raster position of "X" falls: eye (0.9 R, -0.95 R, -4.99 R).
        const double depth = 4.99 * R;
        const int x = int((p.nearPlane * 0.9 * R / depth / p.right + 1) / 2 * image.width());
        const int y = image.height() - int((p.nearPlane * -0.95 * R / depth / p.top + 1) / 2 * image.height());
        int letter = 0;
        for (int py = y - 16; py <= y + 4; ++py)
            for (int px = x - 2; px <= x + 16; ++px) {
                const QRgb c = image.pixel(px, py);
                if (isBackground(c)) continue;
                ++letter;
                EXPECT_TRUE(qBlue(c) > 100 && qRed(c) < 60 && qGreen(c) < 60)
                    << "radius " << R << " at " << px << ", " << py << ": " << describe(c);
            }
        EXPECT_GT(letter, 10) << "radius " << R;
    }
}

TEST_F(ViewPictureTest, AtomsAreBallsInsideHulls) {
    window->mnuNew->trigger();
    Molecule = carbonAndHydrogen();
    ViewRadius = 2.3;
    window->FormResize();
    pressKey(Qt::Key_W);

    const QImage hulls = grab();
    keep(hulls, "hulls");
    const int w = hulls.width(), h = hulls.height();
    // A point on the carbon's lit upper side, off the model axes.
    const int x = w / 2 - 2, y = h / 2 - 3;
    const QRgb hull = hulls.pixel(x, y);
    EXPECT_FALSE(isBackground(hull)) << describe(hull);

    pressKey(Qt::Key_H);  // hulls off: the red ball shows
    const QImage balls = grab();
    keep(balls, "balls");
    const QRgb ball = balls.pixel(x, y);
    EXPECT_FALSE(isBackground(ball)) << describe(ball);
    EXPECT_NE(ball, hull);
    EXPECT_GT(qRed(ball), qBlue(ball)) << describe(ball);
    // Beyond the ball's radius (0.08 of a view radius of 2.3) there is nothing but background.
    EXPECT_TRUE(isBackground(balls.pixel(w / 2 - h / 8, h / 2 + h / 8)));

    pressKey(Qt::Key_N);  // numbers instead of balls
    const QImage numbers = grab();
    keep(numbers, "numbers");
    EXPECT_TRUE(isBackground(numbers.pixel(x, y))) << describe(numbers.pixel(x, y));
}

// Masses of exactly 3 and 13 are of the middle class; below 3 light, above 13 heavy.
TEST_F(ViewPictureTest, MassClassesAtTheirBoundaries) {
    window->mnuNew->trigger();
    pressKey(Qt::Key_W);
    auto hullAt = [this](double mass) {
        Molecule = carbonAndHydrogen();
        Molecule.Masses[0] = mass;
        ViewRadius = 2.3;
        window->FormResize();
        const QImage image = grab();
        return image.pixel(image.width() / 2 - 8, image.height() / 2 - 9);  // on a full hull only
    };
    const QRgb light = hullAt(1.088), middle = hullAt(12.0), heavy = hullAt(15.999);
    EXPECT_TRUE(isBackground(light)) << describe(light);  // the half-size hull ends short of it
    EXPECT_FALSE(isBackground(middle)) << describe(middle);
    EXPECT_FALSE(isBackground(heavy)) << describe(heavy);
    EXPECT_NE(middle, heavy);
    EXPECT_EQ(hullAt(2.999), light);
    EXPECT_EQ(hullAt(3.0), middle);
    EXPECT_EQ(hullAt(13.0), middle);
    EXPECT_EQ(hullAt(13.001), heavy);
}

TEST_F(ViewPictureTest, SphereListsDrawTheSamePictureAsSpheresBuiltEachFrame) {
    window->mnuNew->trigger();
    Molecule = carbonAndHydrogen();
    ViewRadius = 2.3;
    window->FormResize();
    for (Qt::Key style : {Qt::Key_S, Qt::Key_G, Qt::Key_D}) {
        pressKey(style);
        SphereListsEnabled = true;
        const QImage listed = grab();
        SphereListsEnabled = false;
        const QImage direct = grab();
        SphereListsEnabled = true;
        EXPECT_TRUE(listed == direct) << "hull style key " << style;
    }
    pressKey(Qt::Key_H);  // balls alone
    const QImage listed = grab();
    SphereListsEnabled = false;
    const QImage direct = grab();
    SphereListsEnabled = true;
    EXPECT_TRUE(listed == direct);
}

TEST_F(ViewPictureTest, AModelWithinAFifthOfTheOriginIsNotDrawn) {
    const std::string folder = "C:\\Morvalentix\\Molecules\\Tiny\\";
    TModel m = carbonAndHydrogen();
    m.Coords = {{0.1f, 0, 0}, {0, 0.15f, 0}};
    writeModel(folder, m);
    answerFileDialog(folder + "InfTable.txt");
    window->mnuOpen->trigger();
    ASSERT_TRUE(messages.empty());
    EXPECT_NEAR(ViewRadius, 0.45, 1e-6);
    const QImage image = grab();
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(255, 251, 240));
}

TEST_F(ViewPictureTest, AnInconsistentModelIsDrawnAsFarAsItsListsGo) {
    window->mnuNew->trigger();
    Molecule = carbonAndHydrogen();
    Molecule.nAtoms = 5;  // more than the lists hold
    Molecule.Bonds = {modelfolder::TBond{1, 9}, modelfolder::TBond{0, 2}, modelfolder::TBond{1, 2}};
    Molecule.nBonds = 4;
    ViewRadius = 2.3;
    window->FormResize();
    const QImage image = grab();
    EXPECT_FALSE(isBackground(image.pixel(image.width() / 2 - 2, image.height() / 2 - 3)));
}
