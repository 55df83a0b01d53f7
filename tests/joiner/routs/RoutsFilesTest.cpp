#include "tests/joiner/routs/JoinerFixture.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"

using joiner::JoinModel;

namespace {

class RoutsFilesTest : public JoinerTest {
protected:
    fs::path Host(const std::string& windowsPath) { return platform::toHostPath(windowsPath); }

    void PrepareJoin() {
        WriteFragment("One", Fragment1());
        WriteFragment("Two", Fragment2());
        joiner::Fragment1Folder = kLibrary + "One\\";
        joiner::Fragment2Folder = kLibrary + "Two\\";
        joiner::JoinAtoms = {1, 2, 1, 3, 1, 2, 1, 3};
    }
};

TEST_F(RoutsFilesTest, ReadTakesLineOneCountsOnlyAndSkipsFilesOfZeroCounts) {
    JoinModel m = Fragment1();
    m.nAlpha = 0;
    m.Coords[2] = {-0.4123456, 1, 0};
    WriteFragment("Frag", m);
    const fs::path folder = driveC / "Morvalentix/Molecules/Frag";
    // Line 2 is never read, and "BaStructures.txt" is not opened for nAlpha = 0.
    writeFile(folder / "InfTable.txt",
              "           3           2           0           0           0           0\r\n");
    writeFile(folder / "BaStructures.txt", "garbage\r\n");

    joiner::ModelFolder = kLibrary + "Frag\\";
    JoinModel read;
    read.nBlocks = 7;
    joiner::ReadModelFolder(read);
    EXPECT_EQ(read.nAtoms, 3);
    EXPECT_EQ(read.nBonds, 2);
    EXPECT_EQ(read.nAlpha, 0);
    EXPECT_EQ(read.nBlocks, 7);
    EXPECT_TRUE(read.AtomTypes.empty());
    EXPECT_EQ(read.Coords[2][0], -0.4123);  // the file's text, as a double
    EXPECT_EQ(read.Symbols, (std::vector<std::string>{"C", "C", "H"}));
}

TEST_F(RoutsFilesTest, JointIsWrittenWithOneBlockAndStaleFilesOfEmptyKindsStay) {
    // 7 atoms, 6 bonds, 9 alphas.
    JoinModel m = MakeModel({{"C", 12, 0, 0, 0},
                             {"C", 12, 1.5, 0, 0},
                             {"H", 1, -0.4, 1, 0},
                             {"H", 1, -0.4, -0.5, 0.9},
                             {"H", 1, 1.9, 1, 0.1},
                             {"H", 1, 1.9, -0.5, -0.9},
                             {"H", 1, -0.3, -0.5, -0.8}},
                            {{1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {1, 7}});
    for (auto [x, c, y] : std::vector<std::array<int, 3>>{
             {2, 1, 3}, {2, 1, 4}, {3, 1, 4}, {1, 2, 5}, {1, 2, 6}, {5, 2, 6}, {2, 1, 7}, {3, 1, 7}, {4, 1, 7}}) {
        modelfolder::TAlpha a;
        a.atom1 = x;
        a.atom2 = c;
        a.atom3 = y;
        m.Alphas.push_back(a);
    }
    m.nAlpha = 9;
    m.nBlocks = 4;
    joiner::Fragment1Model = m;
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    writeFile(joint / "BgStructures.txt", "stale\r\n");

    joiner::ModelFolder = joiner::JointFolder;
    joiner::WriteModelFolder();
    EXPECT_EQ(readFile(joint / "InfTable.txt"), readFile(fs::path(JOINER_GOLDEN_DIR) / "InfTable-7-6-9.txt"));
    EXPECT_EQ(readFile(joint / "BgStructures.txt"), "stale\r\n");
    EXPECT_FALSE(fs::exists(joint / "BgVectors.txt"));
    EXPECT_TRUE(fs::exists(joint / "BaStructures.txt"));
}

TEST_F(RoutsFilesTest, DegenerateCoordinateOrMissingFolderEndsTheWrite) {
    JoinModel m = MakeModel({{"C", 12, 1, 0, 0}, {"C", 12, 0, 0, 0}, {"C", 12, -1, 0, 0}}, {{1, 2}, {2, 3}});
    modelfolder::TAlpha straight;
    straight.atom1 = 1;
    straight.atom2 = 2;
    straight.atom3 = 3;
    m.Alphas = {straight};
    m.nAlpha = 1;
    joiner::Fragment1Model = m;
    joiner::ModelFolder = joiner::JointFolder;
    const std::string message = ErrorOf(joiner::WriteModelFolder);
    EXPECT_TRUE(message == "Invalid floating point operation" || message == "Floating point division by zero")
        << message;
    // Nothing of the joint is written.
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    EXPECT_FALSE(fs::exists(joint / "BqStructures.txt"));
    EXPECT_FALSE(fs::exists(joint / "BaStructures.txt"));

    // Every file is made before any is written: a sound model meets the missing folder.
    joiner::Fragment1Model.Alphas.clear();
    joiner::Fragment1Model.nAlpha = 0;
    joiner::ModelFolder = "C:\\Corvathen\\Fragments\\Missing\\";
    EXPECT_EQ(ErrorOf(joiner::WriteModelFolder), "Invalid filename");
}

TEST_F(RoutsFilesTest, AJointOfMoreThan9999AtomsIsRefusedAndTheJointFolderKept) {
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    writeFile(joint / "InfTable.txt", "earlier joint\r\n");
    JoinModel m = Fragment1();
    m.Coords.resize(10000, {5, 5, 5});
    m.Masses.resize(10000, 1.088);
    m.Symbols.resize(10000, "H");
    m.nAtoms = 10000;
    joiner::Fragment1Model = m;
    joiner::ModelFolder = joiner::JointFolder;
    EXPECT_EQ(ErrorOf(joiner::WriteModelFolder),
              "The model has 10000 atoms; a model folder holds at most 9999, as atom numbers have four columns");
    EXPECT_EQ(readFile(joint / "InfTable.txt"), "earlier joint\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(joint), fs::directory_iterator()), 1);
    EXPECT_EQ(joiner::Fragment1Model.nAtoms, 10000);
}

TEST_F(RoutsFilesTest, CollectGathersIncludedTypeListsAndOneQtypeLinePerCoordinate) {
    PrepareJoin();
    writeFile(driveC / "Morvalentix/Molecules/One/UqTypes.txt", "one a\r\none b\r\n");
    writeFile(driveC / "Morvalentix/Molecules/One/u_list.txt", "u1\r\n");
    writeFile(driveC / "Morvalentix/Molecules/Two/UqTypes.txt", "two a\r\n");
    writeFile(driveC / "Morvalentix/Molecules/Two/u_list.txt", "u2 x\r\nu2 y\r\n");
    JoinModel& m = joiner::Fragment1Model;
    m.nBonds = 6;
    m.nAlpha = 9;
    m.nGamma = 1;
    joiner::ModelFolder = joiner::JointFolder;
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";

    joiner::CollectPelmoFiles(true, true);
    EXPECT_EQ(readFile(joint / "UqTypes.txt"), "one a\r\none b\r\ntwo a\r\n");
    EXPECT_EQ(readFile(joint / "u_list.txt"), "u1\r\nu2 x\r\nu2 y\r\n");
    std::string qtypes;
    for (int i = 0; i < 6; ++i) qtypes += "1\r\n";
    for (int i = 0; i < 9; ++i) qtypes += "2\r\n";
    qtypes += "3\r\n";
    EXPECT_EQ(readFile(joint / "Qtypes.txt"), qtypes);

    joiner::CollectPelmoFiles(false, true);
    EXPECT_EQ(readFile(joint / "UqTypes.txt"), "two a\r\n");
    EXPECT_EQ(readFile(joint / "u_list.txt"), "u2 x\r\nu2 y\r\n");

    // A missing fragment file stops before anything is written.
    fs::remove(driveC / "Morvalentix/Molecules/Two/u_list.txt");
    EXPECT_EQ(ErrorOf([] { joiner::CollectPelmoFiles(true, true); }).rfind("Cannot open file \"", 0), 0u);
    EXPECT_EQ(readFile(joint / "UqTypes.txt"), "two a\r\n");
}

TEST_F(RoutsFilesTest, CollectThatCannotWriteOneListLeavesAllThreeAsTheyWere) {
    PrepareJoin();
    PrepareCollectBlockedByAFolder();
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    joiner::Fragment1Model = Fragment1();
    joiner::ModelFolder = joiner::JointFolder;
    const auto before = FolderContents(joint);

    const std::string message = ErrorOf([] { joiner::CollectPelmoFiles(true, false); });
    EXPECT_EQ(message.rfind("Cannot create file \"C:\\Corvathen\\Fragments\\Joint\\u_list.txt\". ", 0), 0u)
        << message;
    EXPECT_EQ(FolderContents(joint), before);
}

TEST_F(RoutsFilesTest, FragmentFolderShortNameAndCurrentModelFile) {
    joiner::ChosenFileName = kLibrary + "Benzene\\InfTable.txt";
    joiner::SetModelFolder();
    EXPECT_EQ(joiner::FragmentFolder, kLibrary + "Benzene\\");
    EXPECT_EQ(joiner::ModelFolder, kLibrary + "Benzene\\");
    EXPECT_EQ(joiner::FragmentShortName, "Benzene");
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "Benzene\r\n");

    joiner::ChosenFileName = "C:\\Short\\InfTable.txt";
    joiner::SetModelFolder();
    EXPECT_EQ(joiner::FragmentShortName, "");
}

TEST_F(RoutsFilesTest, AFragmentNameAndTheFolderItNamesGoBothWays) {
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> named = {
        {"One",                      kLibrary + "One\\"},
        {"fragments\\Methyl1",       kLibrary + "fragments\\Methyl1\\"},
        {"C:\\Frag\\One\\",          "C:\\Frag\\One\\"},
        {"C:\\Frag\\One",            "C:\\Frag\\One\\"},
        {"z:\\tmp\\x\\",             "z:\\tmp\\x\\"},
        {"",                         ""},
    };
    // The short name where it names the folder again; the folder itself where it would not.
    const std::vector<std::pair<std::string, std::string>> shown = {
        {kLibrary + "Benzene\\",                    "Benzene"},
        {kLibrary + "fragments\\Methyl1\\",         "fragments\\Methyl1"},
        {"C:\\MORVALENTIX\\MOLECULES\\Benzene\\",   "Benzene"},
        {"C:\\Corvathen\\Fragments\\Joint\\",       "C:\\Corvathen\\Fragments\\Joint\\"},
        {"Z:\\tmp\\One\\",                          "Z:\\tmp\\One\\"},
    };
    // clang-format on
    for (const auto& [name, folder] : named) EXPECT_EQ(joiner::FragmentFolderNamed(name), folder) << name;
    for (const auto& [folder, name] : shown) {
        EXPECT_EQ(joiner::FragmentNameOf(folder), name) << folder;
        EXPECT_EQ(platform::toHostPath(joiner::FragmentFolderNamed(name)), platform::toHostPath(folder));
    }
    EXPECT_EQ(joiner::FolderToJoin(2, "Two"), kLibrary + "Two\\");
    EXPECT_EQ(ErrorOf([] { joiner::FolderToJoin(1, ""); }), "The name of fragment 1 is empty");
    EXPECT_EQ(ErrorOf([] { joiner::FolderToJoin(2, "C:\\My Frag\\"); }),
              "The name of fragment 2 \"C:\\My Frag\\\" has a blank, and the recipe would keep only \"C:\\My\"");
}

TEST_F(RoutsFilesTest, BuildJointOfNamedFoldersKeepsThemOnlyWhenItSucceeds) {
    PrepareJoin();
    joiner::BuildJointOf(kLibrary + "Two\\", kLibrary + "One\\");
    EXPECT_EQ(joiner::Fragment1Folder, kLibrary + "Two\\");
    EXPECT_EQ(joiner::Fragment2Folder, kLibrary + "One\\");
    EXPECT_EQ(joiner::Fragment1Model.Symbols, (std::vector<std::string>{"C", "C", "O", "H"}));

    const std::string message = ErrorOf([] { joiner::BuildJointOf(kLibrary + "One\\", kLibrary + "Nowhere\\"); });
    EXPECT_EQ(message.rfind("Cannot open file \"C:\\Morvalentix\\Molecules\\Nowhere\\", 0), 0u) << message;
    EXPECT_EQ(joiner::Fragment1Folder, kLibrary + "Two\\");
    EXPECT_EQ(joiner::Fragment2Folder, kLibrary + "One\\");
    EXPECT_EQ(joiner::Fragment1Model.Symbols, (std::vector<std::string>{"C", "C", "O", "H"}));
}

TEST_F(RoutsFilesTest, BuildJointReadsBothFoldersAndAFailureChangesNothing) {
    PrepareJoin();
    joiner::ModelFolder = joiner::JointFolder;
    joiner::BuildAndCentreJoint();
    const JoinModel joint = joiner::Fragment1Model;
    EXPECT_EQ(joint.nAtoms, 4);
    EXPECT_EQ(joint.nBonds, 3);
    EXPECT_EQ(joiner::ModelFolder, joiner::Fragment1Folder);
    EXPECT_EQ(joiner::AtomMap, (std::vector<int>{2, 1, 4}));
    for (double c : joiner::MassCentre(joint)) EXPECT_NEAR(c, 0, 1e-12);

    const auto unchanged = [&] {
        EXPECT_EQ(joiner::Fragment1Model.Coords, joint.Coords);
        EXPECT_EQ(joiner::Fragment1Model.nAtoms, joint.nAtoms);
        EXPECT_EQ(joiner::Fragment1Model.Bonds, joint.Bonds);
        EXPECT_EQ(joiner::Fragment2Model.nAtoms, 3);
        EXPECT_EQ(joiner::AtomMap, (std::vector<int>{2, 1, 4}));
        EXPECT_EQ(joiner::ModelFolder, joiner::Fragment1Folder);
    };
    joiner::JoinAtoms.end2 = 2;  // along the common bond
    EXPECT_EQ(ErrorOf(joiner::BuildAndCentreJoint),
              "The orientation bond 1-2 of fragment 2 lies along the common bond and cannot "
              "orient the join");
    unchanged();

    joiner::JoinAtoms.end2 = 3;
    joiner::Fragment1Folder = kLibrary + "Nowhere\\";
    EXPECT_EQ(ErrorOf(joiner::BuildAndCentreJoint).rfind("Cannot open file \"", 0), 0u);
    joiner::Fragment1Folder = kLibrary + "One\\";
    unchanged();

    // Zero masses fail only at the mass centre, after the join itself succeeded.
    JoinModel massless = Fragment2();
    massless.Masses = {0, 0, 0};
    WriteFragment("Two", massless);
    JoinModel massless1 = Fragment1();
    massless1.Masses = {0, 0, 0};
    WriteFragment("One", massless1);
    EXPECT_EQ(ErrorOf(joiner::BuildAndCentreJoint), "Invalid floating point operation");
    unchanged();
}

}  // namespace
