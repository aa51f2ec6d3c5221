// The dialog's column list and the pages filled from it: which fields are
// listed, moving them between the lists (buttons, double clicks, drag and
// drop), user formats, and the captions grid with its per-type columns and
// editors.

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/Lumar.h"
#include "engine/LumarConvert.h"
#include "platform/data/ListView.h"
#include "platform/data/StringGrid.h"
#include "platform/rtl/Exceptions.h"
#include "support/DialogFixture.h"
#include "ui/ListItems.h"

using namespace lumar;
using namespace lumar::test;

namespace {

using DialogColumns = TDialogTest;

// Joins the names with single spaces, so an empty list gives an empty string and the order of the
// columns is part of each comparison.
std::string ColumnNames(const TLumarDialogColumns& columns) {
    std::string names;
    for (int i = 0; i < columns.Count(); ++i) names += (i ? " " : "") + columns[i].Name;
    return names;
}

// The images the entries of a list show.
std::vector<int> Images(const QTreeWidget* list) {
    // The tests expect image 0 for an available field, 1 for an exported one and 2 for a user
    // format.
    std::vector<int> images;
    for (int i = 0; i < list->topLevelItemCount(); ++i) images.push_back(ItemImageIndex(list->topLevelItem(i)));
    return images;
}

// Cell takes the column first and the row second, the reverse of the table's own item(row,
// column). Several checks below use both.
std::string GridColumn(const TCaptionsGrid* grid, int col) {
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row) cells << grid->Cell(col, row);
    return Joined(cells);
}

}  // namespace

TEST_F(DialogColumns, ListsTheExportedFieldsInTheirOrderAndNothingElse) {
    Dialog.ExportedFields().Add("Beta");
    Dialog.ExportedFields().Add("Alpha");
    TLumarDialogF& w = Open();
    // The order is that of ExportedFields, not of the data set, where Alpha comes before Beta.
    EXPECT_EQ(ColumnNames(Dialog.Columns()), "Beta Alpha");
    EXPECT_EQ(Captions(w.lstAvailableFields), "Beta Alpha");
    // ExportedFields limits which fields are offered; they still start on the available side, and
    // the user moves them over.
    EXPECT_EQ(Captions(w.lstExportedFields), "");
    EXPECT_EQ(GridColumn(w.sgrCaptions, 0), "Beta Alpha");

    Dialog.ExportedFields().Add("Omega");
    // PrepareExecute fills the columns again and now meets a name the data set lacks. The message
    // has to name that field, so the user can tell which entry is wrong.
    try {
        Dialog.PrepareExecute();
        ADD_FAILURE() << "an unknown field name passes";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Omega"), std::string::npos) << e.Message();
    }
}

TEST_F(DialogColumns, AFieldThatYieldsNoColumnIsSkippedAndTheListGoesOn) {
    // The field is hidden while the data set is closed, and before Open(), so the dialog builds
    // its list from the changed definitions.
    Data->Close();
    Data->FieldDefs()[1].Visible = false;   // Beta
    Data->Open();
    Dialog.SetOnlyVisibleFields(true);
    Open();
    EXPECT_EQ(ColumnNames(Dialog.Columns()), "Alpha Gamma Delta Memo");
    // The name is looked up without regard to case: "memo" finds Memo. An unknown name, as in the
    // last check, gives false and no error.
    EXPECT_TRUE(Dialog.Columns().ColumnIsBlob("memo")) << "listed, and known as a large object";
    EXPECT_FALSE(Dialog.Columns().ColumnIsBlob("Alpha"));
    EXPECT_FALSE(Dialog.Columns().ColumnIsBlob("Nothing"));
}

