// Whole runs of the analyser on small models: the three result files byte for byte against
// golden files, and the C-matrix checked for what any successful run must give.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/symmetry/AnalyserRun.h"
#include "tests/symmetry/WholeRunModels.h"

namespace orbanex_test {
namespace {

namespace fs = std::filesystem;

// A folder of the sample library.
RunResult RunSample(const std::string& sample) {
    return RunOnFolder(sample, [&sample](const fs::path& folder) {
        fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / sample, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    });
}

std::string Golden(const std::string& name) {
    return testsupport::readFile(fs::path(CORVATHEN_SOURCE_DIR) / "tests/symmetry/golden" / name);
}

// What every successful run gives: orthonormal rows, every coordinate present, the line count.
void ExpectSoundCmatrix(const std::string& text, int nCoords) {
    const Cmatrix c = ParseCmatrix(text);
    ASSERT_EQ(static_cast<int>(c.rows.size()), c.nRows);
    EXPECT_EQ(c.nRows, nCoords);
    EXPECT_EQ(c.lines, 1 + (c.nBlocks + 5) / 6 + c.nRows + c.elements);
    std::vector<bool> seen(nCoords + 1, false);
    for (std::size_t a = 0; a < c.rows.size(); ++a) {
        for (const auto& [column, coeff] : c.rows[a]) {
            ASSERT_GE(column, 1);
            ASSERT_LE(column, nCoords);
            seen[column] = true;
        }
        for (std::size_t b = a; b < c.rows.size(); ++b) {
            double dot = 0;
            for (const auto& [column, coeff] : c.rows[a]) {
                auto it = c.rows[b].find(column);
                if (it != c.rows[b].end()) dot += coeff * it->second;
            }
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-5) << "rows " << a + 1 << " and " << b + 1;
        }
    }
    for (int i = 1; i <= nCoords; ++i) EXPECT_TRUE(seen[i]) << "coordinate " << i;
}

// Writes the golden files anew when ORBANEX_UPDATE_GOLDEN is set (then check them by hand).
void ExpectGolden(const RunResult& r, const std::string& name) {
    const std::pair<const char*, const std::string*> files[] = {
        {"Symmetry.txt", &r.symmetry}, {"Cmatrix.txt", &r.cmatrix}, {"InfTable.txt", &r.infTable}};
    for (const auto& [file, text] : files) {
        const std::string golden = name + "_" + file;
        if (std::getenv("ORBANEX_UPDATE_GOLDEN")) {
            std::ofstream(fs::path(CORVATHEN_SOURCE_DIR) / "tests/symmetry/golden" / golden, std::ios::binary)
                << *text;
            continue;
        }
        EXPECT_EQ(*text, Golden(golden)) << golden;
    }
}

TEST(SymmolRunTest, SamplesMatchGoldenFiles) {
    for (const char* name : {"Water", "Ammonia", "Methane", "Benzene"}) {
        SCOPED_TRACE(name);
        const RunResult r = RunSample(name);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_FALSE(r.errorsExist);
        ExpectGolden(r, name);
    }
}

TEST(SymmolRunTest, EverySampleGivesASoundCmatrix) {
    struct Case {
        const char* name;
        const char* group;
        int nCoords;
    } cases[] = {{"Water", " C2v", 3},    {"Ammonia", " C3v", 6}, {"Methane", "  Td", 10},
                 {"Benzene", " D6h", 30}, {"Ethane", " D3d", 19}, {"Ethylene", " D2h", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunSample(c.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_NE(r.symmetry.find(std::string("==> Symmetry group ") + c.group + "\r\n"), std::string::npos);
        ExpectSoundCmatrix(r.cmatrix, c.nCoords);
        const Cmatrix cm = ParseCmatrix(r.cmatrix);
        // "InfTable.txt" line 2 ends after the block count.
        EXPECT_NE(r.infTable.find("\r\n" + Int(c.nCoords, 12) + Int(cm.nBlocks, 12) + "\r\n"), std::string::npos);
        // The report lists every atom and a table of ceiling(nBlocks / 3) groups.
        std::size_t groups = 0;
        for (std::size_t at = r.symmetry.find("==> Block number"); at != std::string::npos;
             at = r.symmetry.find("==> Block number", at + 1))
            ++groups;
        EXPECT_EQ(static_cast<int>(groups), (cm.nBlocks + 2) / 3);
    }
}

TEST(SymmolRunTest, RerunOverwritesTheCmatrixWhole) {
    const RunResult first = RunSample("Water");
    ASSERT_EQ(first.status, 0);
    const RunResult again = RunOnFolder("Water", [](const fs::path& folder) {
        fs::copy(fs::path(CORVATHEN_SOURCE_DIR) / "samples" / "Water", folder, fs::copy_options::recursive);
        std::ofstream(folder / "Cmatrix.txt", std::ios::binary) << std::string(5000, 'x');
        std::ofstream(folder / "Errors.txt", std::ios::binary) << "old\r\n";
    });
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(again.cmatrix, first.cmatrix);
    EXPECT_FALSE(again.errorsExist);
}

TestModel SulphurHexafluoride() {
    TestModel m;
    AddAtom(m, 0, 0, 0, "S", 31.9721);
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0}) {
            double v[3] = {0, 0, 0};
            v[axis] = 1.561 * sign;
            AddAtom(m, v[0], v[1], v[2], "F", 18.9984);
        }
    AddBondsWithin(m, 1.6);
    return m;
}

// A tetrahedron inside an octahedron turned about a skew axis: all three moments are equal, and
// no element of either figure is one of the other.
TestModel TetrahedronInTurnedOctahedron() {
    TestModel m;
    const double t = 0.9;
    for (const auto& p : {std::array<double, 3>{t, t, t}, {t, -t, -t}, {-t, t, -t}, {-t, -t, t}})
        AddAtom(m, p[0], p[1], p[2], "H", 1.0078);
    const double c = std::cos(0.41), s = std::sin(0.41), n = std::sqrt(0.98);
    const double u[3] = {0.3 / n, 0.5 / n, 0.8 / n};
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.7, -1.7}) {
            // The corner sign * e(axis), turned by Rodrigues' formula.
            double r[3];
            for (int k = 0; k < 3; ++k)
                r[k] = sign * ((k == axis ? c : 0) + (1 - c) * u[k] * u[axis] +
                               s * (k == (axis + 1) % 3   ? u[(axis + 2) % 3]
                                    : k == (axis + 2) % 3 ? -u[(axis + 1) % 3]
                                                          : 0));
            AddAtom(m, r[0], r[1], r[2], "He", 4.0026);
        }
    m.Bonds = {{1, 2}, {1, 3}, {1, 4}};
    return m;
}

