#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "GoldenCases.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/DiskFull.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/PrefixTest.h"

using namespace modelfolder;
namespace fs = std::filesystem;
using testsupport::AddAtom;
using testsupport::ErrorOf;
using testsupport::folderSnapshot;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string fileOf(const std::vector<std::pair<std::string, std::string>>& files, const std::string& name) {
    for (const auto& [n, content] : files)
        if (n == name) return content;
    ADD_FAILURE() << name << " not written";
    return {};
}

// The bare layout, values too wide for their columns included (a save refuses those).
WriteOptions layoutOnly() {
    WriteOptions options;
    options.wide = WidePolicy::Widen;
    return options;
}

// Golden files were made by this writer and checked by hand against the format; set
// MODELFOLDER_UPDATE_GOLDEN=1 to write them anew after a deliberate change.
TEST(Writer, EveryLayoutMatchesItsGoldenFiles) {
    const bool update = std::getenv("MODELFOLDER_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : mftest::goldenCases()) {
        SCOPED_TRACE(c.name);
        auto model = c.make();
        const auto files = FormatModelFolder(model, layoutOnly());
        const fs::path dir = fs::path(MODELFOLDER_GOLDEN_DIR) / c.name;
        if (update) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            for (const auto& [name, content] : files) std::ofstream(dir / name, std::ios::binary) << content;
        }
        std::set<std::string> expected;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] != '.') expected.insert(e.path().filename());
        std::set<std::string> written;
        for (const auto& [name, content] : files) {
            written.insert(name);
            EXPECT_EQ(content, testsupport::readFile(dir / name)) << name;
        }
        EXPECT_EQ(written, expected);
    }
}

TEST(Writer, FilesAreWrittenInTheirOrderAndOnlyForKindsPresent) {
    auto model = mftest::goldenCases()[3].make();  // gamma
    std::vector<std::string> names;
    for (const auto& [name, content] : FormatModelFolder(model)) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"InfTable.txt", "AtomCoords.txt", "AtomMasses.txt",
                                               "AtomSymbols.txt", "BondLengthes.txt", "BondVectors.txt",
                                               "BqStructures.txt", "BgStructures.txt", "BgVectors.txt"}));
}

