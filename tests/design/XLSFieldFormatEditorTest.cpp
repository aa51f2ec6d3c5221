// The XLS field-format editor window: the entries it lists, what OK writes
// into the component and what Cancel leaves, on the export dialog's
// cell-format editor (whose own rules its tests cover).

#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/LumarXLSFieldFormatEditor.h"
#include "dialog/LumarFormatEdit.h"
#include "dialog/XlsFormatEditor.h"
#include "ui/ListItems.h"
#include "xls/LumarXLS.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Every test starts from the same component: Name and Age exported, and one field format, for Age,
// with size 14 and a sum. This fixes the rows of the list: 0 to 3 are the option entries, 4 Name,
// 5 Age, 6 Id, 7 City, 8 Zip, and the tests address entries by these numbers. A change to the
// exported fields here shifts them all. XLS is declared after People and so is destroyed first,
// while the dataset it points to still exists.
class XLSFieldFormatEditor : public TDesignTest {
protected:
    void SetUp() override {
        TDesignTest::SetUp();
        People = MakePeople();
        XLS.SetName("XLS1");
        XLS.SetDataSet(People.get());
        XLS.ExportedFields().Add("Name");
        XLS.ExportedFields().Add("Age");
        TxlsFieldFormat& age = XLS.FieldFormats().Add();
        age.SetFieldName("Age");
        age.Font().SetSize(14);
        age.SetAggregate(aggSum);
    }

    // Puts order, captions and icons into one string, so a single comparison checks all three. The
    // number after the colon is the image index: 3 for an option entry, 1 for an exported field, 0
    // for another field.
    static std::string Entries(const QTreeWidget* list) {
        std::string r;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            r += (i ? " " : "") + list->topLevelItem(i)->text(0).toStdString() + ":" +
                 std::to_string(ItemImageIndex(list->topLevelItem(i)));
        return r;
    }
    // The first row becomes the current item with ClearAndSelect, which drops any other selection,
    // so the remaining rows must be added after it. The list may not be empty, because its first
    // element is read unconditionally.
    static void Select(TLumarXLSFieldFormatEditorF& w, std::initializer_list<int> rows) {
        w.lstXLSFields->clearSelection();
        w.lstXLSFields->setCurrentItem(w.lstXLSFields->topLevelItem(*rows.begin()), 0,
                                       QItemSelectionModel::ClearAndSelect);
        for (int r : rows) w.lstXLSFields->topLevelItem(r)->setSelected(true);
    }
    // Gives the format held by the list entry, so a test can look at an edit before OK carries it
    // to the component.
    static TxlsFormat& Format(TLumarXLSFieldFormatEditorF& w, int row) {
        return *ItemFormat(w.lstXLSFields->topLevelItem(row));
    }

    std::unique_ptr<TMemDataSet> People;
    TLumarXLS XLS;
};

}  // namespace

