// Save Joint and Collect Fgms Pelmo replace their files together: a file that cannot be written
// leaves every other one as it was.
#include "MainJoinFixture.h"
#include "modelfolder/TextFile.h"
#include "platform/ReplaceFile.h"

namespace {

class SaveSetsTest : public MainJoinTest {
protected:
    const fs::path config = driveC / "Corvathen/Config", joint = driveC / "Corvathen/Fragments/Joint";

    // Builds the golden recipe's joint and saves it, all by mouse.
    void BuildAndSave() {
        WriteRecipe(GoldenRecipe());
        ClickToolButton(window->OpenToJoin);
        ClickToolButton(window->BuildJoint);
        ClickMenuItem("&File", window->SaveJoint);
        ASSERT_TRUE(window->CollectPelmo->isEnabled());
    }
};

TEST_F(SaveSetsTest, SaveJointWithARecipeThatCannotBeWrittenChangesNoFile) {
    BuildAndSave();
    // Another joint of the same fragments: fragment 1's orientation bond reversed.
    ClickToolButton(window->OpenToJoin);
    TypeInto(window->ed1start, "3");
    TypeInto(window->ed1end, "1");
    ClickToolButton(window->BuildJoint);
    writeFile(config / "ToCalculate.ini", "Earlier\r\n");
    fs::permissions(config / "ToJoin.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = FolderContents(driveC / "Corvathen");
    const Names enabled = Enabled();
    const int beeps = platform::beepCount();
    {
        BoxAnswerer boxes;
        ClickMenuItem("&File", window->SaveJoint);
        EXPECT_EQ(boxes.boxes,
                  (std::vector<std::string>{"Fusolet: Cannot create file "
                                            "\"C:\\Corvathen\\Config\\ToJoin.txt\". Access is denied."}));
    }
    EXPECT_EQ(FolderContents(driveC / "Corvathen"), before);
    EXPECT_EQ(Enabled(), enabled);
    EXPECT_EQ(platform::beepCount(), beeps);  // no Scenara

    // Once the recipe may be written, the same command writes all three.
    fs::permissions(config / "ToJoin.txt", fs::perms::owner_write, fs::perm_options::add);
    ClickMenuItem("&File", window->SaveJoint);
    EXPECT_NE(readFile(joint / "AtomCoords.txt"), before.at("Fragments/Joint/AtomCoords.txt"));
    EXPECT_EQ(modelfolder::LoadLines(joiner::RecipeFile).at(3), "3  Fgm1 start atom for fragments orientation");
    EXPECT_EQ(readFile(config / "ToCalculate.ini"), "C:\\Corvathen\\Fragments\\Joint\\\r\n");
}

// Each fragment's positions leave their blank, but the joint's mass centre, taken to the origin,
// puts the atoms near fragment 1's origin at about -96052: eleven characters, which Orbanex would
// read together with the field before. Save Joint refuses it, naming it, and changes no file.
TEST_F(SaveSetsTest, SaveJointRefusesAPositionThatLeavesNoBlankBeforeItAndChangesNoFile) {
    BuildAndSave();
    joiner::JoinModel far = Fragment1();
    far.Coords.push_back({99999, 0, 0});
    far.Masses.push_back(1000);
    far.Symbols.push_back("X");
    far.nAtoms = 4;
    WriteFragment("One", far);
    ClickToolButton(window->OpenToJoin);
    ClickToolButton(window->BuildJoint);
    ASSERT_EQ(joiner::Fragment1Model.nAtoms, 5);
    writeFile(config / "ToCalculate.ini", "Earlier\r\n");
    const auto before = FolderContents(driveC / "Corvathen");
    const int beeps = platform::beepCount();
    {
        BoxAnswerer boxes;
        ClickMenuItem("&File", window->SaveJoint);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0],
                  "Fusolet: The x coordinate of atom 1 (-96052.4451) does not fit the 11 columns "
                  "of its field with a blank before it in \"AtomCoords.txt\"; nothing was saved.");
    }
    EXPECT_EQ(FolderContents(driveC / "Corvathen"), before);
    EXPECT_EQ(platform::beepCount(), beeps);  // no Scenara
}

// The recipe's rename fails, and putting back the joint's first file fails too: the box says so,
// naming the copy that keeps its old contents.
TEST_F(SaveSetsTest, SaveJointThatCannotBePutBackSaysWhereTheOldContentsAreKept) {
    BuildAndSave();
    const auto saved = FolderContents(joint);
    ClickToolButton(window->OpenToJoin);
    TypeInto(window->ed1start, "3");
    TypeInto(window->ed1end, "1");
    ClickToolButton(window->BuildJoint);

    const int jointFiles = static_cast<int>(saved.size());
    platform::failRenameForTest(jointFiles + 1, EACCES);
    platform::failPutBackForTest(jointFiles, EIO);  // undoing runs latest first: the first file last
    std::vector<std::string> shown;
    {
        BoxAnswerer boxes;
        ClickMenuItem("&File", window->SaveJoint);
        shown = boxes.boxes;
    }
    platform::failRenameForTest(0, 0);
    platform::failPutBackForTest(0, 0);

    std::string kept;
    for (const auto& [name, content] : FolderContents(joint))
        if (name.starts_with("InfTable.txt.corvathen-kept-")) kept = name;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(readFile(joint / kept), saved.at("InfTable.txt"));
    EXPECT_EQ(shown,
              (std::vector<std::string>{
                  "Fusolet: Cannot create file \"C:\\Corvathen\\Config\\ToJoin.txt\". Access is denied. Not "
                  "every file could be put back as it was. \"C:\\Corvathen\\Fragments\\Joint\\InfTable.txt\" "
                  "holds the new contents; its old contents are kept in "
                  "\"C:\\Corvathen\\Fragments\\Joint\\" +
                  kept + "\"."}));
}

TEST_F(SaveSetsTest, CollectWithAListThatCannotBeWrittenChangesNoFile) {
    BuildAndSave();
    PrepareCollectBlockedByAFolder();
    ClickCheckBox(window->CheckBox1);
    ASSERT_TRUE(window->CheckBox1->isChecked());
    const auto before = FolderContents(driveC);
    {
        BoxAnswerer boxes;
        ClickMenuItem("&Build", window->CollectPelmo);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].rfind(
                      "Fusolet: Cannot create file \"C:\\Corvathen\\Fragments\\Joint\\u_list.txt\". ", 0),
                  0u)
            << boxes.boxes[0];
    }
    EXPECT_EQ(FolderContents(driveC), before);

    fs::remove(joint / "u_list.txt");
    ClickMenuItem("&Build", window->CollectPelmo);
    EXPECT_EQ(readFile(joint / "UqTypes.txt"), "one a\r\n");
    EXPECT_EQ(readFile(joint / "u_list.txt"), "u1\r\n");
    EXPECT_EQ(readFile(joint / "Qtypes.txt"), "1\r\n1\r\n1\r\n2\r\n");
}

}  // namespace
