// What the user sees of the forms: every text whole, on its one line and apart from the others,
// every control inside its window, every direction choice in sight, the key list readable without
// scrolling.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include "EditGuiTest.h"
#include "builder/AboutUnit.h"
#include "builder/AddAtomCoords.h"
#include "builder/AddAtomTurningVector.h"
#include "builder/AddAtomType.h"
#include "builder/AddBonds.h"
#include "builder/AddGammas.h"
#include "builder/AddHis.h"
#include "builder/AddRos.h"
#include "builder/ChangeAtom.h"
#include "builder/DeleteAtom.h"
#include "builder/HelpShortCuts.h"
#include "builder/ShiftAtomGroup.h"
#include "builder/SymmAxis.h"
#include "builder/TurnGroup.h"

namespace {

// The faults a user sees on one form: texts cut off, wrapped or run together, controls beyond
// the window's edges.
std::vector<std::string> layoutFaults(QWidget* form) {
    std::vector<std::string> faults;
    const auto name = [](const QWidget* w, const QString& text) {
        return (w->metaObject()->className() + QString(" \"") + text + "\"").toStdString();
    };
    const QRect inside = form->rect();
    // Where each label draws its text, in the form's coordinates.
    QList<std::pair<QLabel*, QRect>> texts;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->parentWidget() != form) continue;
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QRect r = label->contentsRect();
            const QRect need = fm.boundingRect(
                r, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
            if (need.width() > r.width() || need.height() > r.height())
                faults.push_back(name(w, label->text()) + " does not fit its label");
            const int width = fm.horizontalAdvance(label->text());
            if (!label->text().contains('\n') && width > r.width())
                faults.push_back(name(w, label->text()) + " does not stand on one line");
            const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                    QSize(std::min(width, r.width()), fm.height()), r);
            texts.append({label, drawn.translated(label->pos())});
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (fm.horizontalAdvance(button->text().remove('&')) + 8 > button->width())
                faults.push_back(name(w, button->text()) + " does not fit its button");
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            if (check->sizeHint().width() > check->width())
                faults.push_back(name(w, check->text()) + " does not fit its check box");
        }
        // A direction list shows all its choices: "Pair of atoms" must not hide below the others.
        if (auto* list = qobject_cast<QListWidget*>(w);
            list && list->count() > 0 && list->item(list->count() - 1)->text() == "Pair of atoms") {
            for (int i = 0; i < list->count(); ++i)
                if (!list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                    faults.push_back(name(w, list->item(i)->text()) + " is not shown whole");
        }
        if (!inside.contains(w->geometry()))
            faults.push_back(name(w, w->objectName()) + " reaches beyond the window");
    }
    // Two texts side by side need at least a blank between them, or they read as one.
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const int blank = QFontMetrics(texts[i].first->font()).horizontalAdvance(' ');
            if (texts[i].second.adjusted(-blank, 0, blank, 0).intersects(texts[j].second))
                faults.push_back(name(texts[i].first, texts[i].first->text()) + " runs into " +
                                 name(texts[j].first, texts[j].first->text()));
        }
    // Controls lying on one another hide each other's texts or frames.
    QList<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(form) && !w->isWindow()) controls << w;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                faults.push_back(name(controls[i], controls[i]->property("text").toString()) + " overlaps " +
                                 name(controls[j], controls[j]->property("text").toString()));
    return faults;
}

class DialogLayoutTest : public EditDialogTest {};

TEST_F(DialogLayoutTest, EditingDialogsShowEveryTextWholeInsideTheirWindows) {
    addAtom(0, 0, 0);
    addAtom(1, 0, 0);
    ShowModelCounts();
    TfrmGL& w = *window;
    // clang-format off
    const std::pair<QAction*, QWidget*> dialogs[] = {
        {w.mnuAddAtomCoords, frmAddAtomCoords}, {w.mnuAddAtomRotatingVector, frmAddAtomRotatingVector},
        {w.mnuChangeAtom, frmChangeAtom},       {w.mnuDeleteAtom, frmDeleteAtom},
        {w.mnuAddBonds, frmAddBonds},           {w.mnuAddGammas, frmAddGammas},
        {w.mnuAddRos, frmAddRos},               {w.mnuAddHis, frmAddHis},
        {w.mnuAxis, frmSymmetryAxis},           {w.mnuTurnAtomGroup, frmTurnGroup},
        {w.mnuShiftAtomGroup, frmShiftAtomGroup},
    };
    // clang-format on
    for (const auto& [item, dialog] : dialogs) {
        open(item, dialog);
        for (const std::string& fault : layoutFaults(dialog))
            ADD_FAILURE() << dialog->windowTitle().toStdString() << ": " << fault;
        dialog->close();
        QApplication::processEvents();
    }
    frmAddAtomType->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmAddAtomType));
    for (const std::string& fault : layoutFaults(frmAddAtomType)) ADD_FAILURE() << "Add Atom Type: " << fault;
    frmAddAtomType->hide();
}

TEST_F(DialogLayoutTest, KeyShortcutsShowEveryLineWithoutScrolling) {
    window->mnuKeyShortCuts->trigger();
    TfrmShortCuts* form = window->frmShortCuts;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->size(), QSize(335, 545));
    QPlainTextEdit* memo = form->MemoShortCuts;
    EXPECT_EQ(memo->toPlainText().split('\n'), ShortCutLines());
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << "a line is wider than the memo";
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0) << "the lines are more than the memo shows";
    // The keys stand in one column: where each key text starts differs little from line to line.
    const QFontMetrics fm(memo->font());
    int first = INT_MAX, last = 0;
    for (const QString& line : ShortCutLines()) {
        int text = 0;
        while (text < line.size() && line[text] == ' ') ++text;
        const int gap = line.indexOf(QStringLiteral("       "), text);
        if (gap < 0) continue;
        int key = gap;
        while (line[key] == ' ') ++key;
        const int x = fm.horizontalAdvance(line.left(key));
        first = std::min(first, x);
        last = std::max(last, x);
    }
    EXPECT_LE(last - first, fm.averageCharWidth() * 3) << "key column from " << first << " to " << last;
    EXPECT_TRUE(layoutFaults(form).empty());
    form->close();
}

TEST_F(DialogLayoutTest, AboutShowsEveryLineWhole) {
    TfrmAbout* about = window->frmAbout;
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    for (const std::string& fault : layoutFaults(about)) ADD_FAILURE() << fault;
    about->close();
}

}  // namespace
