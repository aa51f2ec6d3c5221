// The fields editor window, driven offscreen: what the lists show, how names
// move, what OK and Cancel leave in ExportedFields, and the component
// editor's command that runs it.

#include <QApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/LumarFieldsEditor.h"
#include "formats/LumarXML.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Each test gets a fresh open dataset and opens the window itself, since the exported names it
// starts with differ from test to test.
class FieldsEditor : public TDesignTest {
protected:
    void SetUp() override {
        TDesignTest::SetUp();
        People = MakePeople();
    }

    // The window on the people dataset and `fields`, shown.
    TLumarFieldsEditorF& Open(const TStringList& fields) {
        // A second Open destroys the window before it, so a reference from an earlier call must
        // not be used afterwards.
        Form = std::make_unique<TLumarFieldsEditorF>();
        Form->FillFields(esDataSet, People.get(), nullptr, nullptr, nullptr, fields);
        Form->show();
        return *Form;
    }

    // The names are joined with single spaces, which stays unambiguous because no field name of
    // the people dataset holds one.
    static std::string Shown(const TDragDropList* list) {
        return TLumarFieldsEditorF::Names(list).join(u' ').toStdString();
    }
    // Goes through the rows from the top, so the result is in list order whatever order the names
    // were selected in.
    static std::string Selected(const TDragDropList* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->isSelected()) names << list->topLevelItem(i)->text(0);
        return names.join(u' ').toStdString();
    }
    // Replaces the selection. Each name must be in the list, because first() may not be called on
    // an empty result.
    static void Select(TDragDropList* list, std::initializer_list<const char*> names) {
        list->clearSelection();
        for (const char* n : names) list->findItems(QString::fromLatin1(n), Qt::MatchExactly).first()->setSelected(true);
    }

    // Declared before Form so that it is destroyed after it: the window is given a bare pointer to
    // this dataset.
    std::unique_ptr<TMemDataSet> People;
    std::unique_ptr<TLumarFieldsEditorF> Form;
};

TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList l;
    for (const char* s : lines) l.Add(s);
    return l;
}

// Joins with spaces as Shown does, so a stored list and a shown one can be compared with the same
// kind of literal.
std::string Text(const TStringList& l) {
    std::string r;
    for (int i = 0; i < l.Count(); ++i) r += (i ? " " : "") + l[i];
    return r;
}

}  // namespace

TEST_F(FieldsEditor, OpensWithEveryNameAvailableInAlphabeticalOrder) {
    TLumarFieldsEditorF& w = Open({});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fields Editor"));
    EXPECT_EQ(w.size(), QSize(345, 255));
    EXPECT_EQ(w.SrcList->size(), QSize(144, 185));
    EXPECT_EQ(w.SrcLabel->text(), QStringLiteral("Available fields:"));
    EXPECT_EQ(w.DstLabel->text(), QStringLiteral("Exported fields:"));
    // The dataset defines its fields as Id, Name, City, Age, Zip, so this order can't come from
    // the dataset itself.
    EXPECT_EQ(Shown(w.SrcList), "Age City Id Name Zip");
    EXPECT_EQ(Shown(w.DstList), "");
    EXPECT_EQ(Selected(w.SrcList), "Age");
    EXPECT_TRUE(w.IncludeBtn->isEnabled());
    EXPECT_TRUE(w.IncAllBtn->isEnabled());
    // Nothing is exported yet, so there is nothing for the two buttons that move names back to
    // work on.
    EXPECT_FALSE(w.ExcludeBtn->isEnabled());
    EXPECT_FALSE(w.ExAllBtn->isEnabled());
}

TEST_F(FieldsEditor, ExportedNamesKeepTheirOrderAndUnknownOnesAreDropped) {
    TLumarFieldsEditorF& w = Open(Lines({"Zip", "Gone", "Id"}));
    EXPECT_EQ(Shown(w.DstList), "Zip Id");
    EXPECT_EQ(Shown(w.SrcList), "Age City Name");
    // A fresh list that still holds "Gone" shows that ApplyChanges rewrites what it is given from
    // the window's list, rather than adding to it.
    TStringList fields = Lines({"Zip", "Gone", "Id"});
    w.ApplyChanges(fields);
    EXPECT_EQ(Text(fields), "Zip Id");
}

TEST_F(FieldsEditor, IncludeMovesTheSelectionLastFirstAndSelectsTheNextName) {
    TLumarFieldsEditorF& w = Open({});
    Select(w.SrcList, {"City", "Name"});
    QTest::mouseClick(w.IncludeBtn, Qt::LeftButton);
    // City stands above Name in the source list; moving from the last selected name up puts Name
    // first.
    EXPECT_EQ(Shown(w.DstList), "Name City");
    EXPECT_EQ(Shown(w.SrcList), "Age Id Zip");
    // City was the second row, and Id is the second of the names that remain.
    EXPECT_EQ(Selected(w.SrcList), "Id");
    EXPECT_TRUE(w.ExcludeBtn->isEnabled());

    // Back with "<": alphabetical again.
    Select(w.DstList, {"Name", "City"});
    QTest::mouseClick(w.ExcludeBtn, Qt::LeftButton);
    EXPECT_EQ(Shown(w.SrcList), "Age City Id Name Zip");
    EXPECT_EQ(Shown(w.DstList), "");
    EXPECT_FALSE(w.ExAllBtn->isEnabled());
}

TEST_F(FieldsEditor, IncludeWithNothingSelectedSelectsTheFirstName) {
    TLumarFieldsEditorF& w = Open({});
    w.SrcList->clearSelection();
    // The handler is called directly, as a mouse click would do nothing if the button were
    // disabled without a selection.
    w.IncludeBtnClick();
    EXPECT_EQ(Shown(w.DstList), "");
    EXPECT_EQ(Selected(w.SrcList), "Age");
}

