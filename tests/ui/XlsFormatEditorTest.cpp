// The cell-format editor on a list of entries, driven through its real
// controls: a change reaches every selected entry, mixed selections show
// nothing where the entries disagree, the background and pattern rules, the
// border toggles, and both resets.

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "dialog/LumarDialogConsts.h"
#include "dialog/LumarXLSColorEditor.h"
#include "dialog/XlsFormatEditor.h"
#include "support/QuestionScript.h"
#include "ui/ListItems.h"
#include "ui/QtText.h"
#include "xls/XLSOptions.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Gives each test a list of four entries with default formats and an editor watching it. Entries 0
// and 1 are the options HEADER and CAPTION, entries 2 and 3 stand for fields; the tests address
// them by these positions.
class XlsFormatEditorTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        List.setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (const char* caption : {"HEADER", "CAPTION", "Alpha", "Beta"}) {
            auto format = std::make_shared<TxlsFieldFormat>();
            format->SetDefault();
            // The pointer is stored as shared_ptr<TxlsFormat>, although the object is a
            // TxlsFieldFormat, because a QVariant is read back by its exact type. F() recovers the
            // derived type.
            AddListItem(&List, QLatin1String(caption), {}, 0, QVariant::fromValue(std::shared_ptr<TxlsFormat>(format)));
        }
        Editor.FillFontNames({QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")});
        Editor.ListShown = [this] { return &List; };
        Editor.WatchList(&List);
        Editor.show();
    }

    QTreeWidgetItem* Item(int i) { return List.topLevelItem(i); }
    // The cast is to a reference, so an entry holding another kind of format throws std::bad_cast
    // instead of yielding a null pointer.
    TxlsFieldFormat& F(int i) { return dynamic_cast<TxlsFieldFormat&>(*ItemFormat(Item(i))); }
    // Selects the entries at `positions`, the first becoming current.
    void SelectEntries(std::initializer_list<int> positions) {
        List.clearSelection();
        for (int p : positions) Item(p)->setSelected(true);
    }
    // The colour picker answers `color` with OK.
    static void PickColor(TScriptedQuestions& script, TxlsColor color) {
        // Queues the answer; it runs later, when a click opens the picker, so this call must come
        // before that click. The static_cast relies on the picker being the next modal window. The
        // colour is captured by value because the function outlives this call.
        script.AnswerModal([color](TForm& f) {
            auto& picker = static_cast<TLumarXLSColorEditorF&>(f);
            picker.SetColor(color);
            picker.bOk->click();
        });
    }

    // The list is declared before the editor that watches it, so it is destroyed after the editor.
    QTreeWidget List;
    TXlsFormatEditor Editor;
};

TEST_F(XlsFormatEditorTest, AChangeReachesEverySelectedEntryAndOnlyItsOwnAttribute) {
    // Made before the selection, so that the editor picks it up when it shows the entry. Entries 2
    // and 3 now disagree on bold, which lets the test see whether a change of italic disturbs it.
    EditFontStyleXLS(F(2).Font(), xfsBold, true);
    SelectEntries({2, 3});
    ASSERT_EQ(Editor.CurrentItem(), Item(2));
    EXPECT_TRUE(Editor.btnFontBold->isChecked()) << "the current entry's state";
    Editor.btnFontItalic->click();
    for (int i : {2, 3}) EXPECT_TRUE(TxlsFontStyles(F(i).Font().Style()).Contains(xfsItalic)) << i;
    EXPECT_FALSE(TxlsFontStyles(F(3).Font().Style()).Contains(xfsBold)) << "the other style stays";
    EXPECT_FALSE(TxlsFontStyles(F(0).Font().Style()).Contains(xfsItalic)) << "an unselected entry stays";
    EXPECT_EQ(Editor.btnXLSResetItem->text(), QStringLiteral("Reset selected"));

    TQuestionScript script;
    PickColor(*script, clrRed);
    // Opens the colour picker, which the queued answer closes with red; the click returns once
    // that is done.
    Editor.btnBorderColor[TXlsFormatEditor::sdLeft]->click();
    for (int i : {2, 3}) {
        EXPECT_EQ(F(i).Borders().Left().Color(), clrRed) << i;
        EXPECT_EQ(F(i).Borders().Top().Color(), clrBlack) << "only that border";
    }
}

