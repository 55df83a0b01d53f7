#include "MainJoinFixture.h"

namespace {

TEST_F(MainJoinTest, WindowMenusAndToolBarAsCreated) {
    EXPECT_EQ(window->windowTitle(), "Fusolet");
    EXPECT_EQ(window->size(), QSize(478, 375));
    EXPECT_EQ(Enabled(), kInitial);
    EXPECT_FALSE(window->FileRun1->isVisible());
    EXPECT_FALSE(window->CheckBox1->isEnabled());
    EXPECT_FALSE(window->CheckBox2->isEnabled());
    EXPECT_EQ(window->StatusPanel1->width(), 100);
    EXPECT_EQ(window->StatusPanel2->width(), 250);

    std::vector<std::string> menus;
    for (QAction* m : window->menuBar()->actions()) {
        std::string entry = m->text().toStdString() + ":";
        for (QAction* item : m->menu()->actions()) entry += " [" + item->text().toStdString() + "]";
        menus.push_back(entry);
    }
    EXPECT_EQ(menus, (std::vector<std::string>{
                         "&File: [&Open ToJoin.txt] [O&pen fragment 1...] [Op&en fragment "
                         "2...\tCtrl+O] [&Save Joint] [E&xit]",
                         "&Build: [&Build Joint ] [&Collect Fgms Pelmo]",
                         "&Run: [&Orbanex] [&Ternel] [&Solvar1] [&Pelmo] [Q&uadel] [S&olvar2] [&Run...]",
                         "&Help: [&Contents]"}));
    EXPECT_EQ(window->FileOpenFgm1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(window->FileExit1->statusTip(), "Saved your work?");

    const QList<QAction*> toolList = window->ToolBar1->actions();
    const std::vector<QAction*> tools(toolList.begin(), toolList.end());
    EXPECT_EQ(tools, (std::vector<QAction*>{window->FileExit1, window->OpenToJoin, window->FileOpenFgm1,
                                            window->FileOpenFgm2, window->BuildJoint}));
}

TEST_F(MainJoinTest, LabelsOnOneLineToolBarCaptionedStatusPanelsShownWhileEmpty) {
    for (QLabel* label : window->centralWidget()->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }
    // The tool bar shows every button whole, each with its caption.
    std::vector<std::string> captions;
    for (QAction* a : window->ToolBar1->actions()) {
        QWidget* button = window->ToolBar1->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << a->iconText().toStdString();
        captions.push_back(qobject_cast<QToolButton*>(button)->text().toStdString());
    }
    EXPECT_EQ(window->ToolBar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(captions, (std::vector<std::string>{"Exit", "Open ToJoin.txt", "Open fragment 1", "Open fragment 2",
                                                  "Build Joint"}));
    EXPECT_NE(window->StatusPanel1->frameShape(), QFrame::NoFrame);
    EXPECT_NE(window->StatusPanel2->frameShape(), QFrame::NoFrame);
}

TEST_F(MainJoinTest, CtrlOAsksForFragmentOneInTheLibrary) {
    std::vector<joiner::OpenFileRequest> asked;
    joiner::SetOpenFileAnswer([&](const joiner::OpenFileRequest& r) {
        asked.push_back(r);
        return std::optional<std::string>();
    });
    // The shortcut needs the window to be the active one.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    window->FileOpenFgm2->trigger();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].initialFolder, "C:\\MORVALENTIX\\MOLECULES");
    EXPECT_EQ(asked[0].fileName, "InfTable.txt");
    EXPECT_EQ(asked[0].filterName, "InfTable.txt");
    EXPECT_EQ(asked[0].filterPattern, "*.txt");
    EXPECT_EQ(asked[1].initialFolder, "");
    // Cancelled: nothing changed, nothing started.
    EXPECT_EQ(window->edFgm1Name->text(), "");
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Config/ToCalculate.ini"));
}

TEST_F(MainJoinTest, FragmentOpenNamesItAndStartsScenara) {
    WriteFragment("Benzene", Fragment1());
    joiner::SetOpenFileAnswer([&](const joiner::OpenFileRequest&) {
        return std::optional<std::string>((driveC / "Morvalentix/Molecules/Benzene/InfTable.txt").string());
    });
    const int beeps = platform::beepCount();
    window->FileOpenFgm1->trigger();
    EXPECT_EQ(window->edFgm1Name->text(), "Benzene");
    EXPECT_EQ(joiner::Fragment1Folder, "C:\\Morvalentix\\Molecules\\Benzene\\");
    EXPECT_EQ(Panel(1), "Benzene");
    EXPECT_EQ(Panel(2), "");  // Scenara beeps only
    EXPECT_EQ(platform::beepCount(), beeps + 1);
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "Benzene\r\n");
    EXPECT_EQ(Started(1), (std::vector<std::string>{"Scenara"}));

    window->FileOpenFgm2->trigger();
    EXPECT_EQ(window->edFgm2Name->text(), "Benzene");
    EXPECT_EQ(joiner::Fragment2Folder, "C:\\Morvalentix\\Molecules\\Benzene\\");
    EXPECT_EQ(Started(2).size(), 2u);
    EXPECT_EQ(Enabled(), kInitial);
}

TEST_F(MainJoinTest, FragmentOpenStopsWhenTheCurrentModelFileCannotBeWritten) {
    fs::remove_all(driveC / "Corvathen/Config");
    joiner::SetOpenFileAnswer([&](const joiner::OpenFileRequest&) {
        return std::optional<std::string>((driveC / "Morvalentix/Molecules/One/InfTable.txt").string());
    });
    const int beeps = platform::beepCount();
    BoxAnswerer boxes;
    window->FileOpenFgm1->trigger();
    EXPECT_EQ(boxes.boxes,
              (std::vector<std::string>{"Fusolet: Cannot create file \"C:\\Corvathen\\Config\\ToCalculate.ini\". "
                                        "The system cannot find the path specified."}));
    EXPECT_EQ(Panel(1), "One");
    EXPECT_EQ(window->edFgm1Name->text(), "");
    EXPECT_EQ(joiner::Fragment1Folder, "");
    EXPECT_EQ(platform::beepCount(), beeps);  // no Scenara
}

TEST_F(MainJoinTest, RecipeBuildSaveAndRunChainWithTheActionTableAfterEachCommand) {
    WriteRecipe(GoldenRecipe());
    BoxAnswerer boxes;

    window->OpenToJoin->trigger();
    EXPECT_EQ(window->edFgm1Name->text().toStdString(), kLibrary + "One\\");
    EXPECT_EQ(window->ed1fix->text(), "1");
    EXPECT_EQ(window->ed2end->text(), "3");
    EXPECT_EQ(joiner::JoinAtoms, (joiner::TJoinAtoms{1, 2, 1, 3, 1, 2, 1, 3}));
    EXPECT_EQ(Enabled(), With(kInitial, {"BuildJoint"}));

    window->BuildJoint->trigger();
    EXPECT_EQ(joiner::Fragment1Model.nAtoms, 4);
    EXPECT_EQ(Enabled(), With(kInitial, {"BuildJoint", "SaveJoint"}));
    EXPECT_TRUE(window->CheckBox1->isEnabled());
    EXPECT_TRUE(window->CheckBox2->isEnabled());
    EXPECT_EQ(joiner::RecipeLines.size(), 11u);

    fs::remove(driveC / "Corvathen/Config/ToJoin.txt");
    window->SaveJoint->trigger();
    const fs::path joint = driveC / "Corvathen/Fragments/Joint";
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToJoin.txt"), GoldenRecipe());
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "C:\\Corvathen\\Fragments\\Joint\\\r\n");
    EXPECT_EQ(readFile(joint / "InfTable.txt").substr(0, 48), "           4           3           1           0");
    EXPECT_EQ(Enabled(), With(kInitial, {"SaveJoint", "RunOrbanex", "RunTernel", "CollectPelmo"}));

    const int beeps = platform::beepCount();
    struct Step {
        QAction* action;
        const char* status;
        Names enabled;
    };
    const std::vector<Step> chain = {
        {window->RunOrbanex, " Orbanex.exe done", With(kInitial, {"SaveJoint", "RunTernel", "CollectPelmo"})},
        {window->RunTernel, " Ternel.exe done", With(kInitial, {"SaveJoint", "RunSolvar1", "CollectPelmo"})},
        {window->RunSolvar1, " Solvar1.exe done",
         With(kInitial, {"SaveJoint", "runPelmo", "RunQuadel", "runSolvar2", "CollectPelmo"})},
        {window->runPelmo, " Pelmo.exe done",
         With(kInitial, {"SaveJoint", "runPelmo", "RunQuadel", "runSolvar2", "CollectPelmo"})},
        {window->runPelmo, " Pelmo.exe done",
         With(kInitial, {"SaveJoint", "runPelmo", "RunQuadel", "runSolvar2", "CollectPelmo"})},
        {window->RunQuadel, " Quadel.exe done",
         With(kInitial, {"SaveJoint", "runPelmo", "runSolvar2", "CollectPelmo"})},
        {window->runSolvar2, " Solvar2.exe done", With(kInitial, {"SaveJoint", "runPelmo", "CollectPelmo"})},
    };
    for (const Step& step : chain) {
        SCOPED_TRACE(step.status);
        window->StatusPanel2->clear();
        step.action->trigger();
        EXPECT_EQ(Panel(2), step.status);
        EXPECT_EQ(Enabled(), step.enabled);
    }
    EXPECT_EQ(platform::beepCount(), beeps + static_cast<int>(chain.size()));
    // Scenara after the save, then the chain; the programs run on their own, in any order.
    std::vector<std::string> started = Started(8);
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (std::vector<std::string>{"Orbanex", "Pelmo", "Pelmo", "Quadel", "Scenara", "Solvar1",
                                                 "Solvar2", "Ternel"}));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front();
}