TEST_F(XLSFieldFormatEditor, ListsTheOptionEntriesThenExportedThenOtherFields) {
    // The answer has to be in place before the editor runs: the window is modal, and the checks
    // run inside it.
    TQuestionScript script;
    script->AnswerModal([](TForm& f) {
        auto& w = dynamic_cast<TLumarXLSFieldFormatEditorF&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Editing XLS1.FieldsFormats"));
        EXPECT_EQ(w.size(), QSize(640, 300));
        EXPECT_EQ(Entries(w.lstXLSFields), "HEADER:3 CAPTION:3 AGGREGATE:3 FOOTER:3 Name:1 Age:1 Id:0 City:0 Zip:0");
        EXPECT_EQ(w.lstXLSFields->topLevelItem(0)->isSelected(), true);
        EXPECT_EQ(w.Editor->pcXLSDataFormat->currentIndex(), 0) << "the Font page";
        EXPECT_EQ(Format(w, 5).Font().Size(), 14) << "a field starts as its field format";
        EXPECT_FALSE(w.Editor->rgXLSFunction->isEnabled()) << "no aggregate for an option entry";
        // Moving from HEADER to Age shows that the function group follows the selection.
        Select(w, {5});
        EXPECT_TRUE(w.Editor->rgXLSFunction->isEnabled());
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(RunExcelFieldFormatEditor(&XLS));
}

TEST_F(XLSFieldFormatEditor, OkWritesTheEditedEntriesAndCancelNothing) {
    // A copy, because a reference to the header format would change along with it and the
    // comparison after Cancel would prove nothing.
    TxlsFormat headerBefore;
    headerBefore.Assign(XLS.Options().HeaderFormat());
    const auto editBold = [](TForm& f) {
        auto& w = dynamic_cast<TLumarXLSFieldFormatEditorF&>(f);
        // One entry of each kind: an option entry, an exported field without a format, and a field
        // that is not exported.
        Select(w, {0, 4, 6});   // HEADER, Name, Id
        w.Editor->btnFontBold->click();
        for (int row : {0, 4, 6}) EXPECT_TRUE(TxlsFontStyles(Format(w, row).Font().Style()).Contains(xfsBold)) << row;
        // City was not selected, so the button must have left it alone.
        EXPECT_FALSE(TxlsFontStyles(Format(w, 7).Font().Style()).Contains(xfsBold));
    };
    {
        TQuestionScript script;
        script->AnswerModal([&](TForm& f) {
            editBold(f);
            f.SetModalResult(mrCancel);
        });
        EXPECT_FALSE(RunExcelFieldFormatEditor(&XLS));
    }
    EXPECT_TRUE(XLS.Options().HeaderFormat().IsEqual(&headerBefore));
    EXPECT_EQ(XLS.FieldFormats().Count(), 1);

    {
        TQuestionScript script;
        script->AnswerModal([&](TForm& f) {
            editBold(f);
            f.SetModalResult(mrOk);
        });
        EXPECT_TRUE(RunExcelFieldFormatEditor(&XLS));
    }
    EXPECT_TRUE(TxlsFontStyles(XLS.Options().HeaderFormat().Font().Style()).Contains(xfsBold));
    // Age kept its format; Name and Id, now bold, got one each; City and Zip
    // still look like the data format and get none.
    ASSERT_EQ(XLS.FieldFormats().Count(), 3);
    // Age keeps index 0, and the new formats follow in list order: Name from row 4, then Id from
    // row 6.
    EXPECT_EQ(XLS.FieldFormats()[0].FieldName(), "Age");
    EXPECT_EQ(XLS.FieldFormats()[0].Font().Size(), 14);
    EXPECT_EQ(XLS.FieldFormats()[0].Aggregate(), aggSum);
    EXPECT_EQ(XLS.FieldFormats()[1].FieldName(), "Name");
    EXPECT_EQ(XLS.FieldFormats()[2].FieldName(), "Id");
    EXPECT_TRUE(TxlsFontStyles(XLS.FieldFormats()[2].Font().Style()).Contains(xfsBold));
}

TEST_F(XLSFieldFormatEditor, OkWithoutEditsLeavesTheFieldFormatsAsTheyWere) {
    TQuestionScript script;
    script->AnswerModal([](TForm& f) { f.SetModalResult(mrOk); });
    EXPECT_TRUE(RunExcelFieldFormatEditor(&XLS));
    // OK without edits neither doubles the entry for Age nor adds one for the fields that had
    // none.
    ASSERT_EQ(XLS.FieldFormats().Count(), 1);
    EXPECT_EQ(XLS.FieldFormats()[0].Font().Size(), 14);
    EXPECT_EQ(XLS.FieldFormats()[0].Aggregate(), aggSum);
}

TEST_F(XLSFieldFormatEditor, AnAggregateAloneMakesAFieldFormat) {
    TQuestionScript script;
    script->AnswerModal([](TForm& f) {
        auto& w = dynamic_cast<TLumarXLSFieldFormatEditorF&>(f);
        Select(w, {7});   // City
        // City's font is left as it was, so the aggregate is the one difference that can earn it a
        // field format.
        w.Editor->rgXLSFunction->SetItemIndex(aggMax);
        f.SetModalResult(mrOk);
    });
    EXPECT_TRUE(RunExcelFieldFormatEditor(&XLS));
    const int city = XLS.FieldFormats().IndexByName("City");
    // Stops the test on a missing entry, before a negative index reaches the collection.
    ASSERT_GE(city, 0);
    EXPECT_EQ(XLS.FieldFormats()[city].Aggregate(), aggMax);
}

TEST_F(XLSFieldFormatEditor, WithoutASourceTheFormattedFieldsStayEditableAndNoComponentIsAnError) {
    // Without a dataset Name disappears too, although it is exported, since it has no field
    // format. Age has one and stays.
    XLS.SetDataSet(nullptr);
    TQuestionScript script;
    script->AnswerModal([](TForm& f) {
        auto& w = dynamic_cast<TLumarXLSFieldFormatEditorF&>(f);
        EXPECT_EQ(Entries(w.lstXLSFields), "HEADER:3 CAPTION:3 AGGREGATE:3 FOOTER:3 Age:1");
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(RunExcelFieldFormatEditor(&XLS));
    try {
        RunExcelFieldFormatEditor(nullptr);
        // Reached when the call returns normally, so a missing exception fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Parameter AExport cannot be nil");
    }
}

TEST_F(XLSFieldFormatEditor, TheComponentEditorsDoubleClickOpensItAndOkTellsTheDesigner) {
    TQuestionScript script;
    script->AnswerModal([](TForm& f) {
        EXPECT_EQ(f.objectName(), QStringLiteral("LumarXLSFieldFormatEditorF"));
        f.SetModalResult(mrOk);
    });
    Registry.GetComponentEditor(XLS, Designer)->Edit();
    // OK counts as a modification even though nothing was edited, and is reported once.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}