TestModel WaterAtoms() {
    TestModel m;
    AddAtom(m, 0.0, 0.0, 0.0656, "O", 15.9949);
    AddAtom(m, 0.7570, 0.0, -0.5203, "H", 1.0078);
    AddAtom(m, -0.7570, 0.0, -0.5203, "H", 1.0078);
    return m;
}

// Linear molecules along z.
TestModel Linear(const std::vector<std::pair<std::string, double>>& atoms, const std::vector<double>& z,
                 bool withBends) {
    TestModel m;
    for (std::size_t i = 0; i < atoms.size(); ++i) AddAtom(m, 0, 0, z[i], atoms[i].first, atoms[i].second);
    for (int i = 1; i < static_cast<int>(atoms.size()); ++i) m.Bonds.push_back({i, i + 1});
    if (withBends)
        for (int c = 2; c < static_cast<int>(atoms.size()); ++c) {
            m.addGamma(c - 1, c, c + 1, {1, 0, 0});
            m.addGamma(c - 1, c, c + 1, {0, 1, 0});
        }
    return m;
}

// Water with bonds, its angle and a bend out of the plane, whose direction the mirror in the
// plane reverses.
TestModel WaterWithBend() {
    TestModel m = WaterAtoms();
    m.Bonds = {{1, 2}, {1, 3}};
    m.Alphas = {{2, 1, 3}};
    m.addGamma(2, 1, 3, {0, 1, 0});
    return m;
}

