// The point group of a molecule does not depend on how the molecule is turned, even where two of
// its principal moments lie so close that the model folder's four decimals turn the principal axes
// within their plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/symmetry/TurnedMolecules.h"

namespace orbanex_test {
namespace {

// Runs the molecule turned by `turns` random turns (seeded), each written as a model folder and
// analysed; every run must name the true group and give blocks that are its species. Returns a
// line per failed turn.
std::vector<std::string> FailedTurns(const SymmetricMolecule& s, int turns, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> failed;
    const AnalyserPrefix prefix(s.name);
    for (int k = 0; k < turns; ++k) {
        const RunResult r = prefix.run([&](const std::filesystem::path& folder) {
            std::filesystem::remove_all(folder);  // nothing of the run before
            WriteModelFolder(Turned(s.model, RandomTurn(rng)), folder);
        });
        if (r.status == 0 && ReportedGroup(r) == s.group) {
            ExpectBlocksAreSpecies(r.cmatrix, s);
            continue;
        }
        std::ostringstream line;
        line << s.name << " turn " << k << ": status " << r.status << ", group \"" << ReportedGroup(r) << "\"";
        failed.push_back(line.str());
    }
    return failed;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t k = 0; k < lines.size() && k < 10; ++k) text += lines[k] + "\n";
    return text;
}

TEST(OrientationTest, MoleculesWithCloseMomentsKeepTheirGroupInEveryTurn) {
    for (const SymmetricMolecule& s : {Hydrazine(), Pyrrole(), CarbonylFluoride(), DimethylSulfoxide()}) {
        SCOPED_TRACE(s.name);
        const std::vector<std::string> failed = FailedTurns(WithAlphas(s), 400, 20);
        EXPECT_TRUE(failed.empty()) << failed.size() << " of 400 turns fail, among them:\n" << Joined(failed);
    }
}

// Eigenvectors (columns of the result) of a symmetric 3 x 3 matrix, by Jacobi rotations.
Mat3 EigenVectors(Mat3 a) {
    Mat3 v = Diagonal(1, 1, 1);
    for (int sweep = 0; sweep < 50; ++sweep)
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (std::fabs(a[p][q]) < 1e-15) continue;
                const double theta = 0.5 * std::atan2(2 * a[p][q], a[q][q] - a[p][p]);
                const double c = std::cos(theta), s = std::sin(theta);
                for (int k = 0; k < 3; ++k) {  // a := a J, v := v J
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
                for (int k = 0; k < 3; ++k) {  // a := J^T a
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
            }
    return v;
}

Mat3 Transposed(const Mat3& m) {
    Mat3 t{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) t[a][b] = m[b][a];
    return t;
}

Mat3 Product(const Mat3& a, const Mat3& b) {
    Mat3 p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
    return p;
}

struct LowGroup {
    const char* name;
    std::vector<Mat3> operations;
};

// The low groups, their operations along the axes.
std::vector<LowGroup> LowGroups() {
    const Mat3 c2x = Diagonal(1, -1, -1), c2y = Diagonal(-1, 1, -1), c2z = Diagonal(-1, -1, 1);
    const Mat3 sx = Diagonal(-1, 1, 1), sy = Diagonal(1, -1, 1), sz = Diagonal(1, 1, -1),
               inv = Diagonal(-1, -1, -1);
    return {{"  C2", {c2z}},
            {"  Cs", {sz}},
            {"  Ci", {inv}},
            {" C2v", {c2z, sx, sy}},
            {" C2h", {c2z, sz, inv}},
            {"  D2", {c2x, c2y, c2z}},
            {" D2h", {c2x, c2y, c2z, sx, sy, sz, inv}}};
}

double ShortestDistance(const TestModel& m) {
    double shortest = 1e9;
    for (std::size_t i = 0; i < m.atoms.size(); ++i)
        for (std::size_t j = i + 1; j < m.atoms.size(); ++j)
            shortest = std::min(shortest, m.distance(static_cast<int>(i) + 1, static_cast<int>(j) + 1));
    return shortest;
}

// A molecule of the group from a few orbits of random atoms (some on an element of the group),
// in the frame of its principal axes, stretched along them so that two of its moments differ by
// about `gap` on the analyser's scale (trace 30); with `spherical` the third one too.
SymmetricMolecule NearSymmetricTop(std::mt19937& rng, const LowGroup& group, double gap, bool spherical) {
    const char* symbols[] = {"H", "C", "N", "O"};
    for (;;) {
        SymmetricMolecule s{group.name, group.name, {}, group.operations};
        // Three or four orbits, the first three in general position, a fourth maybe on an element.
        // Fewer would add symmetry by accident: the atoms of two orbits of Ci lie in one plane, and
        // two orbits in the plane of the close pair lie across each other.
        const int orbits = 3 + static_cast<int>(rng() % 2);
        for (int o = 0; o < orbits; ++o) {
            Vec3 p{5 * Uniform(rng) - 2.5, 5 * Uniform(rng) - 2.5, 5 * Uniform(rng) - 2.5};
            if (o >= 3 && rng() % 2 == 0) {  // on an element: the coordinates it turns over are 0
                const Mat3& op = group.operations[rng() % group.operations.size()];
                for (int k = 0; k < 3; ++k)
                    if (op[k][k] < 0) p[k] = 0;
            }
            std::vector<Vec3> orbit{p};
            for (const Mat3& op : group.operations) {
                const Vec3 q = Apply(op, p);
                if (std::none_of(orbit.begin(), orbit.end(), [&q](const Vec3& r) {
                        return std::fabs(q[0] - r[0]) + std::fabs(q[1] - r[1]) + std::fabs(q[2] - r[2]) < 1e-9;
                    }))
                    orbit.push_back(q);
            }
            const char* symbol = symbols[rng() % 4];
            for (const Vec3& q : orbit) AddAtom(s.model, symbol, q);
        }
        if (ShortestDistance(s.model) < 0.9) continue;

        // Onto the mass centre (a fixed point of every operation) and the principal axes; there the
        // operations stay diagonal, and a stretch along an axis keeps them.
        double total = 0;
        Vec3 centre{0, 0, 0};
        for (const ModelAtom& a : s.model.atoms) {
            total += a.mass;
            centre = Plus(centre, Scaled(a.mass, {a.x, a.y, a.z}));
        }
        centre = Scaled(-1 / total, centre);
        Mat3 second{};
        for (ModelAtom& a : s.model.atoms) {
            const Vec3 r = Plus({a.x, a.y, a.z}, centre);
            a.x = r[0], a.y = r[1], a.z = r[2];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) second[i][j] += a.mass * r[i] * r[j];
        }
        const Mat3 axes = EigenVectors(second);
        s.model = Turned(s.model, Transposed(axes));
        for (Mat3& op : s.operations) op = Product(Transposed(axes), Product(op, axes));
        const Mat3 principal = Product(Transposed(axes), Product(second, axes));

        // With P the second moments along the axes, the moment about axis a is the sum of the other
        // two P: P_a := P_b -/+ gap brings the moments about a and b apart by gap.
        const int b = static_cast<int>(rng() % 3), a = (b + 1 + static_cast<int>(rng() % 2)) % 3, c = 3 - a - b;
        const double unit = 2 * (principal[0][0] + principal[1][1] + principal[2][2]) / 30;
        std::array<double, 3> wanted{principal[0][0], principal[1][1], principal[2][2]};
        wanted[a] = wanted[b] + (rng() % 2 == 0 ? 1 : -1) * gap * unit;
        if (spherical) wanted[c] = wanted[b] + (rng() % 2 == 0 ? 1 : -1) * 2 * gap * unit;
        // Not flat: the plane of a flat molecule would be a mirror the group does not have.
        if (*std::min_element(wanted.begin(), wanted.end()) < 0.02 * (wanted[0] + wanted[1] + wanted[2])) continue;
        std::array<double, 3> stretch{};
        for (int k = 0; k < 3; ++k) stretch[k] = std::sqrt(wanted[k] / principal[k][k]);
        if (*std::min_element(stretch.begin(), stretch.end()) < 0.5 ||
            *std::max_element(stretch.begin(), stretch.end()) > 2)
            continue;
        for (ModelAtom& atom : s.model.atoms) {
            atom.x *= stretch[0];
            atom.y *= stretch[1];
            atom.z *= stretch[2];
        }
        if (ShortestDistance(s.model) < 0.9) continue;
        s.model.bondsWithin(2.0);
        if (s.model.bonds.empty()) continue;
        s.model.allAlphas();
        return s;
    }
}

// Four molecules of each low group, the last a near-spherical top, whose third axis is as
// uncertain as the other two.
TEST(OrientationTest, GeneratedNearSymmetricTopsKeepTheirGroupInEveryTurn) {
    std::mt19937 rng(2024);
    for (const LowGroup& group : LowGroups())
        for (int k = 0; k < 4; ++k) {
            // Gaps from 0.001 to 0.1 of a trace of 30, spread evenly on a log scale.
            const double gap = 0.001 * std::pow(100.0, Uniform(rng));
            SymmetricMolecule s = NearSymmetricTop(rng, group, gap, k == 3);
            s.name = std::string("Top") + std::to_string(k);
            SCOPED_TRACE(std::string(group.name) + (k == 3 ? " near-spherical," : "") + " gap " +
                         std::to_string(gap));
            const std::vector<std::string> failed = FailedTurns(s, 40, rng());
            EXPECT_TRUE(failed.empty()) << failed.size() << " of 40 turns fail, among them:\n" << Joined(failed);
        }
}

}  // namespace
}  // namespace orbanex_test
