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
Mat EigenVectors(Mat a) {
    Mat v = Diagonal(1, 1, 1);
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

Mat Transposed(const Mat& m) {
    Mat t{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) t[a][b] = m[b][a];
    return t;
}

struct LowGroup {
    const char* name;
    std::vector<Mat> operations;
};

// The low groups, their operations along the axes.
std::vector<LowGroup> LowGroups() {
    const Mat c2x = Diagonal(1, -1, -1), c2y = Diagonal(-1, 1, -1), c2z = Diagonal(-1, -1, 1);
    const Mat sx = Diagonal(-1, 1, 1), sy = Diagonal(1, -1, 1), sz = Diagonal(1, 1, -1),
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
    for (std::size_t i = 0; i < m.Coords.size(); ++i)
        for (std::size_t j = i + 1; j < m.Coords.size(); ++j)
            shortest = std::min(shortest, Distance(m, static_cast<int>(i) + 1, static_cast<int>(j) + 1));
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
            Vec p{5 * Uniform(rng) - 2.5, 5 * Uniform(rng) - 2.5, 5 * Uniform(rng) - 2.5};
            if (o >= 3 && rng() % 2 == 0) {  // on an element: the coordinates it turns over are 0
                const Mat& op = group.operations[rng() % group.operations.size()];
                for (int k = 0; k < 3; ++k)
                    if (op[k][k] < 0) p[k] = 0;
            }
            std::vector<Vec> orbit{p};
            for (const Mat& op : group.operations) {
                const Vec q = Apply(op, p);
                if (std::none_of(orbit.begin(), orbit.end(), [&q](const Vec& r) {
                        return std::fabs(q[0] - r[0]) + std::fabs(q[1] - r[1]) + std::fabs(q[2] - r[2]) < 1e-9;
                    }))
                    orbit.push_back(q);
            }
            const char* symbol = symbols[rng() % 4];
            for (const Vec& q : orbit) AddElement(s.model, symbol, q);
        }
        if (ShortestDistance(s.model) < 0.9) continue;

        // Onto the mass centre (a fixed point of every operation) and the principal axes; there the
        // operations stay diagonal, and a stretch along an axis keeps them.
        double total = 0;
        Vec centre{0, 0, 0};
        for (std::size_t i = 0; i < s.model.Coords.size(); ++i) {
            total += s.model.Masses[i];
            centre = centre + s.model.Masses[i] * s.model.Coords[i];
        }
        centre = -1 / total * centre;
        Mat second{};
        for (std::size_t k = 0; k < s.model.Coords.size(); ++k) {
            Vec& r = s.model.Coords[k];
            r = r + centre;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) second[i][j] += s.model.Masses[k] * r[i] * r[j];
        }
        const Mat axes = EigenVectors(second);
        s.model = Turned(s.model, Transposed(axes));
        for (Mat& op : s.operations) op = Multiply(Transposed(axes), Multiply(op, axes));
        const Mat principal = Multiply(Transposed(axes), Multiply(second, axes));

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
        for (Vec& r : s.model.Coords)
            for (int k = 0; k < 3; ++k) r[k] *= stretch[k];
        if (ShortestDistance(s.model) < 0.9) continue;
        AddBondsWithin(s.model, 2.0);
        if (s.model.Bonds.empty()) continue;
        AddAllAlphas(s.model, true);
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