TEST_F(FieldsEditor, AllNamesGoOverInAlphabeticalOrderAndBack) {
    TLumarFieldsEditorF& w = Open(Lines({"Name"}));
    QTest::mouseClick(w.IncAllBtn, Qt::LeftButton);
    // The name exported before keeps its place in front, and the other four follow alphabetically,
    // not last first as a moved selection does.
    EXPECT_EQ(Shown(w.DstList), "Name Age City Id Zip");
    EXPECT_FALSE(w.IncludeBtn->isEnabled());
    QTest::mouseClick(w.ExAllBtn, Qt::LeftButton);
    EXPECT_EQ(Shown(w.SrcList), "Age City Id Name Zip");
    EXPECT_FALSE(w.ExAllBtn->isEnabled());
}

TEST_F(FieldsEditor, DoubleClicksMoveTheClickedName) {
    TLumarFieldsEditorF& w = Open({});
    Select(w.SrcList, {"Zip"});
    // The signal is emitted by hand and selects nothing by itself, so the row is selected
    // beforehand, as a real double click would leave it.
    emit w.SrcList->itemDoubleClicked(w.SrcList->findItems(QStringLiteral("Zip"), Qt::MatchExactly).first(), 0);
    EXPECT_EQ(Shown(w.DstList), "Zip");
    Select(w.DstList, {"Zip"});
    emit w.DstList->itemDoubleClicked(w.DstList->topLevelItem(0), 0);
    EXPECT_EQ(Shown(w.DstList), "");
}

TEST_F(FieldsEditor, AListRefusesADropFromItselfAndTakesOneFromTheOther) {
    TLumarFieldsEditorF& w = Open({});
    EXPECT_FALSE(w.SrcListDragOver(w.SrcList));
    EXPECT_FALSE(w.DstListDragOver(w.DstList));
    EXPECT_FALSE(w.DstListDragOver(nullptr)) << "a drag from another program";
    EXPECT_TRUE(w.DstListDragOver(w.SrcList));
    EXPECT_TRUE(w.SrcListDragOver(w.DstList));

    // What Qt asks the list while a drag moves over it.
    QMimeData data;
    // This event is built without a running drag, so it has no source widget. It goes to the
    // viewport, where an item view receives its drag events.
    QDragMoveEvent over(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.DstList->viewport(), &over);
    EXPECT_FALSE(over.isAccepted()) << "no source list: refused";

    Select(w.SrcList, {"Age", "Zip"});
    // The drop handler is given no names: it takes the selection of the other list, last first
    // like the include button.
    w.DstListDragDrop();
    EXPECT_EQ(Shown(w.DstList), "Zip Age");
    EXPECT_EQ(Shown(w.SrcList), "City Id Name");
    EXPECT_TRUE(w.ExcludeBtn->isEnabled());
}

// The same component editor runs three times on one component, so each step starts from the list
// and the Modified count the step before left.
TEST_F(FieldsEditor, OkRewritesTheListCancelLeavesItAndAnEmptyListClearsIt) {
    TLumarXML xml;
    xml.SetDataSet(People.get());
    xml.ExportedFields().Add("Name");
    std::unique_ptr<TComponentEditor> editor = Registry.GetComponentEditor(xml, Designer);

    {   // Moves, then Cancel.
        // The answer must be in place before ExecuteVerb, which comes back only after the modal
        // window has closed.
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            auto& w = dynamic_cast<TLumarFieldsEditorF&>(f);
            w.IncAllBtnClick();
            // The window's export list is empty at this point, so a Cancel that applied it would
            // lose "Name" and be noticed below.
            w.ExcAllBtnClick();
            w.SetModalResult(mrCancel);
        });
        editor->ExecuteVerb(0);
    }
    EXPECT_EQ(Text(xml.ExportedFields()), "Name");
    EXPECT_EQ(Designer.ModifiedCount, 0);

    {   // ">>" then OK: every name, alphabetical.
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            dynamic_cast<TLumarFieldsEditorF&>(f).IncAllBtnClick();
            f.SetModalResult(mrOk);
        });
        editor->ExecuteVerb(0);
    }
    // "Name" leads because Cancel left it exported; the rest were added behind it.
    EXPECT_EQ(Text(xml.ExportedFields()), "Name Age City Id Zip");
    EXPECT_EQ(Designer.ModifiedCount, 1);

    {   // "<<" then OK: cleared, and still a change.
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            dynamic_cast<TLumarFieldsEditorF&>(f).ExcAllBtnClick();
            f.SetModalResult(mrOk);
        });
        editor->ExecuteVerb(0);
    }
    EXPECT_EQ(xml.ExportedFields().Count(), 0);
    // One more than after the previous step: emptying the list is reported to the designer like
    // any other edit.
    EXPECT_EQ(Designer.ModifiedCount, 2);
}

TEST_F(FieldsEditor, AMissingSourceIsReportedBeforeTheWindowShows) {
    TLumarXML xml;   // no dataset
    xml.ExportedFields().Add("Name");
    std::unique_ptr<TComponentEditor> editor = Registry.GetComponentEditor(xml, Designer);
    try {
        editor->ExecuteVerb(0);   // no window: the empty script would fail a shown one
        // Reached only when ExecuteVerb throws nothing; without this line the test would pass in
        // that case.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Export source (DataSet) is not assigned") << e.what();
    }
    // The failed command must leave the stored names as they were.
    EXPECT_EQ(Text(xml.ExportedFields()), "Name");
}