TEST(Writer, InfTableColumnsAndCounts) {
    auto model = mftest::goldenCases()[2].make();  // 3 atoms, 2 bonds, 1 alpha, nBlocks 3
    model.nCoords = 99;
    const auto lines = linesOf(fileOf(FormatModelFolder(model), "InfTable.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(11, ' ') + "3" + std::string(11, ' ') + "2" + std::string(11, ' ') + "1" +
                            std::string(11, ' ') + "0" + std::string(11, ' ') + "0" + std::string(11, ' ') + "0");
    EXPECT_EQ(lines[1], std::string(11, ' ') + "3" + std::string(11, ' ') + "3" + std::string(11, ' ') + "0");
    EXPECT_EQ(model.nCoords, 3);
}

TEST(Writer, BondFilesOfTheFormatsExample) {
    auto model = mftest::goldenCases()[1].make();  // (0,0,0) - (1.5,0,0)
    const auto files = FormatModelFolder(model);
    EXPECT_EQ(fileOf(files, "BondLengthes.txt"), "     1.5000\r\n");
    EXPECT_EQ(fileOf(files, "BondVectors.txt"), "     1.0000     0.0000     0.0000\r\n");
    const auto row = linesOf(fileOf(files, "BqStructures.txt"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].substr(0, 8), "   1   2");
    EXPECT_EQ(row[0].substr(8, 11), "    -1.0000");
    EXPECT_EQ(row[0].substr(41, 11), "     1.0000");
    EXPECT_EQ(row[0].size(), 8u + 6 * 11);
    EXPECT_EQ(fileOf(files, "AtomCoords.txt"),
              "     0.0000     0.0000     0.0000\r\n     1.5000     0.0000     0.0000\r\n");
    EXPECT_EQ(fileOf(files, "AtomMasses.txt"), "    12.0000\r\n    15.9950\r\n");
    EXPECT_EQ(fileOf(files, "AtomSymbols.txt"), "C\r\nO\r\n");
}

TEST(Writer, LongNumbersFillOrWidenTheirFields) {
    auto model = mftest::goldenCases()[6].make();  // wide
    WriteResult result;
    const auto files = FormatModelFolder(model, layoutOnly(), &result);
    const auto coords = linesOf(fileOf(files, "AtomCoords.txt"));
    EXPECT_EQ(coords[0], "    -0.2500 99999.9999-10000.0000");
    EXPECT_EQ(coords[1], "-100000.50001000000.0000     2.5000");
    EXPECT_EQ(linesOf(fileOf(files, "AtomMasses.txt"))[1], "1234567.0000");
    const auto rows = linesOf(fileOf(files, "BqStructures.txt"));
    EXPECT_EQ(rows[1].substr(0, 8), "1000   1");
    // The atom number 1000 names no atom: the row is zeros and reported.
    EXPECT_EQ(result.degenerate, (std::vector<DegenerateCoord>{{CoordKind::Bond, 2, FpFault::None,
                                                                "atom number 1000 is not in the model"}}));
}

class WriterFolderTest : public testsupport::PrefixTest {};

TEST_F(WriterFolderTest, BondFilesAreAlwaysWrittenAndOtherKindsKeepOlderFiles) {
    auto model = mftest::goldenCases()[2].make();  // bonds and an alpha
    WriteModelFolder(testFolder, model);
    const std::string oldAlphas = read("BaStructures.txt");
    ASSERT_FALSE(oldAlphas.empty());

    model.Bonds.clear();
    model.Alphas.clear();
    CountsFromLists(model);
    WriteModelFolder(testFolder, model);
    EXPECT_EQ(read("BqStructures.txt"), "");
    EXPECT_EQ(read("BondLengthes.txt"), "");
    EXPECT_EQ(read("BondVectors.txt"), "");
    EXPECT_EQ(read("BaStructures.txt"), oldAlphas);  // kinds of count 0 are not touched

    // And the folder reads back without stale bonds.
    Model<float> back;
    ResetModel(back);
    ReadModelFolder(testFolder, back);
    EXPECT_EQ(back.nBonds, 0);
    EXPECT_EQ(back.nAtoms, 3);
}

TEST_F(WriterFolderTest, DiskFilesEqualTheFormattedOnesAndNoTemporaryIsLeft) {
    for (const auto& c : mftest::goldenCases()) {
        auto model = c.make();
        for (const auto& e : fs::directory_iterator(hostFolder())) fs::remove(e.path());
        if (c.name == "wide") {  // a save refuses values wider than their columns (below)
            EXPECT_THROW(WriteModelFolder(testFolder, model), Error);
            continue;
        }
        WriteModelFolder(testFolder, model);
        const auto files = FormatModelFolder(model);
        std::size_t count = 0;
        for (const auto& e : fs::directory_iterator(hostFolder())) {
            ++count;
            EXPECT_EQ(testsupport::readFile(e.path()), fileOf(files, e.path().filename()))
                << c.name << " " << e.path().filename();
        }
        EXPECT_EQ(count, files.size()) << c.name;
    }
}

TEST_F(WriterFolderTest, SinglePrecisionCoordinatesAreWidenedBeforeFormatting) {
    Model<float> model;
    ResetModel(model);
    AddAtom(model, 0.12345, -1.00005, 3.99995, "C", 12.0);
    WriteModelFolder(testFolder, model);
    // As floats: 0.1234500036..., -1.0000499487..., 3.9999499321...
    EXPECT_EQ(read("AtomCoords.txt"), "     0.1235    -1.0000     3.9999\r\n");
}

TEST_F(WriterFolderTest, AFailedSaveLeavesEveryFileAsItWas) {
    auto model = mftest::goldenCases()[2].make();  // bonds and an alpha: BaStructures.txt last
    EXPECT_EQ(ErrorOf([&] { WriteModelFolder("C:\\Morvalentix\\Molecules\\Missing\\", model); }),
              "Invalid filename");

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"read-only file in the middle",
         [](const fs::path& dir) { fs::permissions(dir / "AtomMasses.txt", fs::perms::owner_read); },
         "File access denied"},
        {"folder named like the last file",
         [](const fs::path& dir) {
             fs::remove(dir / "BaStructures.txt");
             fs::create_directory(dir / "BaStructures.txt");
         },
         "File access denied"},
        {"full disk", [](const fs::path&) {}, "Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(hostFolder());
        fs::create_directories(hostFolder());
        auto old = mftest::goldenCases()[2].make();
        WriteModelFolder(testFolder, old);
        c.spoil(hostFolder());
        const auto before = folderSnapshot(hostFolder());

        auto changed = old;
        AddAtom(changed, 0, 0, 3, "N", 14.003);
        changed.Bonds.push_back({1, 4});
        CountsFromLists(changed);
        {
            std::optional<testsupport::DiskFull> full;
            if (c.message == "Disk full") full.emplace(200);
            EXPECT_EQ(ErrorOf([&] { WriteModelFolder(testFolder, changed); }), c.message);
        }
        EXPECT_EQ(folderSnapshot(hostFolder()), before);
        fs::permissions(hostFolder() / "AtomMasses.txt", fs::perms::owner_all);
    }
}

