// Build Joint as the user drives it: the fragments joined are the ones the name fields name, a
// recipe saved with a joint builds that joint again, and join atoms that cannot join are refused
// with what is wrong before anything changes.
#include "MainJoinFixture.h"
#include "modelfolder/TextFile.h"
#include "platform/WinPath.h"

namespace {

// Fragment 1 with one more hydrogen on its sceletal atom.
joiner::JoinModel Fragment1WithFourAtoms() {
    joiner::JoinModel m = Fragment1();
    m.Coords.push_back({-0.4, -0.5, 0.9});
    m.Masses.push_back(1.088);
    m.Symbols.push_back("H");
    m.nAtoms = 4;
    m.Bonds.push_back({});
    m.Bonds.back().atom1 = 1;
    m.Bonds.back().atom2 = 4;
    m.nBonds = 3;
    return m;
}

class BuildJointWindowTest : public MainJoinTest {
protected:
    void SetUp() override {
        MainJoinTest::SetUp();
        WriteFragment("Three", Fragment1WithFourAtoms());
    }

    // Answers the next fragment-open dialogs with the "InfTable.txt" of `folder`, by default a
    // folder of the molecule library.
    void ChooseInDialog(const fs::path& folder) {
        const fs::path host = folder.is_absolute() ? folder : driveC / "Morvalentix/Molecules" / folder;
        joiner::SetOpenFileAnswer([host](const joiner::OpenFileRequest&) {
            return std::optional<std::string>((host / "InfTable.txt").string());
        });
    }

    // Saves the joint by the menu; the recipe saved with it names the fragments `name1` and `name2`.
    void SaveJointNaming(const std::string& name1, const std::string& name2) {
        ClickMenuItem("&File", window->SaveJoint);
        const auto recipe = Recipe();
        ASSERT_EQ(recipe.size(), 11u);
        EXPECT_EQ(recipe[0], name1);
        EXPECT_EQ(recipe[5], name2);
    }

    std::vector<std::string> Recipe() { return modelfolder::LoadLines(joiner::RecipeFile); }
    std::map<std::string, std::string> Joint() { return FolderContents(driveC / "Corvathen/Fragments/Joint"); }