TEST_F(DialogColumns, ListsWhatAnExportWithTheSameSourceAndSettingsWrites) {
    // Every attribute the dialog shows, for the dialog's and an export's columns alike.
    auto described = [](const auto& columns, auto isBlob) {
        std::string text;
        for (int i = 0; i < columns.Count(); ++i) {
            const auto& c = columns[i];
            // Large objects are left out of the text because the export has no column to compare
            // them with; they are counted separately at the end of the loop.
            if (isBlob(i)) continue;
            text += c.Name + "#" + std::to_string(c.Number) + " '" + c.Caption + "' type " +
                    std::to_string(c.ColType) + " '" + c.Format + "' width " + std::to_string(c.Width) + " align " +
                    std::to_string(c.Align) + "\n";
        }
        return text;
    };
    // One generic lambda sets up the dialog and the exporter alike, so a difference in the result
    // can come only from how each fills its columns.
    auto configure = [](auto& c) {
        c.SetOnlyVisibleFields(true);
        c.SetAutoCalcStrType(true);
        // These entries go by field name. The columns of a string grid are named 0, 1 and 2, so
        // the named entries have an effect in the data set pass alone.
        c.Captions().Add("Gamma=Ratio");
        c.UserFormats().Add("Delta=yyyy");
        c.ColumnsWidth().Add("Alpha=7");
        c.ColumnsAlign().Add("Gamma=Center");
        c.Formats().SetIntegerFormat("#,##0");
    };
    // Beta is hidden between listed fields: the fields after it are still listed.
    Data->Close();
    Data->FieldDefs()[1].Visible = false;
    Data->Open();
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    // The three columns hold whole numbers, a decimal number and a word, so the column types are
    // compared over different kinds of content.
    for (int row = 0; row < 3; ++row) {
        grid.SetCell(0, row, std::to_string(row * 10));
        grid.SetCell(1, row, "2.5");
        grid.SetCell(2, row, "text");
    }
    configure(Dialog);
    Dialog.SetStringGrid(&grid);

    // The exporter is new in each pass while the dialog is used again. Its second PrepareExecute
    // must therefore replace the data set's columns, or the count below would be too high.
    for (TLumarSource kind : {esDataSet, esStringGrid}) {
        SCOPED_TRACE(LumarSourceAsString(kind));
        TLumar exporter;
        configure(exporter);
        exporter.SetExportSource(kind);
        exporter.SetDataSet(Data.get());
        exporter.SetStringGrid(&grid);
        // Fill builds the columns without an Execute, so the lists are compared without an export
        // being run.
        exporter.Columns().Fill();
        Dialog.SetExportSource(kind);
        Dialog.PrepareExecute();

        const auto& listed = Dialog.Columns();
        EXPECT_EQ(described(listed, [&](int i) { return listed[i].IsBlob(); }),
                  described(exporter.Columns(), [](int) { return false; }));
        // The dialog also lists the large object an export leaves out.
        EXPECT_EQ(listed.Count(), exporter.Columns().Count() + (kind == esDataSet ? 1 : 0));
        if (kind == esDataSet) {
            EXPECT_TRUE(listed.ColumnIsBlob("Memo"));
        }
    }
}

TEST_F(DialogColumns, OtherSourcesNameTheirColumnsTheirOwnWay) {
    TListView view;
    view.AddColumn("Id", 40);
    view.AddColumn("Name", 80);
    view.AddItem("1", {"one"});
    Dialog.SetExportSource(esListView);
    Dialog.SetListView(&view);
    Dialog.Captions().Add("Name=Full name");
    // PrepareExecute fills the columns without opening the window, which is enough to see how a
    // source names them.
    Dialog.PrepareExecute();
    EXPECT_EQ(ColumnNames(Dialog.Columns()), "Id Name");
    EXPECT_EQ(Dialog.Columns()[1].Caption, "Full name");
    EXPECT_FALSE(Dialog.Columns().ColumnIsBlob("Id"));

    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    Dialog.SetExportSource(esStringGrid);
    Dialog.SetStringGrid(&grid);
    Dialog.PrepareExecute();
    // A string grid has no field names, so the column's index serves as its name. With no caption
    // set for it, the caption is made from the same index.
    EXPECT_EQ(ColumnNames(Dialog.Columns()), "0 1 2");
    EXPECT_EQ(Dialog.Columns()[2].Caption, "ColNo_2");
}