TEST_F(XlsFormatEditorTest, MixedSelectionsLeaveTheChoosersEmpty) {
    F(2).Font().SetName("Courier New");
    F(2).Font().SetSize(12);
    F(3).Borders().Top().SetStyle(bstThick);
    SelectEntries({2, 3});
    // An index of -1 means that no row is chosen, which is how a chooser shows that the selected
    // entries differ.
    EXPECT_EQ(Editor.cbxXLSFont->currentIndex(), -1);
    EXPECT_EQ(Editor.cbxXLSFontSize->currentText(), QString());
    EXPECT_EQ(Editor.cmbBorder[TXlsFormatEditor::sdTop]->currentIndex(), -1);
    EXPECT_EQ(Editor.cmbBorder[TXlsFormatEditor::sdBottom]->currentIndex(), 0) << "they agree on no line";
    // Entry 2 has size 12 and entry 3 still has the default. Filling the controls for a mixed
    // selection must not write one entry's value, or the empty text, into the other.
    EXPECT_EQ(F(3).Font().Size(), F(0).Font().Size()) << "showing writes nothing";

    Editor.cbxXLSFont->setCurrentText(QStringLiteral("Times New Roman"));
    for (int i : {2, 3}) EXPECT_EQ(F(i).Font().Name(), "Times New Roman") << i;
    // Entry 2 had size 12, so finding 10 in both entries shows that unusable text writes a
    // fallback size and does not just leave the old one.
    Editor.cbxXLSFontSize->setEditText(QStringLiteral("abc"));
    for (int i : {2, 3}) EXPECT_EQ(F(i).Font().Size(), 10) << "a size that is no number";
}

TEST_F(XlsFormatEditorTest, ABackgroundMakesTheFillSolidAndNoPatternMakesItWhite) {
    SelectEntries({2, 3});
    TQuestionScript script;
    PickColor(*script, clrYellow);
    Editor.btnFillBackground->click();
    for (int i : {2, 3}) {
        EXPECT_EQ(F(i).Fill().Background(), clrYellow) << i;
        EXPECT_EQ(F(i).Fill().Pattern(), ptSolid) << i;
    }
    EXPECT_EQ(Editor.cmbPattern->currentIndex(), ptSolid) << "shown again";
    // Removing the pattern also discards the yellow chosen above, in both entries.
    Editor.cmbPattern->setCurrentIndex(ptNone);
    for (int i : {2, 3}) EXPECT_EQ(F(i).Fill().Background(), clrWhite) << i;

    // Entry 3 now has ptNone from the step before, so a white background that wrongly made the
    // fill solid would show.
    SelectEntries({3});
    PickColor(*script, clrWhite);
    Editor.btnFillBackground->click();
    EXPECT_EQ(F(3).Fill().Pattern(), ptNone) << "white keeps the pattern";
}

TEST_F(XlsFormatEditorTest, TheBorderToggleSwitchesBetweenThinAndNone) {
    SelectEntries({2});
    QToolButton* top = Editor.btnBorder[TXlsFormatEditor::sdTop];
    top->click();
    EXPECT_EQ(F(2).Borders().Top().Style(), bstThin);
    EXPECT_TRUE(top->isChecked());
    top->click();
    EXPECT_EQ(F(2).Borders().Top().Style(), bstNone);
    // The rows of the chooser follow the order of TxlsBorderStyle, so the enum value serves
    // directly as the row index.
    Editor.cmbBorder[TXlsFormatEditor::sdTop]->setCurrentIndex(bstDouble);
    EXPECT_TRUE(top->isChecked()) << "a chosen style puts the toggle down";
    EXPECT_EQ(F(2).Borders().Top().Style(), bstDouble);
}

