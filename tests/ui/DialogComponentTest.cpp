// The export dialog as a component: its published properties with their
// defaults, the checks Execute makes before a window opens, the removal
// notification of its source references, and Execute running the window
// modally.

#include <gtest/gtest.h>

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogForm.h"
#include "platform/data/DBGrid.h"
#include "platform/data/ListView.h"
#include "platform/data/StringGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "support/DialogFixture.h"

using namespace lumar;
using namespace lumar::test;

using DialogComponent = TDialogTest;

// Two kinds of check share this test: the first walks the property table of a new component, the
// second writes properties as text and reads the typed value back.
TEST_F(DialogComponent, PublishesItsPropertiesInOrderWithTheirDefaults) {
    // Rows stand in publication order because the loop compares by index. A null second member, as
    // for Formats, means that the name and position are checked but no default text is.
    const std::pair<const char*, const char*> expected[] = {
        {"ExportSource", "esDataSet"},
        {"AllowedExports",
         "[aeXLS,aeWord,aeRTF,aeHTML,aeXML,aeDBF,aeTXT,aeCSV,aeDIFF,aeSylk,aeLaTeX,aeSQL,aeClipboard]"},
        {"CommonOptions", "[coFields,coFormats,coColons,coCaptions,coOptions]"},
        {"AutoChangeFileExt", "True"},
        {"ConfirmAbort", "True"},
        {"OnlyVisibleFields", "False"},
        {"AutoCalcStrType", "False"},
        {"OptionsFileName", ""},
        {"AutoSaveOptions", "False"},
        {"AutoLoadOptions", "False"},
        {"SaveLoadButtons", "False"},
        {"FileName", ""},
        {"ShowFile", "True"},
        {"PrintFile", "False"},
        {"ExportedFields", ""},
        {"Header", ""},
        {"AllowCaptions", "True"},
        {"Captions", ""},
        {"Footer", ""},
        {"Formats", nullptr},
        {"UserFormats", ""},
        {"ColumnsWidth", ""},
        {"ColumnsAlign", ""},
        {"CurrentRecordOnly", "False"},
        {"GoToFirstRecord", "True"},
        {"ExportRecCount", "0"},
        {"SkipRecCount", "0"},
        {"_Version", "2.25"},
    };
    TLumarDialog fresh;
    std::vector<const TPropInfo*> published;
    // Name and Tag are left out before counting, so that index 0 is ExportSource in both lists.
    for (const TPropInfo& p : fresh.ClassInfo().Properties())
        if (p.Name != "Name" && p.Name != "Tag") published.push_back(&p);
    // This has to stop the test on a mismatch: the loop below runs over the published count and
    // would read past the end of the expected table if there were more properties than rows.
    ASSERT_EQ(published.size(), std::size(expected));
    for (size_t i = 0; i < published.size(); ++i) {
        SCOPED_TRACE(published[i]->Name);
        EXPECT_EQ(published[i]->Name, expected[i].first);
        if (!expected[i].second) continue;
        // The default is an optional value, so its presence is asserted before the next line
        // dereferences it.
        ASSERT_TRUE(published[i]->Default.has_value());
        EXPECT_EQ(*published[i]->Default, expected[i].second);
        EXPECT_TRUE(published[i]->IsDefault(fresh)) << "a new component holds the default";
    }
    // A set property takes its text in brackets and turns each name into one bit, so two names
    // read back as the two bits joined with OR.
    SetPropText(fresh, "AllowedExports", "[aeHTML,aeSQL]");
    EXPECT_EQ(fresh.AllowedExports(), AllowedExport(aeHTML) | AllowedExport(aeSQL));
    // The dotted name reaches through the Formats property to a property of the object it holds.
    SetPropText(fresh, "Formats.DateFormat", "yyyy-mm-dd");
    EXPECT_EQ(fresh.Formats().DateFormat(), "yyyy-mm-dd");
}

