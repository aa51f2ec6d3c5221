// The export dialog's Excel page: the three format lists beside the
// cell-format editor, strip styles and style files, the field entries
// following the exported fields, and what Start copies into the workbook
// export.

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../unit/TempDir.h"
#include "dialog/LumarDialogProgress.h"
#include "platform/rtl/IniFiles.h"
#include "support/DialogFixture.h"
#include "ui/ListItems.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Fixture for the Excel page. OpenExcel selects the type before it brings the page to the front,
// because the page is shown only for that type. The other helpers read the formats and images that
// hang on the list items, and Dir gives each test its own place for style files and workbooks.
class DialogXLSPage : public TDialogTest {
protected:
    TLumarDialogF& OpenExcel() {
        TLumarDialogF& w = Open();
        w.SetExportType(aeXLS);
        w.Pages->setCurrentWidget(w.tshXLS);
        return w;
    }
    static void ShowStyles(TLumarDialogF& w) { w.pcXLSFormats->setCurrentWidget(w.tshXLSStyles); }
    // Tests give items distinct font sizes as marks and read them back here to see where a format
    // went. The item must exist and carry a format; neither is checked.
    static int Size(const QTreeWidgetItem* item) { return ItemFormat(item)->Font().Size(); }
    // The indexes are joined without a separator, one character per item, so "11000" reads as five
    // items. This works only while each index is a single digit.
    static std::string Images(const QTreeWidget* list) {
        std::string images;
        for (int i = 0; i < list->topLevelItemCount(); ++i) images += std::to_string(ItemImageIndex(list->topLevelItem(i)));
        return images;
    }
    TTempDir Dir;
};

TEST_F(DialogXLSPage, TheListsHoldTheFieldsTheFourSheetPartsAndNoStyles) {
    TLumarDialogF& w = OpenExcel();
    EXPECT_EQ(Captions(w.lstXLSFields), "Alpha Beta Gamma Delta Memo");
    EXPECT_EQ(Captions(w.lstXLSOptions), "HEADER CAPTION AGGREGATE FOOTER");
    EXPECT_EQ(w.lstXLSStyles->topLevelItemCount(), 0);
    EXPECT_TRUE(TxlsFontStyles(ItemFormat(w.lstXLSOptions->topLevelItem(1))->Font().Style()).Contains(xfsBold))
        << "the caption format starts bold";
    // Opening the page must leave the editor attached to an item, so that its controls have a
    // format to show before the user selects anything.
    EXPECT_EQ(w.XLSEditor->CurrentItem(), w.lstXLSFields->topLevelItem(0)) << "the first field is shown";
}

TEST_F(DialogXLSPage, TheAggregateTabIsShownOnlyWithTheFieldsList) {
    TLumarDialogF& w = OpenExcel();
    QTabWidget* tabs = w.XLSEditor->pcXLSDataFormat;
    // Hiding a tab does not remove it from a QTabWidget, so the index taken here stays valid
    // through all the switches below.
    const int aggregate = tabs->indexOf(w.XLSEditor->tshXLSAggregate);
    EXPECT_TRUE(tabs->isTabVisible(aggregate));
    w.pcXLSFormats->setCurrentWidget(w.tshXLSOptions);
    EXPECT_FALSE(tabs->isTabVisible(aggregate));
    ShowStyles(w);
    EXPECT_FALSE(tabs->isTabVisible(aggregate));
    w.pcXLSFormats->setCurrentWidget(w.tshXLSFields);
    EXPECT_TRUE(tabs->isTabVisible(aggregate));
}

TEST_F(DialogXLSPage, TheFieldEntriesFollowTheExportedFields) {
    TLumarDialogF& w = OpenExcel();
    EXPECT_EQ(Images(w.lstXLSFields), "11111") << "without a choice every field is exported";
    // Size 17 marks Gamma's format while it is third in the list. After the choice Gamma is first,
    // and the mark shows whether its format came along or stayed at the old position.
    ItemFormat(w.lstXLSFields->topLevelItem(2))->Font().SetSize(17);   // Gamma
    Select(w.lstAvailableFields, QStringLiteral("Gamma"));
    w.bAddOneExportedFieldClick();
    Select(w.lstAvailableFields, QStringLiteral("Alpha"));
    w.bAddOneExportedFieldClick();
    // Chosen fields come first in the order they were chosen, Gamma before Alpha; the others
    // follow in their original order.
    EXPECT_EQ(Captions(w.lstXLSFields), "Gamma Alpha Beta Delta Memo");
    // Image 1 marks an exported field and 0 one that is left out. Before any choice was made all
    // five showed 1, because an empty choice means every field.
    EXPECT_EQ(Images(w.lstXLSFields), "11000");
    EXPECT_EQ(Size(w.lstXLSFields->topLevelItem(0)), 17) << "the format moves with its field";
}

