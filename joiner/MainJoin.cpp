#include "joiner/MainJoin.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>

#include "joiner/Dialogs.h"
#include "joiner/routs/Routs.h"
#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"
#include "modelfolder/TextFile.h"
#include "platform/Beep.h"
#include "platform/Help.h"
#include "platform/ShellOpen.h"

namespace joiner {

std::string RecipeSeparator = "  ";

namespace {

const char* const kJointLine = "C:\\Corvathen\\Fragments\\Joint\\ Joint folder name";
const char* const kLabels[2][4] = {
    {"Fgm1 sceletal atom to keep in Joint", "Fgm1 pending atom to throw from Joint",
     "Fgm1 start atom for fragments orientation", "Fgm1 end atom for fragments orientation"},
    {"Fgm2 sceletal atom to keep in Joint", "Fgm2 pending atom to throw from Joint",
     "Fgm2 start atom for fragments orientation", "Fgm2 end atom for fragments orientation"}};

// Save Joint says what it wrote before a refused start of Scenara, so that the box does not read
// as a failed save.
const std::string kJointSaved = std::string("The joint was saved in \"") + JointFolder + "\", with the recipe \"" +
                                RecipeFile + "\" and \"" + modelfolder::ToCalculateIniPath + "\".";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

TfrmJoin::TfrmJoin(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Fusolet"));
    CreateActions();
    CreateMenusAndToolBar();

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(3, 3, 3, 3);
    columns->setSpacing(4);
    columns->addWidget(CreateFragmentColumn(1, edFgm1Name, ed1fix, ed1pend, ed1start, ed1end, CheckBox1));
    columns->addWidget(CreateFragmentColumn(2, edFgm2Name, ed2fix, ed2pend, ed2start, ed2end, CheckBox2));
    setCentralWidget(central);

    // Sunken panels, so that the two show also while empty.
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel1->setFixedWidth(100);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel2->setFixedWidth(250);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2);

    // The window's help context: F1 opens the help as Help Contents does.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TfrmJoin::HelpContents1Execute);

    resize(478, 375);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TfrmJoin::~TfrmJoin() { RecipeLines.clear(); }

void TfrmJoin::FormCreate() { RecipeLines.clear(); }

void TfrmJoin::CreateActions() {
    const auto make = [this](QAction*& action, const char* name, const QString& text, void (TfrmJoin::*handler)(),
                             bool enabled) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        if (handler) connect(action, &QAction::triggered, this, handler);
    };
    make(OpenToJoin, "OpenToJoin", tr("&Open ToJoin.txt"), &TfrmJoin::OpenToJoinExecute, true);
    make(FileOpenFgm1, "FileOpenFgm1", tr("O&pen fragment 1..."), &TfrmJoin::FileOpenFgm1Execute, true);
    // Both items show Ctrl+O; only fragment 1's carries the key, so that it fires at all.
    make(FileOpenFgm2, "FileOpenFgm2", tr("Op&en fragment 2...") + QStringLiteral("\tCtrl+O"),
         &TfrmJoin::FileOpenFgm2Execute, true);
    FileOpenFgm1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpenFgm1->setIconText(tr("Open fragment 1"));
    FileOpenFgm2->setIconText(tr("Open fragment 2"));
    for (QAction* open : {FileOpenFgm1, FileOpenFgm2}) {
        open->setToolTip(tr("Open"));
        open->setStatusTip(tr("Opens an existing file"));
    }
    make(SaveJoint, "SaveJoint", tr("&Save Joint"), &TfrmJoin::SaveJointExecute, false);
    make(FileExit1, "FileExit1", tr("E&xit"), &TfrmJoin::FileExit1Execute, true);
    FileExit1->setStatusTip(tr("Saved your work?"));
    FileExit1->setToolTip(tr("Saved your work?"));
    make(BuildJoint, "BuildJoint", tr("&Build Joint "), &TfrmJoin::BuildJointExecute, false);
    make(CollectPelmo, "CollectPelmo", tr("&Collect Fgms Pelmo"), &TfrmJoin::CollectPelmoExecute, false);
    make(RunOrbanex, "RunOrbanex", tr("&Orbanex"), &TfrmJoin::RunOrbanexExecute, false);
    make(RunTernel, "RunTernel", tr("&Ternel"), &TfrmJoin::RunTernelExecute, false);
    make(RunSolvar1, "RunSolvar1", tr("&Solvar1"), &TfrmJoin::RunSolvar1Execute, false);
    make(runPelmo, "runPelmo", tr("&Pelmo"), &TfrmJoin::runPelmoExecute, false);
    make(RunQuadel, "RunQuadel", tr("Q&uadel"), &TfrmJoin::RunQuadelExecute, false);
    make(runSolvar2, "runSolvar2", tr("S&olvar2"), &TfrmJoin::runSolvar2Execute, false);
    make(FileRun1, "FileRun1", tr("&Run..."), nullptr, false);
    FileRun1->setVisible(false);
    make(HelpContents1, "HelpContents1", tr("&Contents"), &TfrmJoin::HelpContents1Execute, true);

