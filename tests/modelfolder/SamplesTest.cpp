// The sample library under samples/: each molecule is built here from its bond lengths and
// angles, written by the writer, and compared with the committed folder byte for byte
// (MODELFOLDER_UPDATE_SAMPLES=1 writes the folders anew). The checks below hold the files to
// real geometry and to the molecule's symmetry as written, 4 decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "modelfolder/ModelFolder.h"
#include "platform/WinPath.h"
#include "tests/support/ModelBuilding.h"
#include "tests/support/PrefixTest.h"

using namespace modelfolder;
namespace fs = std::filesystem;
using testsupport::AddAtom;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180;

// Masses of the most abundant isotopes, as vibrational analysis uses them.
constexpr double mH = 1.007825, mC = 12.0, mN = 14.003074, mO = 15.994915;

double round4(double v) { return std::round(v * 1e4) / 1e4; }

struct Builder {
    Model<double> m;
    Builder() { ResetModel(m); }
    int atom(const char* symbol, double mass, double x, double y, double z) {
        AddAtom(m, round4(x), round4(y), round4(z), symbol, mass);
        return m.nAtoms;
    }
    void bond(int a, int b) { m.Bonds.push_back({a, b}); }

    // One alpha for every two bonds that share an atom and are not in line, in the order and
    // atom order the builder's alpha command gives them.
    Model<double> done() {
        CountsFromLists(m);
        for (int i = 0; i + 1 < m.nBonds; ++i) {
            const TBond a = m.Bonds[i];
            const Vector e1 = UnitVectorBetween(m.Coords, a.atom1 - 1, a.atom2 - 1);
            for (int j = i + 1; j < m.nBonds; ++j) {
                const TBond b = m.Bonds[j];
                if (b.atom1 != a.atom1 && b.atom2 != a.atom1 && b.atom1 != a.atom2 && b.atom2 != a.atom2) continue;
                const Vector e2 = UnitVectorBetween(m.Coords, b.atom1 - 1, b.atom2 - 1);
                if (std::fabs(std::fabs(DotProduct(e1, e2)) - 1) <= 0.01) continue;
                TAlpha al;
                if (b.atom1 == a.atom1) al = {a.atom2, a.atom1, b.atom2};
                if (b.atom2 == a.atom1) al = {a.atom2, a.atom1, b.atom1};
                if (b.atom2 == a.atom2) al = {a.atom1, a.atom2, b.atom1};
                if (b.atom1 == a.atom2) al = {a.atom1, a.atom2, b.atom2};
                m.Alphas.push_back(al);
            }
        }
        CountsFromLists(m);
        return m;
    }
};

// H-O-H 104.52 degrees, O-H 0.9572; C2 along z, plane xz, mass centre at the origin.
Model<double> water() {
    const double r = 0.9572, half = 104.52 / 2 * deg;
    const double hz = -r * std::cos(half);
    const double shift = -(2 * mH * hz) / (mO + 2 * mH);
    Builder b;
    const int o = b.atom("O", mO, 0, 0, shift);
    const int h1 = b.atom("H", mH, r * std::sin(half), 0, hz + shift);
    const int h2 = b.atom("H", mH, -r * std::sin(half), 0, hz + shift);
    b.bond(o, h1);
    b.bond(o, h2);
    return b.done();
}

// X-H bonds about a threefold axis z: hydrogens at azimuths phi0 + 120 k, each making the angle
// beta with -z, from a centre at height zc.
void threeHydrogens(Builder& b, int centre, double zc, double r, double beta, double phi0, double sign) {
    for (int k = 0; k < 3; ++k) {
        const double phi = (phi0 + 120.0 * k) * deg;
        const int h = b.atom("H", mH, r * std::sin(beta) * std::cos(phi), r * std::sin(beta) * std::sin(phi),
                             zc - sign * r * std::cos(beta));
        b.bond(centre, h);
    }
}

// The angle between a bond and the threefold axis for an H-X-H angle theta between the bonds.
double axisAngle(double theta) { return std::asin(std::sqrt(2.0 / 3.0 * (1 - std::cos(theta)))); }

// N-H 1.012, H-N-H 106.67 degrees; C3 along z.
Model<double> ammonia() {
    const double r = 1.012, beta = axisAngle(106.67 * deg);
    const double hz = -r * std::cos(beta);
    const double shift = -(3 * mH * hz) / (mN + 3 * mH);
    Builder b;
    const int n = b.atom("N", mN, 0, 0, shift);
    threeHydrogens(b, n, shift, r, beta, 0, 1);
    return b.done();
}