TEST_F(DialogColumns, ButtonsAndDoubleClicksMoveFieldsKeepingColumnOrder) {
    TLumarDialogF& w = Open();
    Select(w.lstAvailableFields, QStringLiteral("Gamma"));
    // A real click here and a direct call of the handler below; both must move the selected field
    // to the end of the exported list.
    QTest::mouseClick(w.bAddOneExportedField, Qt::LeftButton);
    Select(w.lstAvailableFields, QStringLiteral("Alpha"));
    w.bAddOneExportedFieldClick();
    EXPECT_EQ(Captions(w.lstExportedFields), "Gamma Alpha");
    EXPECT_EQ(Images(w.lstExportedFields), (std::vector<int>{1, 1}));
    EXPECT_EQ(Captions(w.lstAvailableFields), "Beta Delta Memo");

    // ">>" puts the available fields in front of the exported ones.
    w.bAddAllExportedFieldClick();
    EXPECT_EQ(Captions(w.lstExportedFields), "Beta Delta Memo Gamma Alpha");
    EXPECT_EQ(w.lstAvailableFields->topLevelItemCount(), 0);

    // "<" puts a field back between its neighbours, whatever the order.
    w.bDelAllExportedFieldClick();
    // The exported order was Beta Delta Memo Gamma Alpha; the available list comes back in column
    // order all the same.
    EXPECT_EQ(Captions(w.lstAvailableFields), "Alpha Beta Gamma Delta Memo");
    EXPECT_EQ(Images(w.lstAvailableFields), (std::vector<int>{0, 0, 0, 0, 0}));
    // Exported in reverse, so the order of the exported list can't help to find the way back.
    // Gamma and Memo stay behind: Beta then returns in front of Gamma, and Delta between Gamma and
    // Memo.
    for (const char* name : {"Delta", "Beta", "Alpha"}) {
        Select(w.lstAvailableFields, QString::fromLatin1(name));
        w.bAddOneExportedFieldClick();
    }
    Select(w.lstExportedFields, QStringLiteral("Beta"));
    w.bDelOneExportedFieldClick();
    EXPECT_EQ(Captions(w.lstAvailableFields), "Beta Gamma Memo");
    Select(w.lstExportedFields, QStringLiteral("Delta"));
    // The list's signal is emitted directly, which tests the connection to the handler without
    // needing the entry's position on screen.
    emit w.lstExportedFields->itemDoubleClicked(w.lstExportedFields->currentItem(), 0);
    EXPECT_EQ(Captions(w.lstAvailableFields), "Beta Gamma Delta Memo");
    EXPECT_EQ(Captions(w.lstExportedFields), "Alpha");
    Select(w.lstAvailableFields, QStringLiteral("Memo"));
    emit w.lstAvailableFields->itemDoubleClicked(w.lstAvailableFields->currentItem(), 0);
    EXPECT_EQ(Captions(w.lstExportedFields), "Alpha Memo");

    // Nothing selected: nothing moves.
    w.lstExportedFields->clearSelection();
    w.bDelOneExportedFieldClick();
    EXPECT_EQ(w.lstExportedFields->topLevelItemCount(), 2);
}