    const QStyle* s = style();
    FileExit1->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    OpenToJoin->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    FileOpenFgm1->setIcon(s->standardIcon(QStyle::SP_DirIcon));
    FileOpenFgm2->setIcon(s->standardIcon(QStyle::SP_DirIcon));
    BuildJoint->setIcon(s->standardIcon(QStyle::SP_DialogApplyButton));
    SaveJoint->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    HelpContents1->setIcon(s->standardIcon(QStyle::SP_DialogHelpButton));
}

void TfrmJoin::CreateMenusAndToolBar() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({OpenToJoin, FileOpenFgm1, FileOpenFgm2, SaveJoint, FileExit1});
    QMenu* build = menuBar()->addMenu(tr("&Build"));
    build->addActions({BuildJoint, CollectPelmo});
    QMenu* run = menuBar()->addMenu(tr("&Run"));
    run->addActions({RunOrbanex, RunTernel, RunSolvar1, runPelmo, RunQuadel, runSolvar2, FileRun1});
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(HelpContents1);

    ToolBar1 = addToolBar(tr("Tools"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // Captions under the icons: the two fragment buttons differ only by them.
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addActions({FileExit1, OpenToJoin, FileOpenFgm1, FileOpenFgm2, BuildJoint});
}

QWidget* TfrmJoin::CreateFragmentColumn(int fragment, QLineEdit*& name, QLineEdit*& fix, QLineEdit*& pend,
                                        QLineEdit*& start, QLineEdit*& end, QCheckBox*& include) {
    const QString n = QString::number(fragment);
    const QString other = QString::number(3 - fragment);
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Fragment %1").arg(n), column));
    name = new QLineEdit(column);
    name->setObjectName(QStringLiteral("edFgm%1Name").arg(n));
    layout->addWidget(name);

    auto* panel = new QFrame(column);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);
    const auto field = [&](const char* role) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("ed%1%2").arg(n, QLatin1String(role)));
        edit->setFixedWidth(30);
        return edit;
    };
    fix = field("fix");
    pend = field("pend");
    start = field("start");
    end = field("end");
    const auto label = [panel](const QString& text) {
        auto* l = new QLabel(text, panel);
        l->setWordWrap(true);  // for fonts larger than the window was laid out for
        return l;
    };
    int row = 0;
    grid->addWidget(label(tr("Choose within fragment %1:").arg(n)), row++, 0, 1, 2);
    grid->addWidget(label(tr("Sceletal atom of common bond")), row, 0);
    grid->addWidget(fix, row++, 1);
    grid->addWidget(label(tr("Pending atom of common bond")), row, 0);
    grid->addWidget(pend, row++, 1);
    grid->addWidget(label(tr("A bond to minimize angle between it")), row++, 0, 1, 2);
    grid->addWidget(label(tr("and a bond of fragment %1").arg(other)), row++, 0, 1, 2);
    grid->addWidget(label(tr("Start atom")), row, 0);
    grid->addWidget(start, row++, 1);
    grid->addWidget(label(tr("End atom")), row, 0);
    grid->addWidget(end, row++, 1);
    include = new QCheckBox(tr("Include Pelmo of Fgm%1").arg(n), panel);
    include->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    include->setEnabled(false);
    grid->addWidget(include, row++, 0, 1, 2);
    layout->addWidget(panel);
    layout->addStretch();
    return column;
}