// C-H 1.087, tetrahedral; the C2 axes along x, y, z.
Model<double> methane() {
    const double a = 1.087 / std::sqrt(3.0);
    Builder b;
    const int c = b.atom("C", mC, 0, 0, 0);
    for (const auto& s : {Vector{1, 1, 1}, Vector{-1, -1, 1}, Vector{-1, 1, -1}, Vector{1, -1, -1}})
        b.bond(c, b.atom("H", mH, a * s[0], a * s[1], a * s[2]));
    return b.done();
}

// Staggered: C-C 1.535, C-H 1.094, H-C-C 111.2 degrees; C3 along z, centre of inversion at the
// origin.
Model<double> ethane() {
    const double cc = 1.535, ch = 1.094, beta = pi - 111.2 * deg;
    Builder b;
    const int c1 = b.atom("C", mC, 0, 0, cc / 2);
    const int c2 = b.atom("C", mC, 0, 0, -cc / 2);
    b.bond(c1, c2);
    threeHydrogens(b, c1, cc / 2, ch, beta, 0, -1);
    threeHydrogens(b, c2, -cc / 2, ch, beta, 180, 1);
    return b.done();
}

// Planar: C=C 1.339, C-H 1.087, H-C-H 117.4 degrees; C=C along x, plane xy.
Model<double> ethylene() {
    const double cc = 1.339, ch = 1.087, half = 117.4 / 2 * deg;
    Builder b;
    const int c1 = b.atom("C", mC, cc / 2, 0, 0);
    const int c2 = b.atom("C", mC, -cc / 2, 0, 0);
    b.bond(c1, c2);
    for (double s : {1.0, -1.0}) {
        const int c = s > 0 ? c1 : c2;
        b.bond(c, b.atom("H", mH, s * (cc / 2 + ch * std::cos(half)), ch * std::sin(half), 0));
        b.bond(c, b.atom("H", mH, s * (cc / 2 + ch * std::cos(half)), -ch * std::sin(half), 0));
    }
    return b.done();
}

// C-C 1.397, C-H 1.084; plane xy, C6 along z, a C-H bond along +x.
Model<double> benzene() {
    const double rc = 1.397, rh = 1.397 + 1.084;
    Builder b;
    int carbons[6];
    for (int k = 0; k < 6; ++k)
        carbons[k] = b.atom("C", mC, rc * std::cos(k * 60 * deg), rc * std::sin(k * 60 * deg), 0);
    for (int k = 0; k < 6; ++k) b.bond(carbons[k], carbons[(k + 1) % 6]);
    for (int k = 0; k < 6; ++k)
        b.bond(carbons[k], b.atom("H", mH, rh * std::cos(k * 60 * deg), rh * std::sin(k * 60 * deg), 0));
    return b.done();
}

struct Sample {
    const char* name;
    std::function<Model<double>()> make;
    std::vector<Matrix> symmetry;                             // operations the file must be invariant under
    std::vector<std::pair<std::string, double>> bondLengths;  // "C-H" -> Angstrom
};

Matrix rotationZ(int n) { return MakeRotationMatrix({0, 0, 1}, 2 * pi / n); }
Matrix diag(double x, double y, double z) { return {x, 0, 0, 0, y, 0, 0, 0, z}; }

std::vector<Sample> samples() {
    return {
        {"Water", water, {diag(-1, -1, 1), diag(1, -1, 1), diag(-1, 1, 1)}, {{"O-H", 0.9572}}},
        {"Ammonia", ammonia, {rotationZ(3), diag(1, -1, 1)}, {{"N-H", 1.012}}},
        {"Methane",
         methane,
         {diag(-1, -1, 1), diag(1, -1, -1), {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 1}},
         {{"C-H", 1.087}}},
        {"Ethane", ethane, {rotationZ(3), diag(-1, -1, -1), diag(1, -1, 1)}, {{"C-C", 1.535}, {"C-H", 1.094}}},
        {"Ethylene", ethylene, {diag(-1, 1, 1), diag(1, -1, 1), diag(1, 1, -1)}, {{"C-C", 1.339}, {"C-H", 1.087}}},
        {"Benzene", benzene, {rotationZ(6), diag(1, -1, 1), diag(1, 1, -1)}, {{"C-C", 1.397}, {"C-H", 1.084}}},
    };
}

class SamplesTest : public testsupport::PrefixTest {};