TestModel WithAlphas(TestModel m) {
    AddAllAlphas(m, true);
    return m;
}

// Linear molecules with bonds only and with bends, an octahedral molecule (every generator of a
// cubic group) and a graphene flake (orbits of every size under a six-fold axis).
TEST(SymmolRunTest, ModelsBeyondTheSamples) {
    struct Case {
        const char* name;
        TestModel model;
        const char* group;
    } cases[] = {
        {"Nitrogen", Linear({{"N", 14.0031}, {"N", 14.0031}}, {0.549, -0.549}, false), " D0h"},
        {"CarbonDioxide", Linear({{"O", 15.9949}, {"C", 12.0}, {"O", 15.9949}}, {1.16, 0, -1.16}, false), " D0h"},
        {"CarbonDioxideBends", Linear({{"O", 15.9949}, {"C", 12.0}, {"O", 15.9949}}, {1.16, 0, -1.16}, true),
         " D0h"},
        {"HydrogenCyanide",
         Linear({{"H", 1.0078}, {"C", 12.0}, {"N", 14.0031}}, {-1.6243, -0.5593, 0.5937}, false), " C0v"},
        {"HydrogenCyanideBends",
         Linear({{"H", 1.0078}, {"C", 12.0}, {"N", 14.0031}}, {-1.6243, -0.5593, 0.5937}, true), " C0v"},
        {"WaterWaggingBend", WaterWithBend(), " C2v"},
        {"SF6", WithAlphas(SulphurHexafluoride()), "  Oh"},  // cis angles; the trans ones are straight
        {"Flake", GrapheneFlake(96), " D6h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunAnalyser(c.model, c.name);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_NE(r.symmetry.find(std::string("==> Symmetry group ") + c.group + "\r\n"), std::string::npos)
            << r.symmetry;
        ExpectSoundCmatrix(r.cmatrix, CoordCount(c.model));
    }
}

// The bends of a linear molecule stand alone as "   e" rows: the two of carbon dioxide form
// one block of two rows.
TEST(SymmolRunTest, LinearBendsFormOneEBlock) {
    const RunResult r =
        RunAnalyser(Linear({{"O", 15.9949}, {"C", 12.0}, {"O", 15.9949}}, {1.16, 0, -1.16}, true), "CO2");
    ASSERT_EQ(r.status, 0) << r.errors;
    const Cmatrix c = ParseCmatrix(r.cmatrix);
    std::vector<int> bendRows;
    for (int i = 0; i < c.nRows; ++i)
        if (c.rows[i].count(3) || c.rows[i].count(4)) bendRows.push_back(i);
    ASSERT_EQ(bendRows.size(), 2u);
    EXPECT_EQ(bendRows[1], bendRows[0] + 1);
    EXPECT_NE(r.symmetry.find("   e"), std::string::npos);
}

// Truncated icosahedron, edge 1.42: the cubic search knows no icosahedral groups and finds Th.
TestModel Fullerene() {
    TestModel m;
    const double phi = (1 + std::sqrt(5.0)) / 2, scale = 0.71;
    const double base[3][3] = {{0, 1, 3 * phi}, {1, 2 + phi, 2 * phi}, {phi, 2, 2 * phi + 1}};
    for (const auto& b : base)
        for (int shift = 0; shift < 3; ++shift)  // the even (cyclic) permutations
            for (int signs = 0; signs < 8; ++signs) {
                double v[3];
                for (int k = 0; k < 3; ++k) v[k] = b[(k + shift) % 3] * ((signs >> k) & 1 ? -1 : 1);
                bool repeated = false;
                for (int k = 0; k < 3; ++k) repeated |= b[(k + shift) % 3] == 0 && ((signs >> k) & 1);
                if (!repeated) AddAtom(m, v[0] * scale, v[1] * scale, v[2] * scale, "C", 12.0);
            }
    AddBondsWithin(m, 1.5);
    AddAllAlphas(m, true);
    return m;
}

TEST(SymmolRunTest, FullereneIsNamedTh) {
    const TestModel c60 = Fullerene();
    ASSERT_EQ(c60.Coords.size(), 60u);
    ASSERT_EQ(c60.Bonds.size(), 90u);
    const RunResult r = RunAnalyser(c60, "C60");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.symmetry.find("==> Symmetry group   Th\r\n"), std::string::npos);
    ExpectSoundCmatrix(r.cmatrix, CoordCount(c60));
}