TEST_F(DialogComponent, ExecuteChecksTheSourceAndTheAllowedTypesBeforeAnyWindow) {
    struct TCase {
        TLumarSource Source;
        const char* Message;
    };
    const TCase cases[] = {
        {esListView, "Export source (ListView) is not assigned"},
        {esDBGrid, "Export source (DBGrid) is not assigned"},
        {esStringGrid, "Export source (StringGrid) is not assigned"},
    };
    // The source is switched while no list view, grid or string grid has been assigned, so the
    // message has to name the kind that is selected, not merely say that something is missing.
    for (const TCase& c : cases) {
        Dialog.SetExportSource(c.Source);
        // The exception is caught by hand because its text is compared. Reaching ADD_FAILURE means
        // that Execute returned without raising anything.
        try {
            Dialog.Execute();
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // Going back to the data set, which the fixture supplies, lets the source check pass;
    // otherwise its error would hide the one about the empty set of types.
    Dialog.SetExportSource(esDataSet);
    Dialog.SetAllowedExports(0);
    try {
        Dialog.Execute();
        ADD_FAILURE() << "no error for an empty AllowedExports";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Property Allowed cannot be empty");
    }
    // The empty script of the fixture fails the test if a window was run.
}

TEST_F(DialogComponent, ForgetsASourceThatIsDestroyed) {
    TListView view;
    TStringGrid grid;
    Dialog.SetListView(&view);
    Dialog.SetStringGrid(&grid);
    // Destroying the fixture's data set must clear that one reference in the dialog. The view and
    // the grid are still alive, so their references have to stay.
    Data.reset();
    EXPECT_EQ(Dialog.DataSet(), nullptr);
    EXPECT_EQ(Dialog.ListView(), &view);
    EXPECT_EQ(Dialog.StringGrid(), &grid);
    try {
        // With the reference cleared, Execute ends in the ordinary message for a source that is
        // not assigned and does not touch the destroyed data set.
        Dialog.Execute();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Export source (DataSet) is not assigned");
    }
}

TEST_F(DialogComponent, ExecuteRunsTheWindowModallyOnAFreshColumnList) {
    TQuestionScript script;
    std::string offered;
    // The callback plays the person at the modal window: Execute does not return until the
    // callback has closed the form, so capturing the local string by reference is sound.
    script->AnswerModal([&offered](TForm& form) {
        auto& w = static_cast<TLumarDialogF&>(form);
        // The captions are copied into a string here, while the window is open, and compared after
        // Execute has returned.
        offered = Captions(w.lstAvailableFields);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export dialog"));
        w.bCancel->click();
    });
    Dialog.Execute();
    EXPECT_EQ(offered, "Alpha Beta Gamma Delta Memo");
    // Exactly one question proves that the window was run once and that cancelling it raised no
    // further message.
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Kind, qkModal);

    // One exported field narrows what the second window offers. Had the column list of the first
    // run been kept, all five names would appear again.
    Dialog.ExportedFields().Add("Gamma");
    TQuestionScript again;
    again->AnswerModal([&offered](TForm& form) {
        offered = Captions(static_cast<TLumarDialogF&>(form).lstAvailableFields);
        // Setting the modal result closes the window without going through its Cancel button.
        form.SetModalResult(mrCancel);
    });
    Dialog.Execute();
    EXPECT_EQ(offered, "Gamma") << "the column list is refilled by every Execute";
}

TEST_F(DialogComponent, TheHostEditsTheHeaderAndFooterWhenTheWindowOpens) {
    Dialog.Header().Add("Sales");
    Dialog.Footer().Add("End");
    // The handler receives the lines as a list it may change. Add appends, so "Sales" is followed
    // by "of 2024", while Put(0) in the footer handler replaces the line "End".
    Dialog.OnGetHeader = [](TLumarDialogF&, TStringList& colon) { colon.Add("of 2024"); };
    Dialog.OnGetFooter = [](TLumarDialogF&, TStringList& colon) { colon.Put(0, "The end"); };
    TLumarDialogF& w = Open();
    EXPECT_EQ(w.memHeader->toPlainText(), QStringLiteral("Sales\nof 2024"));
    EXPECT_EQ(w.memFooter->toPlainText(), QStringLiteral("The end"));
    // The count is still 1 after the header handler added a line, so the handlers worked on a copy
    // belonging to the window.
    EXPECT_EQ(Dialog.Header().Count(), 1) << "the component keeps its own lines";
}
