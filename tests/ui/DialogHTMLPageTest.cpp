// The HTML and RTF pages of the export dialog: templates fill the ten
// colours, a click on the preview picks one and makes the template Custom,
// template files hold what the preview shows, and the RTF font pickers.

#include <QTest>

#include <gtest/gtest.h>

#include "../unit/TempDir.h"
#include "formats/html/LumarHTML.h"
#include "support/DialogFixture.h"
#include "ui/QtGraphics.h"

using namespace lumar;
using namespace lumar::test;

namespace {

using DialogHTMLPage = TDialogTest;

// The preview shows its colours through widget palettes: panels carry theirs in the Window role
// and labels in WindowText. Both helpers convert to TColor so that results compare directly with
// the dialog's state.
TColor BackgroundOf(const QWidget* w) { return FromQColor(w->palette().color(QPalette::Window)); }
TColor TextOf(const QWidget* w) { return FromQColor(w->palette().color(QPalette::WindowText)); }

}  // namespace

TEST_F(DialogHTMLPage, ATemplateFillsTheTenColoursAndTheirPreview) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    // Classic is the template of a newly opened window, and its background must be found both in
    // the state and on the preview panel.
    EXPECT_EQ(w.cbxHTMLTemplate->currentText(), QStringLiteral("Classic"));
    EXPECT_EQ(w.State().HTMLBackgroundColor, 0x993333);
    EXPECT_EQ(BackgroundOf(w.paHTMLBackground), 0x993333);

    // The template constants double as rows of the combo box, and changing the row runs the same
    // rule as a choice made by hand.
    w.cbxHTMLTemplate->setCurrentIndex(htGray);
    EXPECT_EQ(w.HTMLExp.HTMLTemplate(), htGray);
    const RHTMLTemplate& g = RhtGray;
    const TLumarDialogState& s = w.State();
    // State and template use different names for some colours: even rows take the template's table
    // background and data text takes its table font colour.
    const std::pair<TColor, TColor> colours[] = {
        {s.HTMLBackgroundColor, g.BackgroundColor}, {s.HTMLFontColor, g.FontColor},
        {s.HTMLHeadBackgroundColor, g.HeadersRowBgColor}, {s.HTMLHeadFontColor, g.HeadersRowFontColor},
        {s.HTMLOddRowBackgroundColor, g.OddRowBgColor}, {s.HTMLEvenRowBackgroundColor, g.TableBgColor},
        {s.HTMLDataFontColor, g.TableFontColor}, {s.HTMLLinkColor, g.LinkColor},
        {s.HTMLVLinkColor, g.VLinkColor}, {s.HTMLALinkColor, g.ALinkColor},
    };
    for (size_t i = 0; i < std::size(colours); ++i) EXPECT_EQ(colours[i].first, colours[i].second) << "colour " << i;
    // One widget is sampled from most groups, at differing indexes, to show that a colour reaches
    // the cells beyond the first one.
    EXPECT_EQ(BackgroundOf(w.paHTMLColumnHead[2]), g.HeadersRowBgColor);
    EXPECT_EQ(TextOf(w.laHTMLHead[0]), g.HeadersRowFontColor);
    EXPECT_EQ(BackgroundOf(w.paHTMLOddRowCol[5]), g.OddRowBgColor);
    EXPECT_EQ(BackgroundOf(w.paHTMLEvenRowCol[0]), g.TableBgColor);
    EXPECT_EQ(TextOf(w.laHTMLData[11]), g.TableFontColor);
    EXPECT_EQ(TextOf(w.laHTMLVLink), g.VLinkColor);

    // Custom has no colours of its own to copy. It is passed on to the export component, and the
    // grey values stay in the state.
    w.cbxHTMLTemplate->setCurrentIndex(htCustom);
    EXPECT_EQ(w.HTMLExp.HTMLTemplate(), htCustom);
    EXPECT_EQ(w.State().HTMLBackgroundColor, g.BackgroundColor) << "Custom keeps the colours";
}