// A model without internal coordinates: its group, no blocks, a C-matrix of the header and the
// empty record of block sizes.
TEST(SymmolRunTest, ModelWithoutCoordinates) {
    const RunResult r = RunAnalyser(WaterAtoms(), "Atoms");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(
        r.symmetry.find("==> Symmetry group  C2v\r\n\r\n     ==> Group generators sigy sigx     \r\n\r\n"
                        "     ==> Symmetry types\r\n\r\n     ==> Full symmetry block: \r\n              0\r\n"),
        std::string::npos)
        << r.symmetry;
    EXPECT_EQ(r.cmatrix, Int(0, 12) + Int(0, 12) + Int(0, 12) + "\r\n \r\n");
    EXPECT_EQ(r.infTable, Int(3, 12) + Int(0, 12) + Int(0, 12) + Int(0, 12) + Int(0, 12) + Int(0, 12) + "\r\n" +
                              Int(0, 12) + Int(0, 12) + "\r\n");
}

// Failure runs: the message and code in "Errors.txt", the editor shown, nothing else written.
TEST(SymmolRunTest, FailuresReportTheirCodes) {
    TestModel c1;  // four different atoms, not in one plane
    AddAtom(c1, 0.0, 0.0, 0.0, "C", 12.0);
    AddAtom(c1, 1.09, 0.0, 0.0, "H", 1.0078);
    AddAtom(c1, -0.3, 1.3, 0.1, "F", 18.9984);
    AddAtom(c1, -0.6, -0.7, 1.5, "Cl", 34.9689);
    c1.Bonds = {{1, 2}, {1, 3}, {1, 4}};

    TestModel open = WaterAtoms();  // one of the two bonds only
    open.Bonds = {{1, 2}};

    TestModel vectors = WaterAtoms();  // a skew bend direction whose images find no room
    const double d = 1 / std::sqrt(3.0);
    vectors.addGamma(2, 1, 3, {d, d, d});

    TestModel octahedron = SulphurHexafluoride();  // trans fluorine pairs: orbits of three under T
    octahedron.Bonds.push_back({2, 3});
    octahedron.Bonds.push_back({4, 5});
    octahedron.Bonds.push_back({6, 7});

    const std::string errorLines = "\r\n   ** Error in symmetry determination\r\n   ** Error: ";
    const std::string notFollowed = "   **        the model's internal coordinates do not follow its symmetry\r\n";
    struct Case {
        const char* name;
        TestModel model;
        std::string errors;
    } cases[] = {
        {"NoSymmetry", c1,
         "     ** Warning: no symmetry element found,\r\n"
         "     **          the molecule has no symmetry (point group C1),\r\n"
         "     **          symmetry blocks are not formed.\r\n"
         "          60\r\n"},
        {"UnresolvedDegeneracy", TetrahedronInTurnedOctahedron(),
         "     ** Warning: unresolved degeneration \r\n"
         "     **          of principal inertia moments,\r\n"
         "     **          symmetry group is not determined.\r\n"
         "          60\r\n"},
        {"NotClosed", open,
         errorLines + "coordinate 1, q 1 (atoms 1, 2), has no image under generator 2 (sigx):\r\n" + notFollowed +
             "          63\r\n"},
        {"VectorLimit", vectors,
         errorLines + "coordinate 1, gamma 1 (atoms 2, 1, 3), has no image under generator 1 (sigy):\r\n" +
             notFollowed + "          62\r\n"},
        {"OrbitOfThree", octahedron,
         errorLines + "no character table for an orbit of    3 coordinates\r\n          64\r\n           3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = RunOnFolder(c.name, [&c](const fs::path& folder) {
            WriteModelFolder(c.model, folder);
            std::ofstream(folder / "Cmatrix.txt", std::ios::binary) << "earlier\r\n";
        });
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.errorsExist);
        EXPECT_EQ(r.errors.substr(r.errors.size() - std::min(r.errors.size(), c.errors.size())), c.errors)
            << r.errors;
        EXPECT_EQ(r.cmatrix, "earlier\r\n");
        EXPECT_EQ(r.symmetry, "");
        EXPECT_NE(r.infTable.find(Int(CoordCount(c.model), 12) + Int(1, 12) + Int(0, 12)), std::string::npos);
    }
}