    // Opens the saved recipe, builds and saves again into an emptied joint folder: the joint and
    // the recipe come out as they were.
    void ExpectTheSavedRecipeRebuildsTheJoint() {
        const auto joint = Joint();
        const auto recipe = Recipe();
        ASSERT_EQ(joint.count("AtomCoords.txt"), 1u);
        for (const auto& [name, content] : joint) fs::remove(driveC / "Corvathen/Fragments/Joint" / name);
        // Fragment 1 opened anew by its dialog: only the recipe can bring the joined one back.
        ChooseInDialog("Three");
        ClickToolButton(window->FileOpenFgm1);
        ASSERT_EQ(window->edFgm1Name->text(), "Three");

        BoxAnswerer boxes;
        ClickToolButton(window->OpenToJoin);
        ClickToolButton(window->BuildJoint);
        ClickMenuItem("&File", window->SaveJoint);
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front();
        EXPECT_EQ(Joint(), joint);
        EXPECT_EQ(Recipe(), recipe);
    }
};

TEST_F(BuildJointWindowTest, FragmentsOpenedByTheirDialogsAreSavedByNameAndRebuiltFromTheRecipe) {
    WriteRecipe(GoldenRecipe());
    ClickToolButton(window->OpenToJoin);
    ChooseInDialog("Three");
    ClickToolButton(window->FileOpenFgm1);
    ChooseInDialog("Two");
    ClickToolButton(window->FileOpenFgm2);
    ClickToolButton(window->BuildJoint);
    EXPECT_EQ(joiner::Fragment1Model.nAtoms, 5);
    SaveJointNaming("Three", "Two");

    ExpectTheSavedRecipeRebuildsTheJoint();
    EXPECT_EQ(joiner::Fragment1Folder, kLibrary + "Three\\");
    EXPECT_EQ(joiner::Fragment2Folder, kLibrary + "Two\\");
}

TEST_F(BuildJointWindowTest, AFragmentOutsideTheLibraryIsShownByItsFolderAndRebuiltFromTheRecipe) {
    const fs::path elsewhere = prefix / "elsewhere/Two";
    fs::create_directories(elsewhere);
    joiner::JoinModel two = Fragment2();
    modelfolder::WriteModelFolder(platform::toWindowsPath(elsewhere / ""), two);
    const std::string folder = platform::toWindowsPath(elsewhere / "");
    ASSERT_EQ(folder.rfind("Z:\\", 0), 0u) << folder;

    WriteRecipe(GoldenRecipe());
    ClickToolButton(window->OpenToJoin);
    ChooseInDialog(elsewhere);
    ClickToolButton(window->FileOpenFgm2);
    EXPECT_EQ(window->edFgm2Name->text().toStdString(), folder);
    ClickToolButton(window->BuildJoint);
    EXPECT_EQ(joiner::Fragment2Folder, folder);
    SaveJointNaming(kLibrary + "One\\", folder);

    ExpectTheSavedRecipeRebuildsTheJoint();
}

TEST_F(BuildJointWindowTest, ATypedNameIsTheFragmentJoinedAndTheOneTheRecipeSavesAndRebuilds) {
    WriteRecipe(GoldenRecipe());
    ClickToolButton(window->OpenToJoin);
    // A folder path, and a name within the molecule library.
    TypeInto(window->edFgm1Name, "C:\\Morvalentix\\Molecules\\Three\\");
    TypeInto(window->edFgm2Name, "One");
    ClickToolButton(window->BuildJoint);
    EXPECT_EQ(joiner::Fragment1Model.nAtoms, 5);
    EXPECT_EQ(joiner::Fragment1Folder, kLibrary + "Three\\");
    EXPECT_EQ(joiner::Fragment2Folder, kLibrary + "One\\");
    SaveJointNaming("C:\\Morvalentix\\Molecules\\Three\\", "One");

    ExpectTheSavedRecipeRebuildsTheJoint();
}

TEST_F(BuildJointWindowTest, JoinAtomsOrNamesThatCannotJoinAreRefusedBeforeAnythingChanges) {
    WriteRecipe(GoldenRecipe());
    ClickToolButton(window->OpenToJoin);
    ClickToolButton(window->BuildJoint);
    ASSERT_TRUE(window->SaveJoint->isEnabled());
    const joiner::JoinModel joint = joiner::Fragment1Model;
    const std::string folder1 = joiner::Fragment1Folder, folder2 = joiner::Fragment2Folder;

    struct Case {
        QLineEdit* field;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {window->ed1fix, "3", "Fusolet: Fragment 1 has no bond 2-3 between its pending and its sceletal atom."},
        {window->ed1end, "1",
         "Fusolet: The start and the end atom of the orientation bond of fragment 1 are the same atom (1)"},
        {window->ed2start, "3",
         "Fusolet: The start and the end atom of the orientation bond of fragment 2 are the same atom (3)"},
        {window->edFgm1Name, "Three Four",
         "Fusolet: The name of fragment 1 \"Three Four\" has a blank, and the recipe would keep only \"Three\""},
        {window->edFgm2Name, "", "Fusolet: The name of fragment 2 is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string kept = c.field->text().toStdString();
        TypeInto(c.field, c.text);
        {
            BoxAnswerer boxes;
            ClickToolButton(window->BuildJoint);
            EXPECT_EQ(boxes.boxes, (std::vector<std::string>{c.message}));
        }
        EXPECT_EQ(joiner::Fragment1Model.Coords, joint.Coords);
        EXPECT_EQ(joiner::Fragment1Model.Bonds, joint.Bonds);
        EXPECT_EQ(joiner::Fragment1Folder, folder1);
        EXPECT_EQ(joiner::Fragment2Folder, folder2);
        EXPECT_TRUE(window->SaveJoint->isEnabled());
        TypeInto(c.field, kept);
    }
}

}  // namespace