TEST_F(DialogHTMLPage, AClickOnThePreviewPicksAColourAndMakesTheTemplateCustom) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    // The page is brought to the front first, so that the mouse clicks land on widgets that are
    // showing.
    w.Pages->setCurrentWidget(w.tshHTML);
    // Target is clicked and Shown reads the result. Apart from the link label, Shown looks at
    // another widget of the same group, for example clicking odd-row column 3 and reading column
    // 0, so a repaint of the clicked widget alone would fail.
    struct TCase {
        QWidget* Target;
        TColor Picked;
        std::function<TColor()> Shown;
        THTMLColor Which;
    };
    const TCase cases[] = {
        {w.laHTMLLink, 0x123456, [&w] { return TextOf(w.laHTMLLink); }, hcLink},
        {w.paHTMLOddRowCol[3], 0x00FF00, [&w] { return BackgroundOf(w.paHTMLOddRowCol[0]); }, hcOddRowBackground},
        {w.laHTMLData[4], 0x0000FF, [&w] { return TextOf(w.laHTMLData[7]); }, hcDataFont},
        {w.laHTMLHead[1], 0x654321, [&w] { return TextOf(w.laHTMLHead[2]); }, hcHeadFont},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target->objectName().toStdString());
        // Returning to Classic in each pass removes the previous pick and makes the later check
        // for Custom depend on this click.
        w.cbxHTMLTemplate->setCurrentIndex(htClassic);
        const TColor before = w.State().HTMLColor(c.Which);
        // A script made inside the loop starts with an empty list of questions, which is why
        // exactly one is expected below.
        TQuestionScript script;
        script->AnswerColor(c.Picked);
        QTest::mouseClick(c.Target, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(w.State().HTMLColor(c.Which), c.Picked);
        EXPECT_EQ(c.Shown(), c.Picked);
        EXPECT_EQ(w.cbxHTMLTemplate->currentIndex(), htCustom);
        // The combo box shows Custom while the export component still has Classic: the click moved
        // the row without running the rule that a choice by hand runs. Compare the previous test,
        // where choosing Custom does reach the component.
        EXPECT_EQ(w.HTMLExp.HTMLTemplate(), htClassic) << "the template rule did not run";
        ASSERT_EQ(script->Asked().size(), 1u);
        EXPECT_EQ(script->Asked()[0].Kind, qkColor);
        (void)before;
    }
    // A cancelled picker changes nothing.
    TQuestionScript script;
    // An empty answer stands for closing the colour picker without a choice.
    script->AnswerColor(std::nullopt);
    w.cbxHTMLTemplate->setCurrentIndex(htClassic);
    QTest::mouseClick(w.paHTMLBackground, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(w.State().HTMLBackgroundColor, 0x993333);
    EXPECT_EQ(w.cbxHTMLTemplate->currentIndex(), htClassic);
}

TEST_F(DialogHTMLPage, ATemplateFileHoldsTheColoursThePreviewShows) {
    TTempDir dir;
    const QString file = QString::fromStdString(dir.File("mine.htf"));
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    // The colour is put into the window's state and not into the export component, so a save that
    // took its values from the component would write the old link colour.
    w.SetHTMLColor(hcLink, 0x0A0B0C);
    {
        // The block ends this script before the load below sets up its own.
        TQuestionScript script;
        script->AnswerFile(file);
        w.bHTMLSaveTemplateClick();
        EXPECT_EQ(script->Asked()[0].Caption, QStringLiteral("Save as HTML template"));
    }
    // A separate component reads the file back, so the check rests on what was written and not on
    // anything the window still remembers.
    TLumarHTML reader;
    reader.LoadTemplateFromFile(file.toStdString());
    EXPECT_EQ(reader.HTMLOptions().LinkColor(), 0x0A0B0C) << "the picked colour, not the export's old one";
    EXPECT_EQ(reader.HTMLOptions().BackgroundColor(), 0x993333);

    // Loading fills the colours and makes the template Custom.
    w.cbxHTMLTemplate->setCurrentIndex(htGray);
    {
        TQuestionScript script;
        script->AnswerFile(file);
        w.bHTMLLoadTemplateClick();
    }
    // The switch to the grey template replaced both colours, so finding the old values again shows
    // that they came from the file.
    EXPECT_EQ(w.State().HTMLLinkColor, 0x0A0B0C);
    EXPECT_EQ(w.State().HTMLBackgroundColor, 0x993333);
    EXPECT_EQ(w.cbxHTMLTemplate->currentIndex(), htCustom);

    // A file that cannot be written is reported; the window stays.
    TQuestionScript script;
    // Answers are used in the order they are queued: the path goes to the file question and the OK
    // to the error message that follows it.
    script->AnswerFile(QString::fromStdString(dir.File("no/such/folder/x.htf"))).AnswerMessage(mrOk);
    QTest::mouseClick(w.bHTMLSaveTemplate, Qt::LeftButton);
    ASSERT_EQ(script->Asked().size(), 2u);
    EXPECT_EQ(script->Asked()[1].Icon, miError);
    // The failure is handled inside the click and must not close the dialog.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DialogHTMLPage, TheRTFFontButtonsPickIntoTheExportsFonts) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeRTF);
    TFont courier;
    courier.SetName("Courier New");
    courier.SetSize(12);
    TQuestionScript script;
    // The first click gets the font and the second gets a cancelled picker, so the order of the
    // two buttons below matters.
    script->AnswerFont(courier).AnswerFont(std::nullopt);
    QTest::mouseClick(w.bRTFHeaderFont, Qt::LeftButton);
    EXPECT_EQ(w.RTFExp.Options().HeaderFont().Name(), "Courier New");
    EXPECT_EQ(w.RTFExp.Options().HeaderFont().Size(), 12);
    QTest::mouseClick(w.bRTFDefaultFont, Qt::LeftButton);
    // A cancelled picker must leave the font as it was and must not pass on the font picked for
    // the header.
    EXPECT_EQ(w.RTFExp.Options().DefaultFont().Name(), "Arial") << "cancelled";
    // The orientation constant serves as the index of the item in the group, and the click has to
    // arrive in the window's state.
    QTest::mouseClick(w.rgRTFPageOrientation->Item(poLandscape), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(w.State().RTFPageOrientation, poLandscape);
}