TEST_F(DialogColumns, DragAndDropMovesAndReordersFields) {
    TLumarDialogF& w = Open();
    // The argument is the list the drag comes from. Both field lists are accepted, as each can
    // receive its own entries as well as the other's.
    EXPECT_TRUE(w.FieldsListDragOver(w.lstAvailableFields));
    EXPECT_FALSE(w.FieldsListDragOver(w.lstUserFormats)) << "only the field lists";

    Select(w.lstAvailableFields, QStringLiteral("Beta"));
    // The drop handlers are called directly with the source list and the drop point, so no real
    // drag has to run.
    w.lstExportedFieldsDragDrop(w.lstAvailableFields, {});
    Select(w.lstAvailableFields, QStringLiteral("Alpha"));
    w.lstExportedFieldsDragDrop(w.lstAvailableFields, {});
    Select(w.lstExportedFields, QStringLiteral("Beta"));
    // Source and target are the same list here, which makes the drop a reordering instead of a
    // move between lists.
    w.lstExportedFieldsDragDrop(w.lstExportedFields, {});
    EXPECT_EQ(Captions(w.lstExportedFields), "Alpha Beta") << "within the list: to its end";

    Select(w.lstExportedFields, QStringLiteral("Beta"));
    // Coming from the other list, Beta goes to its column position in front of Gamma.
    w.lstAvailableFieldsDragDrop(w.lstExportedFields, {});
    EXPECT_EQ(Captions(w.lstAvailableFields), "Beta Gamma Delta Memo");

    // Within the available list: onto an entry above, and onto one below.
    w.bDelAllExportedFieldClick();
    // Drops on the middle of the target's row. The target must be in the list, since the first
    // match is used unchecked.
    auto dropOn = [&w](const char* dragged, const char* target) {
        Select(w.lstAvailableFields, QString::fromLatin1(dragged));
        const auto found = w.lstAvailableFields->findItems(QString::fromLatin1(target), Qt::MatchExactly);
        w.lstAvailableFieldsDragDrop(w.lstAvailableFields, w.lstAvailableFields->visualItemRect(found.first()).center());
    };
    // The dragged entry ends at the index the target had. Delta goes from 3 to Beta's 1, so it
    // lands in front of the target.
    dropOn("Delta", "Beta");
    EXPECT_EQ(Captions(w.lstAvailableFields), "Alpha Delta Beta Gamma Memo");
    EXPECT_EQ(w.lstAvailableFields->currentItem()->text(0), QStringLiteral("Delta"));
    // Downwards the same rule puts the entry behind its target: Gamma goes from 3 to Memo's 4, and
    // Memo moves up by one.
    dropOn("Gamma", "Memo");
    EXPECT_EQ(Captions(w.lstAvailableFields), "Alpha Delta Beta Memo Gamma");
    EXPECT_EQ(w.lstAvailableFields->currentItem()->text(0), QStringLiteral("Gamma"));
    // A reordered entry keeps its column position: back from the exported
    // list it finds its place by it, after Beta.
    dropOn("Delta", "Memo");
    EXPECT_EQ(Captions(w.lstAvailableFields), "Alpha Beta Memo Delta Gamma");
    Select(w.lstAvailableFields, QStringLiteral("Gamma"));
    w.bAddOneExportedFieldClick();
    Select(w.lstExportedFields, QStringLiteral("Gamma"));
    // Gamma is column 2. It goes in front of Memo, column 4, the first entry with a higher
    // position, although Delta, column 3, now stands further down.
    w.bDelOneExportedFieldClick();
    EXPECT_EQ(Captions(w.lstAvailableFields), "Alpha Beta Gamma Memo Delta");
}