TEST_F(WriterFolderTest, AModelOfMoreThan9999AtomsIsRefusedBeforeAnythingIsWritten) {
    Model<float> model;
    ResetModel(model);
    for (int i = 0; i < 9999; ++i) AddAtom(model, i * 0.01, 0, 0, "C", 12.0);
    WriteModelFolder(testFolder, model);
    EXPECT_EQ(linesOf(read("AtomCoords.txt")).size(), 9999u);

    const auto before = folderSnapshot(hostFolder());
    AddAtom(model, 0, 1, 0, "C", 12.0);
    model.nCoords = 5;
    const auto kept = model.Coords;
    const std::string refused =
        "The model has 10000 atoms; a model folder holds at most 9999, as atom numbers have four columns";
    EXPECT_EQ(ErrorOf([&] { WriteModelFolder(testFolder, model); }), refused);
    EXPECT_EQ(ErrorOf([&] { FormatModelFolder(model); }), refused);
    EXPECT_EQ(folderSnapshot(hostFolder()), before);
    EXPECT_EQ(model.Coords, kept);
    EXPECT_EQ(model.nCoords, 5);
}

// A value longer than its 11 columns would move the later fields of its line, and the column
// readers would take other values; one of exactly 11 leaves no blank before it, and Orbanex
// would read it together with the field before: a save refuses both, naming the value, and
// changes no file.
TEST_F(WriterFolderTest, ASaveRefusesAValueItsColumnCannotHoldAndChangesNoFile) {
    struct Case {
        const char* name;
        std::function<void(Model<double>&)> change;
        std::string message;
    };
    const std::string tail = " does not fit the 11 columns of its field with a blank before it in ";
    const Case cases[] = {
        {"a huge position", [](Model<double>& m) { m.Coords[1][0] = 0x1p100; },
         "The x coordinate of atom 2 (1267650600228229401496703205376.0000)" + tail +
             "\"AtomCoords.txt\"; nothing was saved"},
        {"a million", [](Model<double>& m) { m.Coords[0][1] = 1e6; },
         "The y coordinate of atom 1 (1000000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"one that rounds up to a million", [](Model<double>& m) { m.Coords[2][2] = 999999.99996; },
         "The z coordinate of atom 3 (1000000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"minus a hundred thousand", [](Model<double>& m) { m.Coords[2][2] = -100000; },
         "The z coordinate of atom 3 (-100000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"y at minus ten thousand", [](Model<double>& m) { m.Coords[0][1] = -10000; },
         "The y coordinate of atom 1 (-10000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"z at minus ten thousand", [](Model<double>& m) { m.Coords[1][2] = -10000; },
         "The z coordinate of atom 2 (-10000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"x at 1e5", [](Model<double>& m) { m.Coords[2][0] = 1e5; },
         "The x coordinate of atom 3 (100000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"one that rounds to minus ten thousand", [](Model<double>& m) { m.Coords[2][1] = -9999.99996; },
         "The y coordinate of atom 3 (-10000.0000)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"a mass of 1e5", [](Model<double>& m) { m.Masses[1] = 1e5; },
         "The mass of atom 2 (100000.0000)" + tail + "\"AtomMasses.txt\"; nothing was saved"},
        {"not a number", [](Model<double>& m) { m.Coords[0][0] = std::nan(""); },
         "The x coordinate of atom 1 (NAN)" + tail + "\"AtomCoords.txt\"; nothing was saved"},
        {"a huge mass", [](Model<double>& m) { m.Masses[2] = 1234567; },
         "The mass of atom 3 (1234567.0000)" + tail + "\"AtomMasses.txt\"; nothing was saved"},
        // An end atom a millionth of an Angstrom from the centre: 1.09 / 1e-6 in the alpha's row.
        {"a huge B-matrix value",
         [](Model<double>& m) {
             m.Coords[0] = {1e-6, 0, 0};
         },
         "The B-matrix row of alpha 1 (atom 1, y) (-1090000.0000)" + tail +
             "\"BaStructures.txt\"; nothing was saved"},
        // A ten-thousandth of an Angstrom: 1.09 / 1e-4, eleven characters after the atom numbers.
        {"a B-matrix value of eleven characters",
         [](Model<double>& m) {
             m.Coords[0] = {1e-4, 0, 0};
         },
         "The B-matrix row of alpha 1 (atom 1, y) (-10900.0000)" + tail +
             "\"BaStructures.txt\"; nothing was saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = mftest::goldenCases()[2].make();  // alpha
        WriteModelFolder(testFolder, model);
        const auto before = folderSnapshot(hostFolder());
        c.change(model);
        EXPECT_EQ(ErrorOf([&] { WriteModelFolder(testFolder, model); }), c.message);
        EXPECT_EQ(ErrorOf([&] { FormatModelFolder(model); }), c.message);
        EXPECT_EQ(folderSnapshot(hostFolder()), before);
    }

    // What leaves its blank, however long, is saved and reads back as it was.
    auto model = mftest::goldenCases()[2].make();
    model.Coords[0] = {99999.9999, -9999.9999, -9999};
    model.Masses[0] = 99999.9999;
    WriteModelFolder(testFolder, model);
    EXPECT_EQ(linesOf(read("AtomCoords.txt"))[0], " 99999.9999 -9999.9999 -9999.0000");
    Model<double> back;
    ReadModelFolder(testFolder, back, {false, false});
    EXPECT_EQ(back.Coords[0], model.Coords[0]);
    EXPECT_EQ(back.Masses[0], model.Masses[0]);
}

TEST_F(WriterFolderTest, DegenerateCoordinatesAreZeroedAndListedOrFailTheSaveWhenAsked) {
    auto model = mftest::goldenCases()[7].make();  // alpha 1 collinear
    const auto result = WriteModelFolder(testFolder, model);
    ASSERT_EQ(result.degenerate.size(), 1u);
    EXPECT_EQ(result.degenerate[0].kind, CoordKind::Alpha);
    EXPECT_EQ(result.degenerate[0].number, 1);
    EXPECT_EQ(result.degenerate[0].reason, "atoms 1, 2 and 3 lie on one line");
    EXPECT_STREQ(CoordKindName(CoordKind::Alpha), "alpha");
    const auto rows = linesOf(read("BaStructures.txt"));
    ASSERT_EQ(rows.size(), 2u);
    std::string zeros;
    for (int i = 0; i < 9; ++i) zeros += "     0.0000";
    EXPECT_EQ(rows[0], "   1   2   3" + zeros);
    EXPECT_EQ(rows[1].substr(12, 22), "     0.0000    -0.9083");

    // Fusolet's way: the save stops, and no file of the folder is written.
    for (const auto& e : fs::directory_iterator(hostFolder())) fs::remove(e.path());
    try {
        WriteModelFolder(testFolder, model, {DegeneratePolicy::Fail});
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(std::string(e.what()) == "Invalid floating point operation" ||
                    std::string(e.what()) == "Floating point division by zero")
            << e.what();
    }
    EXPECT_FALSE(fs::exists(hostFolder() / "BqStructures.txt"));
    EXPECT_FALSE(fs::exists(hostFolder() / "BaStructures.txt"));
    EXPECT_TRUE(fs::is_empty(hostFolder()));

    // Nearly straight but meeting no fault: Molvista zeroes and lists it, Fusolet writes the
    // rows the formulas give (here the bend within the xy plane).
    Model<double> bent;
    ResetModel(bent);
    AddAtom(bent, 0, 0, 0, "C", 12.0);
    AddAtom(bent, 1, 0, 0, "C", 12.0);
    AddAtom(bent, 2, 1e-7, 0, "C", 12.0);
    bent.Alphas = {{1, 2, 3}};
    CountsFromLists(bent);
    WriteResult zeroedResult;
    EXPECT_EQ(fileOf(FormatModelFolder(bent, {}, &zeroedResult), "BaStructures.txt"),
              "   1   2   3" + zeros + "\r\n");
    EXPECT_EQ(zeroedResult.degenerate.size(), 1u);
    WriteResult computedResult;
    const std::string row =
        fileOf(FormatModelFolder(bent, {DegeneratePolicy::Fail}, &computedResult), "BaStructures.txt");
    ASSERT_EQ(row.size(), 12u + 9 * 11 + 2);
    // The sine 1e-7 comes out of sqrt(1 - cs^2) to about 1 %.
    const double expected[9] = {0, -1.09, 0, 0, 2.18, 0, 0, -1.09, 0};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(std::stod(row.substr(12 + 11 * k, 11)), expected[k], 0.03 * 2.18) << k;
    EXPECT_TRUE(computedResult.degenerate.empty());
}

}  // namespace
