#include <gtest/gtest.h>

#include "GoldenCases.h"
#include "tests/support/PrefixTest.h"
#include <sys/stat.h>

#include <map>

#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"

using namespace modelfolder;
namespace fs = std::filesystem;

namespace {

class ReaderTest : public testsupport::PrefixTest {
protected:
    // Copies a golden folder into the test's model folder.
    void useGolden(const std::string& name) {
        for (const auto& e : fs::directory_iterator(fs::path(MODELFOLDER_GOLDEN_DIR) / name))
            fs::copy_file(e.path(), hostFolder() / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    template <typename Real>
    std::string readError(Model<Real>& m, const ReadOptions& o = {}) {
        try {
            ReadModelFolder(testFolder, m, o);
        } catch (const Error& e) {
            return e.what();
        }
        return "(no error)";
    }
    std::string readError() {
        Model<float> m;
        ResetModel(m);
        return readError(m);
    }
};

template <typename Real>
void expectSameModel(const Model<Real>& back, const Model<double>& orig) {
    EXPECT_EQ(back.nAtoms, orig.nAtoms);
    ASSERT_EQ(back.Coords.size(), orig.Coords.size());
    for (std::size_t i = 0; i < orig.Coords.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back.Coords[i][k], orig.Coords[i][k], 5e-5);
    ASSERT_EQ(back.Masses.size(), orig.Masses.size());
    for (std::size_t i = 0; i < orig.Masses.size(); ++i) EXPECT_NEAR(back.Masses[i], orig.Masses[i], 5e-5);
    EXPECT_EQ(back.Symbols, orig.Symbols);
    EXPECT_EQ(back.nBonds, orig.nBonds);
    EXPECT_EQ(back.Bonds, orig.Bonds);
    EXPECT_EQ(back.nAlpha, orig.nAlpha);
    EXPECT_EQ(back.Alphas, orig.Alphas);
    EXPECT_EQ(back.nGamma, orig.nGamma);
    EXPECT_EQ(back.Gammas, orig.Gammas);
    EXPECT_EQ(back.nRo, orig.nRo);
    EXPECT_EQ(back.Ros, orig.Ros);
    EXPECT_EQ(back.nHi, orig.nHi);
    EXPECT_EQ(back.His, orig.His);
}

TEST_F(ReaderTest, EveryGoldenFolderReadsBackInBothPrecisions) {
    for (const auto& c : mftest::goldenCases()) {
        if (!c.readable) continue;
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(hostFolder())) fs::remove(e.path());
        useGolden(c.name);
        auto orig = c.make();
        orig.nCoords = orig.nBonds + orig.nAlpha + orig.nGamma + orig.nRo + orig.nHi;

        Model<float> molvista;
        ResetModel(molvista);
        ReadModelFolder(testFolder, molvista);
        expectSameModel(molvista, orig);
        EXPECT_EQ(molvista.nCoords, orig.nCoords);
        EXPECT_EQ(molvista.nBlocks, orig.nBlocks);

        Model<double> fusolet;
        fusolet.nBlocks = 7;
        ReadModelFolder(testFolder, fusolet, {false, false});
        expectSameModel(fusolet, orig);
        EXPECT_EQ(fusolet.nBlocks, 7);  // line 2 not read
        EXPECT_TRUE(fusolet.AtomTypes.empty());
    }
}

TEST_F(ReaderTest, AtomsAndBondsAreCountedByLinesTheRestByInfTable) {
    useGolden("alpha");
    put("InfTable.txt",
        "           5           9           1           0           0           0\r\n"
        "          17           4\r\n");  // as rewritten by the analyser: two values on line 2
    put("AtomCoords.txt",
        "     1.0000     0.0000     0.0000\r\n"
        "     0.0000     0.0000     0.0000\r\n"
        "     0.0000     1.0000     0.0000\r\n"
        "     3.0000     4.0000     0.0000\r\n");
    put("AtomMasses.txt", "1.088\r\n12\r\n1.088\r\n1.008\r\n5\r\n");
    put("AtomSymbols.txt", "H\r\nC\r\nH\r\nH\r\nextra\r\n");
    Model<float> m;
    ResetModel(m);
    ReadModelFolder(testFolder, m);
    EXPECT_EQ(m.nAtoms, 4);
    EXPECT_EQ(m.nBonds, 2);
    EXPECT_EQ(m.nAlpha, 1);
    EXPECT_EQ(m.nCoords, 17);
    EXPECT_EQ(m.nBlocks, 4);
    EXPECT_EQ(m.Masses.size(), 4u);

    // The view radius the builder derives: farthest atom plus the hull radius.
    double viewRadius = 0;
    for (int i = 0; i < m.nAtoms; ++i) UpdateMaxRadius(m.Coords, i, viewRadius);
    EXPECT_DOUBLE_EQ(viewRadius + 0.3, 5.3);
}

TEST_F(ReaderTest, AtomTypesGrowByUnmatchedSymbolAndMass) {
    useGolden("bond");
    put("AtomCoords.txt",
        "     0.0000     0.0000     0.0000\r\n"
        "     1.0000     0.0000     0.0000\r\n"
        "     2.0000     0.0000     0.0000\r\n"
        "     3.0000     0.0000     0.0000\r\n"
        "     4.0000     0.0000     0.0000\r\n");
    put("AtomMasses.txt", "1.088\r\n1.0885\r\n1.008\r\n1.008\r\n1.088\r\n");
    put("AtomSymbols.txt", "H\r\nH\r\nH\r\nH\r\nh\r\n");
    Model<float> m;
    ResetModel(m);
    m.SelectedAtomType = 1;
    ReadModelFolder(testFolder, m);
    EXPECT_EQ(m.AtomTypes, (std::vector<TAtomType>{{"H", 1.088}, {"C", 12.0}, {"H", 1.008}, {"h", 1.088}}));
    EXPECT_EQ(m.SelectedAtomType, 3);

    // No new type: the selection stays.
    useGolden("alpha");
    Model<float> plain;
    ResetModel(plain);
    plain.SelectedAtomType = 1;
    ReadModelFolder(testFolder, plain);
    EXPECT_EQ(plain.AtomTypes, DefaultAtomTypes());
    EXPECT_EQ(plain.SelectedAtomType, 1);
}

TEST_F(ReaderTest, CountsOfZeroLeaveTheirFilesUnread) {
    useGolden("bond");
    put("BaStructures.txt", "garbage\r\n");
    put("BgStructures.txt", "garbage\r\n");
    Model<double> m;
    ReadModelFolder(testFolder, m, {false, false});
    EXPECT_EQ(m.nAlpha, 0);
    // Fusolet reads line 1 only.
    put("InfTable.txt", "           2           1           0           0           0           0\r\n");
    ReadModelFolder(testFolder, m, {false, false});
    EXPECT_EQ(readError(), "List index out of bounds (1)");
}

TEST_F(ReaderTest, FailuresNameTheTextAndLeaveTheModelAsItWas) {
    struct Case {
        const char* file;
        std::string content;  // empty: the file is removed
        std::string message;
    };
    const std::string dir = testFolder;
    const Case cases[] = {
        {"BqStructures.txt", "",
         "Cannot open file \"" + dir + "BqStructures.txt\". The system cannot find the file specified"},
        {"AtomMasses.txt", "    12.0000\r\n", "List index out of bounds (1)"},
        {"AtomSymbols.txt", "H\r\n", "List index out of bounds (1)"},
        {"InfTable.txt", "           3           2           1           0           0           0\r\n",
         "List index out of bounds (1)"},
        {"InfTable.txt", "           3           2         one           0           0           0\r\n",
         "'         one' is not a valid integer value"},
        // A damaged count is not believed beyond the lines of its file.
        {"InfTable.txt",
         "           3           2  2000000000           0           0           0\r\n"
         "           3           1           0\r\n",
         "List index out of bounds (1)"},
        {"BaStructures.txt", "",
         "Cannot open file \"" + dir + "BaStructures.txt\". The system cannot find the file specified"},
        {"AtomCoords.txt",
         "     2.0000     0.0000     0.0000\r\n     0.0000     0.0000     0.0000\r\n"
         "     1.0000     1.0000     0.0000\r\n\r\n",
         "'' is not a valid floating point value"},
        {"AtomCoords.txt",
         "     2,0000     0.0000     0.0000\r\n     0.0000     0.0000     0.0000\r\n"
         "     1.0000     1.0000     0.0000\r\n",
         "'     2,0000' is not a valid floating point value"},
        {"AtomCoords.txt",
         "     2.0000     0.0000     0.0000\r\n     0.0000     0.0000     0.0000\r\n"
         "     1.0000      1e300     0.0000\r\n",
         "'      1e300' is not a valid floating point value"},
        {"AtomMasses.txt", "1.088\r\n12.0\r\n1.088 u\r\n", "'1.088 u' is not a valid floating point value"},
        {"BqStructures.txt", "   2   1\r\n   2   4\r\n",
         "Atom number 4 outside 1 .. 3 in \"" + dir + "BqStructures.txt\", line 2"},
        {"BaStructures.txt", "   0   2   3\r\n",
         "Atom number 0 outside 1 .. 3 in \"" + dir + "BaStructures.txt\", line 1"},
        {"BqStructures.txt", "   2  1 \r\n   2   3\r\n", "'  1 ' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (const auto& e : fs::directory_iterator(hostFolder())) fs::remove(e.path());
        useGolden("alpha");
        if (c.content.empty()) fs::remove(hostFolder() / c.file);
        else put(c.file, c.content);

        Model<float> m;
        ResetModel(m);
        m.SelectedAtomType = 1;
        EXPECT_EQ(readError(m), c.message);
        EXPECT_EQ(m.nAtoms, 0);
        EXPECT_TRUE(m.Coords.empty());
        EXPECT_EQ(m.nAlpha, 0);
        EXPECT_EQ(m.nBlocks, 1);
        EXPECT_EQ(m.AtomTypes, DefaultAtomTypes());
        EXPECT_EQ(m.SelectedAtomType, 1);
    }
}

// A value written beyond its 11 columns moves the later fields of its line: read by column it
// would give other values, so the line is reported instead.
TEST_F(ReaderTest, CoordinateFieldsThatRanIntoEachOtherFailTheRead) {
    useGolden("alpha");
    put("AtomCoords.txt",
        "     2.0000     0.0000     0.0000\r\n"
        "300000000000000000000000000000000000000.0000     0.0000     0.0000\r\n"
        "     1.0000     1.0000     0.0000\r\n");
    EXPECT_EQ(readError(), "The fields of line 2 of \"" + std::string(testFolder) +
                               "AtomCoords.txt\" have run into each other: it is longer than its three fields "
                               "of 11 characters");
    // Fields that fill their columns, and blanks after the last, read as they are.
    put("AtomCoords.txt",
        "999999.9999-99999.9999-10000.0000\r\n"
        "     0.0000     0.0000     0.0000  \r\n"
        "     1.0000     1.0000     0.0000\r\n");
    Model<double> m;
    ReadModelFolder(testFolder, m, {false, false});
    EXPECT_EQ(m.Coords[0], (Coord<double>{999999.9999, -99999.9999, -10000}));
}

TEST_F(ReaderTest, DirectionCodesAboveTheListFailTheRead) {
    useGolden("gamma");
    put("BgVectors.txt", "   5   0   0\r\n   7   0   0\r\n");
    EXPECT_EQ(readError(), "Direction code 7 above 6 in \"" + std::string(testFolder) + "BgVectors.txt\", line 2");
    put("BgVectors.txt", "   5   0   0\r\n   0   4   9\r\n");
    EXPECT_EQ(readError(),
              "Atom number 9 outside 1 .. 5 in \"" + std::string(testFolder) + "BgVectors.txt\", line 2");
    put("BgVectors.txt", "   5   0   0\r\n");
    EXPECT_EQ(readError(), "List index out of bounds (1)");
    // A short file is read line by line: a bad field before the missing line is reported first.
    put("BgVectors.txt", "   x   0   0\r\n");
    EXPECT_EQ(readError(), "'   x' is not a valid integer value");
    put("BgStructures.txt", "   1   2   y\r\n");
    EXPECT_EQ(readError(), "'   y' is not a valid integer value");

    for (const auto& e : fs::directory_iterator(hostFolder())) fs::remove(e.path());
    useGolden("hi");
    put("BhVectors.txt", "   1   0   0  -1   0   0\r\n");
    EXPECT_EQ(readError(),
              "Atom number 0 outside 1 .. 4 in \"" + std::string(testFolder) + "BhVectors.txt\", line 1");
    put("BhStructures.txt", "   1   2   3   4   2   5\r\n");
    EXPECT_EQ(readError(),
              "Atom number 5 outside 1 .. 4 in \"" + std::string(testFolder) + "BhStructures.txt\", line 1");
}

TEST_F(ReaderTest, ADirectionCodeBelowOneIsTheAtomPair) {
    useGolden("gamma");
    const std::string golden = read("BgStructures.txt");
    put("BgVectors.txt", "   5   0   0\r\n  -1   4   5\r\n");
    Model<float> m;
    ResetModel(m);
    ReadModelFolder(testFolder, m);
    EXPECT_EQ(m.Gammas[1].direction, -1);
    // The same rows as the golden gamma of code 0 from atom 4 to atom 5; the code is kept.
    std::map<std::string, std::string> files;
    for (auto& [name, content] : FormatModelFolder(m)) files[name] = content;
    EXPECT_EQ(files["BgStructures.txt"], golden);
    EXPECT_EQ(files["BgVectors.txt"], "   5   0   0\r\n  -1   4   5\r\n");
}

TEST_F(ReaderTest, ANegativeCountFailsNamingFileAndLineAndChangesNothing) {
    const std::string inf = "\"" + std::string(testFolder) + "InfTable.txt\"";
    const std::string line1 = "           3           2", line2Tail = "           0\r\n";
    struct Case {
        std::string text;
        std::string message;  // for Molvista; Fusolet reads no line 2
        bool fusoletFails;
    };
    const Case cases[] = {
        {line1 + " -2147483648           0           0           0\r\n           3           1" + line2Tail,
         "Count -2147483648 below 0 in " + inf + ", line 1", true},
        {line1 + "           1           0           0          -1\r\n           3           1" + line2Tail,
         "Count -1 below 0 in " + inf + ", line 1", true},
        {line1 + "           1           0           0           0\r\n          -3           1" + line2Tail,
         "Count -3 below 0 in " + inf + ", line 2", false},
        {line1 + "           1           0           0           0\r\n           3          -1" + line2Tail,
         "Count -1 below 0 in " + inf + ", line 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        useGolden("alpha");
        put("InfTable.txt", c.text);
        Model<float> m;
        ResetModel(m);
        EXPECT_EQ(readError(m), c.message);
        EXPECT_EQ(m.nAlpha, 0);
        EXPECT_EQ(m.nCoords, 0);
        EXPECT_EQ(m.nBlocks, 1);
        Model<double> fusolet;
        EXPECT_EQ(readError(fusolet, {false, false}), c.fusoletFails ? c.message : "(no error)");
    }
}

TEST_F(ReaderTest, AModelFileThatIsNotARegularFileIsRefusedAtOnce) {
    useGolden("alpha");
    const std::string coords = std::string(testFolder) + "AtomCoords.txt";
    const std::string refused = "Cannot open file \"" + coords +
                                "\". The system cannot open the device or file specified";
    fs::remove(hostFolder() / "AtomCoords.txt");
    ASSERT_EQ(::mkfifo((hostFolder() / "AtomCoords.txt").c_str(), 0644), 0);
    EXPECT_EQ(readError(), refused);  // a FIFO without a writer would block the read for ever
    fs::remove(hostFolder() / "AtomCoords.txt");
    fs::create_symlink("/dev/zero", hostFolder() / "AtomCoords.txt");
    EXPECT_EQ(readError(), refused);  // endless
    fs::remove(hostFolder() / "AtomCoords.txt");
    fs::create_directory(hostFolder() / "AtomCoords.txt");
    EXPECT_EQ(readError(), "Cannot open file \"" + coords + "\". Access is denied");
}

TEST_F(ReaderTest, LineFeedsOnlyReadAsManyAtomsAsLines) {
    useGolden("empty");
    constexpr int kAtoms = 100000;
    std::string coords, masses, symbols;
    for (int i = 0; i < kAtoms; ++i) {
        AppendReal(coords, i * 0.001);
        coords += "     0.0000     1.0000\n";
        masses += "    12.0000\n";
        symbols += "C\n";
    }
    put("AtomCoords.txt", coords);
    put("AtomMasses.txt", masses);
    put("AtomSymbols.txt", symbols);
    Model<double> m;
    ReadModelFolder(testFolder, m, {false, false});
    ASSERT_EQ(m.nAtoms, kAtoms);
    EXPECT_DOUBLE_EQ(m.Coords[kAtoms - 1][0], 99.999);
    EXPECT_EQ(m.Symbols[kAtoms - 1], "C");
}

TEST_F(ReaderTest, LinesWithoutCrLfOrWithSurplusLinesRead) {
    useGolden("alpha");
    put("AtomCoords.txt",
        "     2.0000     0.0000     0.0000\n     0.0000     0.0000     0.0000\n"
        "     1.0000     1.0000     0.0000");
    put("BaStructures.txt", "   1   2   3  99.0\r\n  junk\r\n");
    Model<float> m;
    ResetModel(m);
    ReadModelFolder(testFolder, m);
    EXPECT_EQ(m.nAtoms, 3);
    EXPECT_EQ(m.Alphas, (std::vector<TAlpha>{{1, 2, 3}}));
}

class CurrentModelTest : public testsupport::PrefixTest {
protected:
    std::string ini() const {
        return testsupport::readFile(prefix / "drive_c" / "Corvathen" / "Config" / "ToCalculate.ini");
    }
};

TEST_F(CurrentModelTest, TheFolderIsTheChosenFilesFolderAndGoesIntoToCalculateIni) {
    std::string modelFolder = "old";
    SetModelFolder("C:\\Morvalentix\\Molecules\\Benzene\\InfTable.txt", modelFolder);
    EXPECT_EQ(modelFolder, "C:\\Morvalentix\\Molecules\\Benzene\\");
    EXPECT_EQ(ini(), "C:\\Morvalentix\\Molecules\\Benzene\\\r\n");

    // Any file of the folder gives the folder, not a cut of 12 characters.
    SetModelFolder("C:\\Morvalentix\\Molecules\\Water\\AtomCoords.txt", modelFolder);
    EXPECT_EQ(modelFolder, "C:\\Morvalentix\\Molecules\\Water\\");
    EXPECT_EQ(ini(), "C:\\Morvalentix\\Molecules\\Water\\\r\n");

    EXPECT_EQ(ModelFolderOf("InfTable.txt"), "");
    EXPECT_EQ(ModelFolderOf("Z:\\tmp\\x\\inftable.TXT"), "Z:\\tmp\\x\\");

    WriteToCalculateIni("Benzene");
    EXPECT_EQ(ini(), "Benzene\r\n");
}

TEST_F(CurrentModelTest, AMissingConfigFolderFailsAfterTheFolderIsSet) {
    fs::remove_all(prefix / "drive_c" / "Corvathen");
    std::string modelFolder;
    try {
        SetModelFolder("C:\\Morvalentix\\Molecules\\Benzene\\InfTable.txt", modelFolder);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot create file \"C:\\Corvathen\\Config\\ToCalculate.ini\". The system "
                     "cannot find the path specified");
    }
    EXPECT_EQ(modelFolder, "C:\\Morvalentix\\Molecules\\Benzene\\");
}

}  // namespace