TEST_F(XlsFormatEditorTest, GroupsKeepAtMostOneButtonDownAndTheVerticalOneStays) {
    SelectEntries({2});
    Editor.btnUnderline[0]->click();
    Editor.btnUnderline[2]->click();
    EXPECT_EQ(F(2).Font().Underline(), fulDouble);
    EXPECT_FALSE(Editor.btnUnderline[0]->isChecked());
    // A second click on the button that is down releases it, and the format returns to fulNone.
    // The vertical group below treats the same click differently.
    Editor.btnUnderline[2]->click();
    EXPECT_EQ(F(2).Font().Underline(), fulNone) << "all may be up";
    Editor.btnVertical[0]->click();
    EXPECT_EQ(F(2).Alignment().Vertical(), valTop);
    Editor.btnVertical[0]->click();
    EXPECT_TRUE(Editor.btnVertical[0]->isChecked()) << "a down vertical button stays down";
    EXPECT_EQ(F(2).Alignment().Vertical(), valTop);
}

TEST_F(XlsFormatEditorTest, ResetItemGivesTheCaptionEntryABoldFont) {
    // Both entries are moved away from their defaults first, so the reset has something to undo.
    for (int i : {1, 2}) F(i).Font().SetSize(20);
    SelectEntries({1, 2});
    Editor.btnXLSResetItem->click();
    // The expected formats are built by the default functions themselves, so the test follows them
    // if the defaults change. Entry 1 is CAPTION and gets the caption default; entry 2 is a field
    // and gets the plain one.
    TxlsFieldFormat caption, plain;
    SetDefaultXLSCaption(caption);
    plain.SetDefault();
    EXPECT_TRUE(F(1).IsEqual(&caption));
    EXPECT_TRUE(TxlsFontStyles(F(1).Font().Style()).Contains(xfsBold));
    EXPECT_TRUE(F(2).IsEqual(&plain));
}

TEST_F(XlsFormatEditorTest, ResetAllAsksAndNoChangesNothing) {
    // All four entries are changed but just one is selected, which shows that this reset goes
    // beyond the selection.
    for (int i = 0; i < 4; ++i) F(i).Font().SetSize(30);
    SelectEntries({2});
    TQuestionScript script;
    script->AnswerMessage(mrNo);
    Editor.btnXLSResetAll->click();
    EXPECT_EQ(F(0).Font().Size(), 30);
    const TAskedQuestion& asked = script->Asked().back();
    EXPECT_EQ(asked.Caption, QStringLiteral("Attention!"));
    EXPECT_EQ(asked.Default, mrNo);
    EXPECT_EQ(asked.Icon, miWarning);

    // The same script takes a further answer for the second click, this time letting the reset go
    // ahead.
    script->AnswerMessage(mrYes);
    Editor.btnXLSResetAll->click();
    for (int i = 0; i < 4; ++i) EXPECT_NE(F(i).Font().Size(), 30) << i;
    EXPECT_TRUE(Item(2)->isSelected()) << "the current entry is selected again";
    EXPECT_EQ(Editor.CurrentItem(), Item(2));
}

TEST_F(XlsFormatEditorTest, TheAggregateFollowsTheHostsRule) {
    // The host's rule allows aggregates for entries 2 and 3 and refuses them for the two option
    // entries.
    Editor.AggregateAllowed = [](const QTreeWidgetItem* item) { return ItemIndex(item) >= 2; };
    SelectEntries({0});
    EXPECT_FALSE(Editor.rgXLSFunction->isEnabled());
    // A disabled group shows no choice at all, rather than the aggregate of the current entry.
    EXPECT_EQ(Editor.rgXLSFunction->ItemIndex(), -1);
    SelectEntries({2, 3});
    ASSERT_TRUE(Editor.rgXLSFunction->isEnabled());
    Editor.rgXLSFunction->SetItemIndex(aggSum);
    for (int i : {2, 3}) EXPECT_EQ(F(i).Aggregate(), aggSum) << i;
    // Entry 2 alone would allow an aggregate; one refused entry in the selection is enough to
    // disable the group.
    SelectEntries({1, 2});
    EXPECT_FALSE(Editor.rgXLSFunction->isEnabled()) << "an option entry among the selection";
}

}  // namespace