TEST_F(DialogColumns, UserFormatsHoldOneEntryPerField) {
    Dialog.UserFormats().Add("Alpha=#,###,##0");   // the common integer picture: not listed
    Dialog.UserFormats().Add("Gamma=0.0");
    TLumarDialogF& w = Open();
    // Checked before the entry is read by index. Alpha's picture was left out, so Gamma is the
    // first and only entry.
    ASSERT_EQ(w.lstUserFormats->topLevelItemCount(), 1);
    EXPECT_EQ(w.lstUserFormats->topLevelItem(0)->text(0), QStringLiteral("Gamma"));
    EXPECT_EQ(w.lstUserFormats->topLevelItem(0)->text(2), QStringLiteral("0.0"));
    EXPECT_EQ(ItemImageIndex(w.lstUserFormats->topLevelItem(0)), 2);
    // The fields that take a picture, the Memo and Beta not among them.
    QStringList fields;
    // Collects the names from the box itself; they come in column order.
    for (int i = 0; i < w.cbxFormatFields->count(); ++i) fields << w.cbxFormatFields->itemText(i);
    EXPECT_EQ(Joined(fields), "Alpha Gamma Delta");

    struct TCase {
        const char* Field;
        const char* Suggestions;
    };
    // The suggestions are joined with '|' because the pictures contain commas and spaces
    // themselves.
    const TCase cases[] = {
        {"Alpha", "#,###,##0|0"},
        {"Gamma", "#,###,##0.00|#,###,##0.000|#,###,##0.0000|0.00"},
        {"Delta", "m/d/yyyy|dddd, mmmm d, yyyy"},
    };
    for (const TCase& c : cases) {
        // Changing the field refills the picture box and selects its first suggestion, so nothing
        // is left over from the field before.
        w.cbxFormatFields->setCurrentText(QString::fromLatin1(c.Field));
        QStringList suggested;
        for (int i = 0; i < w.cbxUserFormats->count(); ++i) suggested << w.cbxUserFormats->itemText(i);
        EXPECT_EQ(suggested.join(u'|').toStdString(), c.Suggestions) << c.Field;
        EXPECT_EQ(w.cbxUserFormats->currentIndex(), 0);
    }

    // Gamma already has an entry, so its picture is replaced where it stands, at index 0. Alpha
    // has none in the list and is added behind it, becoming the current entry.
    w.cbxFormatFields->setCurrentText(QStringLiteral("Gamma"));
    w.cbxUserFormats->setCurrentText(QStringLiteral("0.000"));
    w.bAddUserFormatClick();
    w.cbxFormatFields->setCurrentText(QStringLiteral("Alpha"));
    w.cbxUserFormats->setCurrentText(QStringLiteral("0"));
    w.bAddUserFormatClick();
    w.cbxUserFormats->setCurrentText(QString());
    w.bAddUserFormatClick();   // an empty picture adds nothing
    ASSERT_EQ(w.lstUserFormats->topLevelItemCount(), 2) << "Gamma's entry was replaced";
    EXPECT_EQ(w.lstUserFormats->topLevelItem(0)->text(2), QStringLiteral("0.000"));
    EXPECT_EQ(w.lstUserFormats->currentItem()->text(0), QStringLiteral("Alpha"));

    // Edit asks for the new value; an unchanged answer changes nothing.
    {
        TQuestionScript script;
        // The answers are queued before the clicks, because each click asks its question and waits
        // for the reply. The first turns Alpha's "0" into "00", the second repeats "00".
        script->AnswerInput(QStringLiteral("00")).AnswerInput(QStringLiteral("00"));
        w.bEditUserFormatClick();
        w.bEditUserFormatClick();
        EXPECT_EQ(w.lstUserFormats->currentItem()->text(2), QStringLiteral("00"));
        EXPECT_EQ(script->Asked()[0].Caption, QStringLiteral("New format value"));
        EXPECT_EQ(script->Asked()[0].Text, QStringLiteral("Enter Value:"));
    }

    // Delete selects the first of the rest; Clear needs a selected entry.
    w.bDeleteUserFormatClick();
    ASSERT_EQ(w.lstUserFormats->topLevelItemCount(), 1);
    // value(0) gives a null pointer when nothing is selected, so the check then fails without
    // reading past the end of the list.
    EXPECT_EQ(w.lstUserFormats->selectedItems().value(0), w.lstUserFormats->topLevelItem(0));
    w.lstUserFormats->clearSelection();
    w.bClearUserFormatsClick();
    EXPECT_EQ(w.lstUserFormats->topLevelItemCount(), 1) << "nothing selected: nothing cleared";
    // The buttons depend on whether the list has entries, not on a selection: they stay enabled
    // here and go off below once the list is empty.
    EXPECT_TRUE(w.bEditUserFormat->isEnabled());
    w.lstUserFormats->topLevelItem(0)->setSelected(true);
    w.bClearUserFormatsClick();
    EXPECT_EQ(w.lstUserFormats->topLevelItemCount(), 0);
    EXPECT_FALSE(w.bEditUserFormat->isEnabled());
    EXPECT_FALSE(w.bDeleteUserFormat->isEnabled());
    EXPECT_FALSE(w.bClearUserFormats->isEnabled());
}