TEST_F(SamplesTest, EachSampleIsTheWritersOutputOfItsMolecule) {
    const bool update = std::getenv("MODELFOLDER_UPDATE_SAMPLES") != nullptr;
    for (const auto& s : samples()) {
        SCOPED_TRACE(s.name);
        auto model = s.make();
        const fs::path dir = fs::path(MODELFOLDER_SAMPLES_DIR) / s.name;
        const auto files = FormatModelFolder(model);
        if (update) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            const std::string windowsDir = platform::toWindowsPath(dir / "");
            WriteModelFolder(windowsDir, model);
        }
        for (const auto& [name, content] : files) EXPECT_EQ(testsupport::readFile(dir / name), content) << name;
        std::size_t count = 0;
        for (const auto& e : fs::directory_iterator(dir)) count += e.path().filename().string()[0] != '.';
        EXPECT_EQ(count, files.size());
    }
}

TEST_F(SamplesTest, SamplesHaveRealGeometryAndTheirSymmetryAsWritten) {
    for (const auto& s : samples()) {
        SCOPED_TRACE(s.name);
        const fs::path dir = fs::path(MODELFOLDER_SAMPLES_DIR) / s.name;
        Model<float> m;
        ResetModel(m);
        ReadModelFolder(platform::toWindowsPath(dir / ""), m);
        ASSERT_GT(m.nAtoms, 0);
        EXPECT_GT(m.nBonds, 0);
        EXPECT_GT(m.nAlpha, 0);
        EXPECT_EQ(m.nBlocks, 1);

        // Mass centre at the origin.
        double total = 0;
        Vector centre{0, 0, 0};
        for (int i = 0; i < m.nAtoms; ++i) {
            total += m.Masses[i];
            for (int k = 0; k < 3; ++k) centre[k] += m.Masses[i] * m.Coords[i][k];
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(centre[k] / total, 0, 1e-4);

        // Every bond has the length of its kind.
        for (const TBond& b : m.Bonds) {
            std::string kind = m.Symbols[b.atom1 - 1] + "-" + m.Symbols[b.atom2 - 1];
            if (kind == "H-C" || kind == "H-N" || kind == "H-O") kind = kind.substr(2) + "-H";
            double expected = -1;
            for (const auto& [k, len] : s.bondLengths)
                if (k == kind) expected = len;
            EXPECT_NEAR(DistanceBetween(m.Coords, b.atom1 - 1, b.atom2 - 1), expected, 2e-4) << kind;
        }

        // Every operation maps each atom onto an atom of the same kind; sign changes and axis
        // swaps exactly as written, turns to rounding.
        for (const Matrix& op : s.symmetry) {
            for (int i = 0; i < m.nAtoms; ++i) {
                const Vector p{m.Coords[i][0], m.Coords[i][1], m.Coords[i][2]};
                const Vector q = MultiplyMatrixVector(op, p);
                double best = 1e9;
                for (int j = 0; j < m.nAtoms; ++j) {
                    if (m.Symbols[j] != m.Symbols[i]) continue;
                    const Vector d{q[0] - m.Coords[j][0], q[1] - m.Coords[j][1], q[2] - m.Coords[j][2]};
                    best = std::min(best, VectorLength(d));
                }
                EXPECT_LT(best, 1.5e-4) << "atom " << i + 1;
            }
        }

        // No degenerate coordinate, every B-matrix row finite.
        Model<float> copy = m;
        EXPECT_TRUE(FormatModelFolder(copy).size() > 0);
        WriteResult result;
        FormatModelFolder(copy, {}, &result);
        EXPECT_TRUE(result.degenerate.empty());
    }
}

TEST_F(SamplesTest, AlphaCountsAreThoseOfTheMolecules) {
    const std::pair<const char*, int> expected[] = {{"Water", 1},   {"Ammonia", 3},  {"Methane", 6},
                                                    {"Ethane", 12}, {"Ethylene", 6}, {"Benzene", 18}};
    for (const auto& [name, alphas] : expected) {
        Model<double> m;
        ReadModelFolder(platform::toWindowsPath(fs::path(MODELFOLDER_SAMPLES_DIR) / name / ""), m, {false, false});
        Model<double> inf;
        ReadModelFolder(platform::toWindowsPath(fs::path(MODELFOLDER_SAMPLES_DIR) / name / ""), inf);
        EXPECT_EQ(inf.nAlpha, alphas) << name;
    }
}

}  // namespace