TEST_F(DialogXLSPage, StylesAreNumberedAsTheyAreAddedAndDeleted) {
    TLumarDialogF& w = OpenExcel();
    ShowStyles(w);
    EXPECT_FALSE(w.tbtSaveXLSStyle->isEnabled());
    for (int i = 0; i < 3; ++i) w.tbtAddXLSStyle->click();
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_1 ITEM_2 ITEM_3");
    // Sizes 11, 12 and 13 identify the styles, since captions are only positions. Deleting the
    // middle one leaves 11 and 13, and the former ITEM_3 becomes ITEM_2.
    for (int i = 0; i < 3; ++i) ItemFormat(w.lstXLSStyles->topLevelItem(i))->Font().SetSize(11 + i);
    SelectListItem(w.lstXLSStyles->topLevelItem(1));
    w.tbtDelXLSStyle->click();
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_1 ITEM_2");
    EXPECT_TRUE(w.lstXLSStyles->topLevelItem(1)->isSelected()) << "the former third";
    EXPECT_EQ(Size(w.lstXLSStyles->topLevelItem(1)), 13);

    // Moving up exchanges the two formats, from 11, 13 to 13, 11, and the selection follows the
    // moved style. At the top only the way down stays open.
    w.tbtUpXLSStyle->click();
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_1 ITEM_2") << "captions keep their order";
    EXPECT_EQ(Size(w.lstXLSStyles->topLevelItem(0)), 13) << "formats change places";
    EXPECT_EQ(Size(w.lstXLSStyles->topLevelItem(1)), 11);
    EXPECT_TRUE(w.lstXLSStyles->topLevelItem(0)->isSelected());
    EXPECT_FALSE(w.tbtUpXLSStyle->isEnabled());
    EXPECT_TRUE(w.tbtDownXLSStyle->isEnabled());

    // No item is selected between the two clicks: each deletion must select a remaining style
    // itself, or the second click would have nothing to delete.
    w.tbtDelXLSStyle->click();
    w.tbtDelXLSStyle->click();
    EXPECT_EQ(w.lstXLSStyles->topLevelItemCount(), 0);
    for (QToolButton* b : {w.tbtDelXLSStyle, w.tbtUpXLSStyle, w.tbtDownXLSStyle, w.tbtSaveXLSStyle})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w.tbtAddXLSStyle->isEnabled());
    // The editor must let go of the last style, as its item no longer exists.
    EXPECT_EQ(w.XLSEditor->CurrentItem(), nullptr);
}

TEST_F(DialogXLSPage, AStyleFileRoundTripsAndOtherSectionsAreIgnored) {
    TLumarDialogF& w = OpenExcel();
    ShowStyles(w);
    for (int i = 0; i < 3; ++i) {
        w.tbtAddXLSStyle->click();
        ItemFormat(w.lstXLSStyles->topLevelItem(i))->Font().SetSize(20 + i);
    }
    ItemFormat(w.lstXLSStyles->topLevelItem(2))->Fill().SetBackground(clrRed);
    const std::string file = Dir.File("styles.xst");
    {
        // The script lives only for this save; the load further down gets a script and an answer
        // of its own.
        TQuestionScript script;
        script->AnswerFile(QString::fromStdString(file));
        w.tbtSaveXLSStyle->click();
    }
    {
        TIniFile ini(file);
        TStringList sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections.Text(), "XLS_STYLE_0\r\nXLS_STYLE_1\r\nXLS_STYLE_2\r\n");
        // A foreign section with a key that styles also use. If sections were not told apart by
        // name, it would appear as a fourth style or change a size to 99.
        ini.WriteString("OTHER", "FontSize", "99");
    }
    // One style is removed first, so the list differs from the file and the load has to bring back
    // all three.
    w.tbtDelXLSStyle->click();
    {
        TQuestionScript script;
        script->AnswerFile(QString::fromStdString(file));
        w.tbtLoadXLSStyle->click();
    }
    // Loaded captions take the numbers of their sections, starting at 0, while added styles start
    // at 1. The deletion at the end numbers the list anew from 1.
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_0 ITEM_1 ITEM_2") << "the loaded styles replace the list";
    EXPECT_TRUE(w.lstXLSStyles->topLevelItem(0)->isSelected());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Size(w.lstXLSStyles->topLevelItem(i)), 20 + i);
    EXPECT_EQ(ItemFormat(w.lstXLSStyles->topLevelItem(2))->Fill().Background(), clrRed);
    w.tbtDelXLSStyle->click();
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_1 ITEM_2");
}