TEST_F(DialogColumns, TheCaptionsGridFollowsTheTypeAndReloadsWidthsAndAlignments) {
    Dialog.ColumnsWidth().Add("Beta=25");
    Dialog.ColumnsAlign().Add("Beta=Center");
    TLumarDialogF& w = Open();
    const TCaptionsGrid* g = w.sgrCaptions;
    // Looks the tab up by its page each time, so the check does not depend on the order of the
    // tabs.
    auto tab = [&w] { return w.Pages->tabText(w.Pages->indexOf(w.tshCaptions)); };
    auto titles = [g] {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c) t << g->horizontalHeaderItem(c)->text();
        return t.join(u'|').toStdString();
    };
    // MS Excel: the width in column 2.
    EXPECT_EQ(titles(), "Field name|Caption|Width");
    // The doubled ampersand is Qt's way to show a single one; one alone would mark a shortcut key.
    EXPECT_EQ(tab(), QStringLiteral("Caption && Width"));
    EXPECT_EQ(g->columnWidth(0), 181);
    // Row 1 is Beta, the field given a width and an alignment above.
    EXPECT_EQ(g->Cell(2, 1), QStringLiteral("25"));
    // Both cells are changed in the grid alone. The switches of type below show that a typed
    // caption survives and a typed width does not.
    w.sgrCaptions->SetCell(2, 1, QStringLiteral("99"));
    w.sgrCaptions->SetCell(1, 1, QStringLiteral("Name"));

    // Column 2 now holds alignments where it held widths, so its cells have to be filled again
    // from the column list.
    w.SetExportType(aeHTML);
    EXPECT_EQ(titles(), "Field name|Caption|Align");
    EXPECT_EQ(tab(), QStringLiteral("Caption && Align"));
    // Beta's Center comes from ColumnsAlign. The others have no entry and show their defaults:
    // right for Alpha and Gamma, left for Delta and Memo.
    EXPECT_EQ(GridColumn(g, 2), "Right Center Right Left Left");

    w.SetExportType(aeXLS);
    EXPECT_EQ(g->Cell(2, 1), QStringLiteral("25")) << "from the column list, not what was typed";
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("Name")) << "captions stay";

    // With both settings shown, the alignment takes column 2 and the width moves to column 3. Code
    // that reads widths must therefore know the type.
    w.SetExportType(aeWord);
    EXPECT_EQ(titles(), "Field name|Caption|Align|Width");
    EXPECT_EQ(tab(), QStringLiteral("Caption && Width && Align"));
    EXPECT_EQ(g->columnWidth(3), 60);
    EXPECT_EQ(g->Cell(3, 1), QStringLiteral("25"));

    w.SetExportType(aeDBF);
    // This type has neither setting, so just the field name and the caption are left.
    EXPECT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->columnWidth(1), 220);
    EXPECT_EQ(tab(), QStringLiteral("Caption"));

    // The field name column is fixed; "Allow captions" switches the grid.
    EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(0, 1)->flags() & Qt::ItemIsEditable);
    // The box starts out checked, so one click clears it, and that must reach both the dialog's
    // state and the grid.
    QTest::mouseClick(w.chAllowCaptions, Qt::LeftButton);
    EXPECT_FALSE(w.State().AllowCaptions);
    EXPECT_FALSE(g->isEnabled());
}

TEST_F(DialogColumns, AlignmentAndWidthCellsAreEditedWithTheirOwnEditors) {
    TLumarDialogF& w = Open();
    // A type with both extra columns, so the alignment editor in column 2 and the width editor in
    // column 3 can be tested on one grid.
    w.SetExportType(aeRTF);
    w.Pages->setCurrentWidget(w.tshCaptions);
    TCaptionsGrid* g = w.sgrCaptions;

    // Row 1, column 2 is the cell that Cell(2, 1) reads below.
    g->setCurrentCell(1, 2);
    g->editItem(g->item(1, 2));
    // The editor is a child of the grid while a cell is being edited and is found by its object
    // name. The test stops if there is none, since the pointer is used right after.
    auto* align = g->findChild<QComboBox*>(QStringLiteral("cbxColumnAlign"));
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->currentText(), QStringLiteral("Left"));
    EXPECT_EQ(align->count(), 3);
    // The third of the three choices, Right.
    align->setCurrentIndex(2);
    g->setCurrentCell(1, 1);   // leaving the editor writes its text
    EXPECT_EQ(g->Cell(2, 1), QStringLiteral("Right"));

    g->setCurrentCell(1, 3);
    g->editItem(g->item(1, 3));
    auto* width = g->findChild<QSpinBox*>(QStringLiteral("edColumnWidth"));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->maximum(), 1000);
    width->setValue(42);
    // As with the alignment, moving to another cell closes the spin box and writes its number back
    // as text.
    g->setCurrentCell(1, 1);
    EXPECT_EQ(g->Cell(3, 1), QStringLiteral("42"));

    // A width cell that holds no number is not opened as one; it keeps
    // its text and the user is told why.
    g->SetCell(3, 2, QStringLiteral("wide"));
    TQuestionScript script;
    // Queued before the edit starts, because the message is shown from within editItem and has to
    // be answered there.
    script->AnswerMessage(mrOk);
    g->editItem(g->item(2, 3));
    // Exactly one message is expected, and the test stops on any other count before the entry is
    // read.
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Text, QStringLiteral("'wide' is not a valid integer value"));
    EXPECT_EQ(g->Cell(3, 2), QStringLiteral("wide"));
}