TEST_F(MainJoinTest, FragmentOpenAfterSaveKeepsRunAndCollectAndCollectsThere) {
    WriteRecipe(GoldenRecipe());
    window->OpenToJoin->trigger();
    window->BuildJoint->trigger();
    window->SaveJoint->trigger();
    const Names afterSave = Enabled();

    joiner::SetOpenFileAnswer([&](const joiner::OpenFileRequest&) {
        return std::optional<std::string>((driveC / "Morvalentix/Molecules/Two/InfTable.txt").string());
    });
    window->FileOpenFgm2->trigger();
    Names expected = afterSave;
    expected.erase("SaveJoint");
    EXPECT_EQ(Enabled(), expected);

    window->CollectPelmo->trigger();  // neither fragment included: nothing to do
    EXPECT_FALSE(fs::exists(driveC / "Morvalentix/Molecules/Two/Qtypes.txt"));

    writeFile(driveC / "Morvalentix/Molecules/Two/UqTypes.txt", "t\r\n");
    writeFile(driveC / "Morvalentix/Molecules/Two/u_list.txt", "u\r\n");
    window->CheckBox2->setChecked(true);
    window->CollectPelmo->trigger();
    const fs::path two = driveC / "Morvalentix/Molecules/Two";
    EXPECT_EQ(readFile(two / "Qtypes.txt"), "1\r\n1\r\n1\r\n2\r\n");
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Fragments/Joint/Qtypes.txt"));
}