void TfrmJoin::RunCommand(const std::function<void()>& command) {
    qtcommon::RunCommand(this, ProgramName, command);
}

void TfrmJoin::OpenToJoinExecute() {
    RunCommand([this] {
        RecipeLines = modelfolder::LoadLines(RecipeFile);
        RecipeFields fields;
        QLineEdit* const edits[10] = {edFgm1Name, ed1fix, ed1pend, ed1start, ed1end,
                                      edFgm2Name, ed2fix, ed2pend, ed2start, ed2end};
        const auto show = [&] {
            for (std::size_t i = 0; i < fields.texts.size(); ++i) edits[i]->setText(Q(fields.texts[i]));
        };
        try {
            ReadRecipeLines(RecipeLines, fields);
        } catch (...) {
            show();
            throw;
        }
        show();
        BuildJoint->setEnabled(true);
    });
}

void TfrmJoin::FileOpenFgm1Execute() {
    const auto chosen =
        ChooseOpenFile(this, {"C:\\MORVALENTIX\\MOLECULES", "InfTable.txt", "InfTable.txt", "*.txt"});
    if (chosen) FileOpenFgm1Accept(*chosen);
}

void TfrmJoin::FileOpenFgm2Execute() {
    const auto chosen = ChooseOpenFile(this, {"", "InfTable.txt", "InfTable.txt", "*.txt"});
    if (chosen) FileOpenFgm2Accept(*chosen);
}

void TfrmJoin::SetModelFolder() {
    SaveJoint->setEnabled(false);
    try {
        joiner::SetModelFolder();
    } catch (...) {
        StatusPanel1->setText(Q(FragmentShortName));
        throw;
    }
    StatusPanel1->setText(Q(FragmentShortName));
}

void TfrmJoin::FileOpenFgm1Accept(const std::string& chosenFile) {
    bool opened = false;
    RunCommand([&] {
        ChosenFileName = chosenFile;
        SetModelFolder();
        Fragment1Folder = ModelFolder;
        edFgm1Name->setText(Q(FragmentNameOf(Fragment1Folder)));
        opened = true;
    });
    if (opened) RunScenaraExecute();
}

void TfrmJoin::FileOpenFgm2Accept(const std::string& chosenFile) {
    bool opened = false;
    RunCommand([&] {
        ChosenFileName = chosenFile;
        SetModelFolder();
        Fragment2Folder = ModelFolder;
        edFgm2Name->setText(Q(FragmentNameOf(Fragment2Folder)));
        opened = true;
    });
    if (opened) RunScenaraExecute();
}