// Rows of orbits shorter than the order of the main axis belong with the group's species: the
// para distances of benzene (3 under the six-fold axis) with e2, the cross distances of a crown
// ring of eight (4 under the eight-fold improper axis) with e2 and b. Every operator that
// commutes with the group, here B B^T of the bond stretches, must then be block-diagonal.
void ExpectCommutingOperatorBlockDiagonal(const TestModel& m, const std::string& name) {
    SCOPED_TRACE(name);
    const RunResult r = RunAnalyser(m, name);
    ASSERT_EQ(r.status, 0) << r.errors;
    const int n = CoordCount(m);
    ExpectSoundCmatrix(r.cmatrix, n);

    // B B^T over the bonds: for bonds sharing an atom, the product of their unit vectors there.
    auto row = [&m](int bond) {
        std::map<int, std::array<double, 3>> s;
        const auto e = UnitVector(m, m.Bonds[bond][0], m.Bonds[bond][1]);
        s[m.Bonds[bond][0]] = {-e[0], -e[1], -e[2]};
        s[m.Bonds[bond][1]] = e;
        return s;
    };
    std::vector<std::vector<double>> g(n + 1, std::vector<double>(n + 1, 0.0));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (const auto& [atom, v] : row(i - 1)) {
                const auto other = row(j - 1);
                auto it = other.find(atom);
                if (it != other.end()) g[i][j] += Dot(v, it->second);
            }
    const Cmatrix c = ParseCmatrix(r.cmatrix);
    std::vector<int> blockOf;
    for (int b = 0; b < c.nBlocks; ++b) blockOf.insert(blockOf.end(), c.sizes[b], b);
    for (int a = 0; a < c.nRows; ++a)
        for (int b = 0; b < c.nRows; ++b) {
            if (blockOf[a] == blockOf[b]) continue;
            double value = 0;
            for (const auto& [i, ci] : c.rows[a])
                for (const auto& [j, cj] : c.rows[b]) value += ci * g[i][j] * cj;
            EXPECT_NEAR(value, 0.0, 1e-4) << "rows " << a + 1 << " and " << b + 1;
        }
    EXPECT_EQ(r.symmetry.find("   e "), std::string::npos) << r.symmetry;
}

TEST(SymmolRunTest, ShorterOrbitsJoinTheGroupsSpecies) {
    const double pi = 3.14159265358979;
    TestModel benzene;
    for (int k = 0; k < 6; ++k)
        AddAtom(benzene, 1.397 * std::cos(k * pi / 3), 1.397 * std::sin(k * pi / 3), 0, "C", 12.0);
    for (int k = 0; k < 6; ++k)
        AddAtom(benzene, 2.481 * std::cos(k * pi / 3), 2.481 * std::sin(k * pi / 3), 0, "H", 1.0078);
    AddBondsWithin(benzene, 1.5);
    for (int k = 1; k <= 3; ++k) benzene.Bonds.push_back({k, k + 3});
    ExpectCommutingOperatorBlockDiagonal(benzene, "BenzenePara");

    TestModel crown;
    for (int k = 0; k < 8; ++k)
        AddAtom(crown, 2.3 * std::cos(k * pi / 4), 2.3 * std::sin(k * pi / 4), k % 2 ? -0.5 : 0.5, "S", 31.9721);
    AddBondsWithin(crown, 2.1);
    for (int k = 1; k <= 4; ++k) crown.Bonds.push_back({k, k + 4});
    ExpectCommutingOperatorBlockDiagonal(crown, "Crown");
}

}  // namespace
}  // namespace orbanex_test
