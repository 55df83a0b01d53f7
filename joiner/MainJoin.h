#pragma once
// Fusolet's main window: the recipe, the two fragments, the join, the save and the run chain.
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace joiner {

// Separates the number from its label on the recipe's number lines.
extern std::string RecipeSeparator;

inline constexpr const char* ProgramsFolder = "C:\\Corvathen\\PROGRAMS";

class TfrmJoin : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmJoin(QWidget* parent = nullptr);
    ~TfrmJoin() override;

    QAction* OpenToJoin;
    QAction* FileOpenFgm1;
    QAction* FileOpenFgm2;
    QAction* SaveJoint;
    QAction* FileExit1;
    QAction* BuildJoint;
    QAction* CollectPelmo;
    QAction* RunOrbanex;
    QAction* RunTernel;
    QAction* RunSolvar1;
    QAction* runPelmo;
    QAction* RunQuadel;
    QAction* runSolvar2;
    QAction* FileRun1;
    QAction* HelpContents1;

    QLineEdit* edFgm1Name;
    QLineEdit* ed1fix;
    QLineEdit* ed1pend;
    QLineEdit* ed1start;
    QLineEdit* ed1end;
    QCheckBox* CheckBox1;
    QLineEdit* edFgm2Name;
    QLineEdit* ed2fix;
    QLineEdit* ed2pend;
    QLineEdit* ed2start;
    QLineEdit* ed2end;
    QCheckBox* CheckBox2;

    QToolBar* ToolBar1;
    QLabel* StatusPanel1;  // short name of the fragment opened last (100 pixels)
    QLabel* StatusPanel2;  // the last program started (250 pixels)

    // The shell-start action's folder and file name of the last start.
    std::string FileRun1Folder;
    std::string FileRun1FileName;

public slots:
    void OpenToJoinExecute();
    void FileOpenFgm1Execute();
    void FileOpenFgm2Execute();
    void FileOpenFgm1Accept(const std::string& chosenFile);
    void FileOpenFgm2Accept(const std::string& chosenFile);
    void BuildJointExecute();
    void SaveJointExecute();
    void CollectPelmoExecute();
    void RunOrbanexExecute();
    void RunTernelExecute();
    void RunSolvar1Execute();
    void runPelmoExecute();
    void RunQuadelExecute();
    void runSolvar2Execute();
    void HelpContents1Execute();
    void FileExit1Execute();

    // Starts Scenara; the beep only. False when the shell refused (the error box was shown, after
    // `doneBefore`, what the command had done already).
    bool RunScenaraExecute(const std::string& doneBefore = {});

private:
    // The recipe lines of the last successful Build Joint, which Save Joint writes beside that
    // joint: a later recipe load or failed build changes the recipe lines but not the joint.
    std::vector<std::string> JointRecipe;

    void FormCreate();
    void CreateActions();
    void CreateMenusAndToolBar();
    QWidget* CreateFragmentColumn(int fragment, QLineEdit*& name, QLineEdit*& fix, QLineEdit*& pend,
                                  QLineEdit*& start, QLineEdit*& end, QCheckBox*& include);
    void SetModelFolder();
    // Starts a program of "C:\Corvathen\PROGRAMS" through the shell; beep and status text on
    // success, otherwise the error box naming the program file and the system's reason, after
    // `doneBefore` when that is given.
    bool StartProgram(const std::string& fileName, bool showInStatus = true, const std::string& doneBefore = {});
    // Runs a command; a failure ends it with the default error box.
    void RunCommand(const std::function<void()>& command);
};

}  // namespace joiner