// A refused start names the program file with its folder before the system's reason; inside Save
// Joint the box also says what was saved, so that it does not read as a failed save.
TEST_F(MainJoinTest, StartsTheShellRefusesNameTheProgramAndChangeNothing) {
    WriteRecipe(GoldenRecipe());
    ClickToolButton(window->OpenToJoin);
    ClickToolButton(window->BuildJoint);

    // Scenara missing during Save Joint: the files are written, the run chain stays closed.
    fs::remove(programs / "Scenara");
    {
        BoxAnswerer boxes;
        ClickMenuItem("&File", window->SaveJoint);
        EXPECT_EQ(boxes.boxes,
                  (std::vector<std::string>{
                      "Fusolet: The joint was saved in \"C:\\Corvathen\\Fragments\\Joint\\\", with the recipe "
                      "\"C:\\Corvathen\\Config\\ToJoin.txt\" and \"C:\\Corvathen\\Config\\ToCalculate.ini\".\n"
                      "Cannot start program \"C:\\Corvathen\\PROGRAMS\\Scenara.exe\". The system cannot find the "
                      "file specified."}));
    }
    EXPECT_TRUE(fs::exists(driveC / "Corvathen/Fragments/Joint/InfTable.txt"));
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToJoin.txt"), GoldenRecipe());
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToCalculate.ini"), "C:\\Corvathen\\Fragments\\Joint\\\r\n");
    EXPECT_EQ(Enabled(), With(kInitial, {"BuildJoint", "SaveJoint"}));

    InstallRecorder("Scenara");
    ClickMenuItem("&File", window->SaveJoint);
    ASSERT_EQ(Enabled(), With(kInitial, {"SaveJoint", "RunOrbanex", "RunTernel", "CollectPelmo"}));

    struct Case {
        const char* name;
        std::function<void()> refuse;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(programs / "Ternel"); }, "The system cannot find the file specified."},
        {"not executable",
         [&] { fs::permissions(programs / "Ternel", fs::perms::owner_read | fs::perms::owner_write); },
         "Access is denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallRecorder("Ternel");
        c.refuse();
        window->StatusPanel2->setText("before");
        const int beeps = platform::beepCount();
        const Names before = Enabled();
        {
            BoxAnswerer boxes;
            ClickMenuItem("&Run", window->RunTernel);
            EXPECT_EQ(boxes.boxes,
                      (std::vector<std::string>{
                          "Fusolet: Cannot start program \"C:\\Corvathen\\PROGRAMS\\Ternel.exe\". " + c.reason}));
        }
        EXPECT_EQ(platform::beepCount(), beeps);
        EXPECT_EQ(Panel(2), "before");
        EXPECT_EQ(Enabled(), before);
    }
}