TEST_F(DialogXLSPage, ABadColourInAStyleFileIsReportedAndKeepsTheStylesBeforeIt) {
    TLumarDialogF& w = OpenExcel();
    const std::string file = Dir.File("bad.xst");
    {
        TIniFile ini(file);
        ini.WriteInteger("XLS_STYLE_0", "FontSize", 14);
        ini.WriteString("XLS_STYLE_1", "FontColor", "no colour");
    }
    // The load is called directly, not through its button, so the exception reaches the test
    // without passing through Qt's signal handling.
    EXPECT_THROW(w.XLSLoadStyle(file), EConvertError);
    // The style with the bad colour is listed too: its item is already there when the colour fails
    // to convert, and nothing is rolled back.
    EXPECT_EQ(Captions(w.lstXLSStyles), "ITEM_0 ITEM_1");
    EXPECT_EQ(Size(w.lstXLSStyles->topLevelItem(0)), 14);
}

TEST_F(DialogXLSPage, StartCopiesTheFormatsAndTwoStartsGiveTheSameFieldFormats) {
    TLumarDialogF& w = OpenExcel();
    w.SetFileName(Dir.File("out.xls"));
    w.SetShowFile(false);
    Select(w.lstAvailableFields, QStringLiteral("Beta"));
    w.bAddOneExportedFieldClick();
    ItemFormat(w.lstXLSFields->topLevelItem(0))->Font().SetSize(15);   // Beta, now first
    // ItemFormat gives the general format, while the aggregate belongs to field formats only. The
    // cast succeeds for items of the fields list and would give null for one of the other two
    // lists.
    dynamic_cast<TxlsFieldFormat*>(ItemFormat(w.lstXLSFields->topLevelItem(0)))->SetAggregate(aggSum);
    ItemFormat(w.lstXLSOptions->topLevelItem(0))->Font().SetSize(18);  // HEADER
    ShowStyles(w);
    for (int i = 0; i < 3; ++i) {
        w.tbtAddXLSStyle->click();
        ItemFormat(w.lstXLSStyles->topLevelItem(i))->Font().SetSize(30 + i);
    }
    // Closes the progress window in place of the user at the end of both starts. The click is
    // queued with a zero timer, so it runs from the event loop after this handler has returned,
    // and it is dropped if the progress window is gone by then.
    Dialog.OnEndExport = [&w](TLumar&) {
        auto* progress = w.findChild<TLumarDialogProgressF*>();
        QTimer::singleShot(0, progress, [progress] { progress->bButton->click(); });
    };
    w.bStartClick();
    TLumarXLS& x = w.XLSExp;
    // Only Beta was chosen, so one field format is expected, not one for each of the five fields.
    // The assertion stops the test before the indexed reads if the list is empty.
    ASSERT_EQ(x.FieldFormats().Count(), 1);
    EXPECT_EQ(x.FieldFormats()[0].FieldName(), "Beta");
    EXPECT_EQ(x.FieldFormats()[0].Font().Size(), 15);
    EXPECT_EQ(x.FieldFormats()[0].Aggregate(), aggSum);
    EXPECT_EQ(x.Options().HeaderFormat().Font().Size(), 18);
    EXPECT_EQ(x.ColStyles().Count() + x.RowStyles().Count(), 0) << "strip style None exports no styles";

    // The same styles are now exported as column strips. They were in the list during the first
    // start as well, so the strip style alone decides whether and where they are copied.
    w.rgXLSStripStyle->SetItemIndex(ssCol);
    w.bStartClick();
    ASSERT_EQ(x.FieldFormats().Count(), 1) << "the field formats do not accumulate";
    EXPECT_EQ(x.FieldFormats()[0].Font().Size(), 15);
    ASSERT_EQ(x.ColStyles().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(x.ColStyles()[i].Font().Size(), 30 + i);
    EXPECT_EQ(x.RowStyles().Count(), 0);
}

}  // namespace