void TfrmJoin::BuildJointExecute() {
    RunCommand([this] {
        // The folders joined are the ones the name fields name, and so the recipe's lines 1 and 6.
        const std::string folder1 = FolderToJoin(1, S(edFgm1Name->text()));
        const std::string folder2 = FolderToJoin(2, S(edFgm2Name->text()));
        RecipeLines.clear();
        TJoinAtoms& a = JoinAtoms;
        const auto addFragment = [&](int fragment, QLineEdit* name,
                                     std::array<std::pair<QLineEdit*, int*>, 4> numbers) {
            RecipeLines.push_back(S(name->text()));
            for (int i = 0; i < 4; ++i) {
                const std::string text = S(numbers[i].first->text());
                *numbers[i].second = modelfolder::StrToInt(text);
                RecipeLines.push_back(text + RecipeSeparator + kLabels[fragment - 1][i]);
            }
        };
        addFragment(1, edFgm1Name,
                    {{{ed1fix, &a.fix1}, {ed1pend, &a.pend1}, {ed1start, &a.start1}, {ed1end, &a.end1}}});
        addFragment(2, edFgm2Name,
                    {{{ed2fix, &a.fix2}, {ed2pend, &a.pend2}, {ed2start, &a.start2}, {ed2end, &a.end2}}});
        RecipeLines.push_back(kJointLine);
        BuildJointOf(folder1, folder2);
        JointRecipe = RecipeLines;
        SaveJoint->setEnabled(true);
        CheckBox1->setEnabled(true);
        CheckBox2->setEnabled(true);
    });
}

void TfrmJoin::SaveJointExecute() {
    bool saved = false;
    RunCommand([&] {
        SaveJointFolder(JointRecipe);
        saved = true;
    });
    if (!saved || !RunScenaraExecute(kJointSaved)) return;
    RunOrbanex->setEnabled(true);
    RunTernel->setEnabled(true);
    BuildJoint->setEnabled(false);
    CollectPelmo->setEnabled(true);
}

void TfrmJoin::CollectPelmoExecute() {
    const bool include1 = CheckBox1->isChecked(), include2 = CheckBox2->isChecked();
    if (!include1 && !include2) return;
    RunCommand([&] { CollectPelmoFiles(include1, include2); });
}

bool TfrmJoin::StartProgram(const std::string& fileName, bool showInStatus, const std::string& doneBefore) {
    FileRun1Folder = ProgramsFolder;
    FileRun1FileName = fileName;
    const platform::StartResult result = platform::shellOpen(FileRun1Folder, FileRun1FileName);
    if (!result.ok) {
        const std::string refused = "Cannot start program \"" + FileRun1Folder + "\\" + FileRun1FileName + "\". " +
                                    result.errorText;
        ShowDefaultError(this, doneBefore.empty() ? refused : doneBefore + "\n" + refused);
        return false;
    }
    platform::beep();
    if (showInStatus) StatusPanel2->setText(Q(" " + fileName + " done"));
    return true;
}

bool TfrmJoin::RunScenaraExecute(const std::string& doneBefore) {
    return StartProgram("Scenara.exe", false, doneBefore);
}

void TfrmJoin::RunOrbanexExecute() {
    if (StartProgram("Orbanex.exe")) RunOrbanex->setEnabled(false);
}

void TfrmJoin::RunTernelExecute() {
    if (!StartProgram("Ternel.exe")) return;
    RunTernel->setEnabled(false);
    RunSolvar1->setEnabled(true);
}

void TfrmJoin::RunSolvar1Execute() {
    if (!StartProgram("Solvar1.exe")) return;
    runPelmo->setEnabled(true);
    RunQuadel->setEnabled(true);
    runSolvar2->setEnabled(true);
    RunSolvar1->setEnabled(false);
}

void TfrmJoin::runPelmoExecute() { StartProgram("Pelmo.exe"); }

void TfrmJoin::RunQuadelExecute() {
    if (!StartProgram("Quadel.exe")) return;
    RunQuadel->setEnabled(false);
    runSolvar2->setEnabled(true);
}

void TfrmJoin::runSolvar2Execute() {
    if (StartProgram("Solvar2.exe")) runSolvar2->setEnabled(false);
}

void TfrmJoin::HelpContents1Execute() {
    const platform::StartResult result = platform::showHelp("FUSOHELP.HLP", 1);
    if (!result.ok) ShowDefaultError(this, result.errorText);
}

void TfrmJoin::FileExit1Execute() { close(); }

}  // namespace joiner