TEST_F(MainJoinTest, SaveJointIntoAMissingFolderWritesNeitherRecipeNorCurrentModel) {
    WriteRecipe(GoldenRecipe());
    window->OpenToJoin->trigger();
    window->BuildJoint->trigger();
    fs::remove(driveC / "Corvathen/Config/ToJoin.txt");
    fs::remove_all(driveC / "Corvathen/Fragments/Joint");
    const int beeps = platform::beepCount();
    {
        BoxAnswerer boxes;
        window->SaveJoint->trigger();
        EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"Fusolet: Invalid filename."}));
    }
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Config/ToJoin.txt"));
    EXPECT_FALSE(fs::exists(driveC / "Corvathen/Config/ToCalculate.ini"));
    EXPECT_EQ(Enabled(), With(kInitial, {"BuildJoint", "SaveJoint"}));
    EXPECT_EQ(platform::beepCount(), beeps);  // Scenara not started
}

TEST_F(MainJoinTest, RecipeFailuresFillFieldsUpToTheFaultAndDoNotEnableBuild) {
    struct Case {
        std::string recipe;
        std::string message;
        std::string fix1Field;
    };
    const std::vector<Case> cases = {
        {"",
         "Fusolet: Cannot open file \"C:\\Corvathen\\Config\\ToJoin.txt\". The system cannot "
         "find the file specified.",
         ""},
        {"A\r\n1\r\n2\r\n3\r\n4\r\n", "Fusolet: List index out of bounds (5)", "1"},
        {"A\r\n  12  label\r\n", "Fusolet: '' is not a valid integer value.", ""},
        {"A\r\n12x  Fgm1 sceletal atom\r\n", "Fusolet: '12x' is not a valid integer value.", "12x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove(driveC / "Corvathen/Config/ToJoin.txt");
        if (!c.recipe.empty()) WriteRecipe(c.recipe);
        window->ed1fix->setText("old");
        BoxAnswerer boxes;
        window->OpenToJoin->trigger();
        EXPECT_EQ(boxes.boxes, (std::vector<std::string>{c.message}));
        EXPECT_EQ(window->ed1fix->text().toStdString(), c.recipe.empty() ? "old" : c.fix1Field);
        EXPECT_EQ(Enabled(), kInitial);
    }
    // A number line without its label reads the same.
    WriteRecipe("A\r\n12\r\n2\r\n3\r\n4\r\nB\r\n5\r\n6\r\n7\r\n8\r\n");
    window->OpenToJoin->trigger();
    EXPECT_EQ(window->ed1fix->text(), "12");
    EXPECT_EQ(joiner::JoinAtoms.fix1, 12);
    EXPECT_EQ(joiner::Fragment2Folder, kLibrary + "B\\");  // a name within the molecule library
}

TEST_F(MainJoinTest, FailedBuildKeepsTheEarlierJointAndSaveJoint) {
    WriteRecipe(GoldenRecipe());
    window->OpenToJoin->trigger();
    window->BuildJoint->trigger();
    const auto joint = joiner::Fragment1Model.Coords;
    ASSERT_TRUE(window->SaveJoint->isEnabled());

    window->ed2pend->setText("x");
    {
        BoxAnswerer boxes;
        window->BuildJoint->trigger();
        EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"Fusolet: 'x' is not a valid integer value."}));
    }
    window->ed2pend->setText("9");
    {
        BoxAnswerer boxes;
        window->BuildJoint->trigger();
        EXPECT_EQ(boxes.boxes, (std::vector<std::string>{"Fusolet: Pending atom 9 of fragment 2 is not an atom "
                                                         "of the fragment (it has 3 atoms)"}));
    }
    EXPECT_EQ(joiner::Fragment1Model.Coords, joint);
    EXPECT_TRUE(window->SaveJoint->isEnabled());
    // Save Joint then writes the earlier joint with its own recipe, not the failed one's.
    fs::remove(driveC / "Corvathen/Config/ToJoin.txt");
    window->SaveJoint->trigger();
    EXPECT_EQ(readFile(driveC / "Corvathen/Config/ToJoin.txt"), GoldenRecipe());
}

TEST_F(MainJoinTest, SaveJointAfterAFailedBuildOfAnotherRecipeWritesTheRecipeThatBuiltTheJoint) {
    const fs::path config = driveC / "Corvathen/Config", joint = driveC / "Corvathen/Fragments/Joint";
    WriteRecipe(GoldenRecipe());
    BoxAnswerer boxes;
    ClickToolButton(window->OpenToJoin);
    ClickToolButton(window->BuildJoint);
    ClickMenuItem("&File", window->SaveJoint);
    ASSERT_EQ(readFile(config / "ToJoin.txt"), GoldenRecipe());
    const std::string coords = readFile(joint / "AtomCoords.txt");
    ASSERT_FALSE(coords.empty());

    // Another recipe, whose second fragment is not in the library: its build fails.
    std::string other = GoldenRecipe();
    other.replace(other.find("One"), 3, "Two");
    other.replace(other.rfind("Two"), 3, "Six");
    WriteRecipe(other);
    ClickToolButton(window->OpenToJoin);
    EXPECT_EQ(window->edFgm2Name->text().toStdString(), kLibrary + "Six\\");
    ClickToolButton(window->BuildJoint);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].find("Six"), std::string::npos) << boxes.boxes[0];
    ASSERT_TRUE(window->SaveJoint->isEnabled());

    // Save Joint writes the joint built first, with the recipe that built it.
    ClickMenuItem("&File", window->SaveJoint);
    EXPECT_EQ(readFile(joint / "AtomCoords.txt"), coords);
    EXPECT_EQ(readFile(config / "ToJoin.txt"), GoldenRecipe());
}

TEST_F(MainJoinTest, HelpContentsOpensTheHelpFileOrSaysItIsMissing) {
    const fs::path viewer = prefix / "viewer";
    writeProgram(viewer, "#!/bin/sh\necho \"$1\" > \"" + (prefix / "viewed.txt").string() + "\"\n");
    platform::setHelpViewer(viewer);
    {
        BoxAnswerer boxes;
        window->HelpContents1->trigger();
        EXPECT_EQ(boxes.boxes,
                  (std::vector<std::string>{"Fusolet: The help file \"FUSOHELP.HLP\" was not found."}));
    }
    writeFile(programs / "FUSOHELP.HLP", "help");
    BoxAnswerer boxes;
    window->HelpContents1->trigger();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(WaitForLines(prefix / "viewed.txt", 1),
              (std::vector<std::string>{(programs / "FUSOHELP.HLP").string()}));

    // F1 anywhere in the window opens it too.
    fs::remove(prefix / "viewed.txt");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->ed1fix->setFocus();
    QTest::keyClick(window->ed1fix, Qt::Key_F1);
    EXPECT_EQ(WaitForLines(prefix / "viewed.txt", 1),
              (std::vector<std::string>{(programs / "FUSOHELP.HLP").string()}));
}

}  // namespace
