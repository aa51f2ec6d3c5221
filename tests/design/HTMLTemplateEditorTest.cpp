// The HTML template editor window, driven offscreen, and the property
// editor that moves the colours between it and a TLumarHTML.

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "../unit/TempDir.h"
#include "DesignFixture.h"
#include "design/LumarDsgn.h"
#include "design/LumarHTMLTemplateEditor.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/IniFiles.h"
#include "ui/QtGraphics.h"
#include "ui/QtText.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// These two read the palette, that is, what the sample shows, while the window's getters give the
// stored colours. Tests compare both, since one could change without the other.
TColor BackgroundOf(const QWidget* w) { return FromQColor(w->palette().color(QPalette::Window)); }
TColor TextOf(const QWidget* w) { return FromQColor(w->palette().color(QPalette::WindowText)); }

class HTMLTemplateEditor : public TDesignTest {
protected:
    // Builds a new window for each call and destroys the one before, so references from an earlier
    // Open end there.
    TLumarHTMLTemplateEditorF& Open(THTMLTemplate t) {
        Form = std::make_unique<TLumarHTMLTemplateEditorF>();
        Form->SetTemplate(t);
        Form->show();
        return *Form;
    }
    std::unique_ptr<TLumarHTMLTemplateEditorF> Form;
    TTempDir Dir;
};

// The ten colours as the form stores them, in template-record order.
std::vector<TColor> Colors(const TLumarHTMLTemplateEditorF& f) {
    // The order must match the overload for RHTMLTemplate below, because the two vectors are
    // compared element by element. A colour added to one has to be added to the other at the same
    // place.
    return {f.BackGroundColor(), f.LinkColor(), f.VLinkColor(), f.ALinkColor(), f.DefaultTextColor(),
            f.HeadersRowFontColor(), f.HeadersRowBgColor(), f.TableBgColor(), f.OddRowBgColor(), f.TableFontColor()};
}
std::vector<TColor> Colors(const RHTMLTemplate& r) {
    return {r.BackgroundColor, r.LinkColor, r.VLinkColor, r.ALinkColor, r.FontColor,
            r.HeadersRowFontColor, r.HeadersRowBgColor, r.TableBgColor, r.OddRowBgColor, r.TableFontColor};
}

}  // namespace

TEST_F(HTMLTemplateEditor, BlackAndWhiteShowsOnTheSample) {
    TLumarHTMLTemplateEditorF& w = Open(htBW);
    EXPECT_EQ(w.size(), QSize(448, 253));
    EXPECT_EQ(w.cbxTemplate->currentText(), QStringLiteral("Black&White"));
    EXPECT_EQ(w.cbxTemplate->count(), 10);
    EXPECT_EQ(w.cbxTemplate->itemText(9), QStringLiteral("Simple"));
    for (QFrame* p : w.ColHead) EXPECT_EQ(BackgroundOf(p), 0x000000);
    for (QLabel* l : w.Head) EXPECT_EQ(TextOf(l), 0xFFFFFF);
    EXPECT_EQ(BackgroundOf(w.BackPanel), 0xFFFFFF);
    for (QFrame* p : w.Row) EXPECT_EQ(BackgroundOf(p), 0xFFFFFF);
    for (QFrame* p : w.OddRow) EXPECT_EQ(BackgroundOf(p), 0xF3F3F3);
    // The leading space is part of the cell's text.
    EXPECT_EQ(w.Data[4]->text(), QStringLiteral(" John"));
    EXPECT_EQ(w.Data[11]->text(), QStringLiteral(" 48"));
    // Found by object name instead of through the array, so the names given to the widgets are
    // checked too.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Data6"))->text(), QStringLiteral(" Marcella"));
}

TEST_F(HTMLTemplateEditor, CustomKeepsTheColoursAndABuiltInTemplateReplacesThemButNotTheFont) {
    TLumarHTMLTemplateEditorF& w = Open(htCustom);
    w.SetTextFontName("Georgia");
    w.SetTableFontColor(0x123456);
    w.cbxTemplate->setCurrentIndex(htCustom);
    // Choosing Custom must not overwrite a colour that was set by hand.
    EXPECT_EQ(w.TableFontColor(), 0x123456);
    w.cbxTemplate->setCurrentIndex(htGray);
    EXPECT_EQ(w.Template(), htGray);
    EXPECT_EQ(Colors(w), Colors(RhtGray));
    // The template records carry a font name as well, yet choosing one from the list changes the
    // colours alone.
    EXPECT_EQ(w.TextFontName(), "Georgia");
    w.cbxTemplate->setCurrentIndex(htCustom);
    EXPECT_EQ(Colors(w), Colors(RhtGray)) << "Custom keeps what is shown";
}

TEST_F(HTMLTemplateEditor, ClicksPickAColourPresetToTheShownOneAndMakeItCustom) {
    TLumarHTMLTemplateEditorF& w = Open(htClassic);
    {
        // The script answers the colour picker the click opens and records what it was asked, so
        // it has to exist before the click and be read before its scope ends.
        TQuestionScript script;
        script->AnswerColor(TColor(0x0000FF));
        QTest::mouseClick(w.Data[6], Qt::LeftButton);
        EXPECT_EQ(script->Asked().back().Text, AnsiToQString(ColorToString(RhtClassic.TableFontColor)))
            << "preset with the table text colour";
    }
    EXPECT_EQ(w.TableFontColor(), 0x0000FF);
    // One cell was clicked, but the table text colour is shared, so all data labels must show the
    // new one.
    for (QLabel* l : w.Data) EXPECT_EQ(TextOf(l), 0x0000FF);
    EXPECT_EQ(w.Template(), htCustom);
    EXPECT_EQ(w.cbxTemplate->currentIndex(), int(htCustom));

    {   // A header cell recolours all three.
        TQuestionScript script;
        script->AnswerColor(TColor(0x00FF00));
        // The point lies near the corner; without one, QTest would click the middle of the panel.
        QTest::mouseClick(w.ColHead[1], Qt::LeftButton, {}, QPoint(1, 1));
    }
    for (QFrame* p : w.ColHead) EXPECT_EQ(BackgroundOf(p), 0x00FF00);

    // Pairs an element of the sample with the getter of the colour that a click on it must change.
    struct TCase {
        QWidget* Element;
        std::function<TColor()> Stored;
    };
    // The getters capture the window by reference and are called after the click, so they read the
    // new value and not the one at the time the table is built.
    const TCase cases[] = {
        {w.BackPanel, [&] { return w.BackGroundColor(); }},
        {w.lbHTMLDefaultText, [&] { return w.DefaultTextColor(); }},
        {w.lbHTMLLink, [&] { return w.LinkColor(); }},
        {w.lbHTMLVLink, [&] { return w.VLinkColor(); }},
        {w.lbHTMLALink, [&] { return w.ALinkColor(); }},
        {w.Head[2], [&] { return w.HeadersRowFontColor(); }},
        {w.Row[4], [&] { return w.TableBgColor(); }},
        {w.OddRow[0], [&] { return w.OddRowBgColor(); }},
    };
    // Each case gets a colour of its own, from 0x010203 up to 0x08090A for the eighth. A click
    // that stored into a neighbour's field would therefore not match by chance.
    TColor next = 0x010203;
    for (const TCase& c : cases) {
        // Names the element in the failure message, since all cases share the same checks.
        SCOPED_TRACE(c.Element->objectName().toStdString());
        TQuestionScript script;
        script->AnswerColor(next);
        QTest::mouseClick(c.Element, Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(c.Stored(), next);
        next += 0x010101;
    }

    // A cancelled picker changes nothing; choosing the stored colour still
    // makes the template Custom.
    w.cbxTemplate->setCurrentIndex(htOlive);
    {
        TQuestionScript script;
        // An empty answer stands for a cancelled picker.
        script->AnswerColor(std::nullopt);
        QTest::mouseClick(w.lbHTMLLink, Qt::LeftButton);
    }
    EXPECT_EQ(w.Template(), htOlive);
    {
        TQuestionScript script;
        // The answer equals the colour already stored, so the change of template checked below can
        // only come from the choice having been made.
        script->AnswerColor(RhtOlive.LinkColor);
        QTest::mouseClick(w.lbHTMLLink, Qt::LeftButton);
    }
    EXPECT_EQ(w.Template(), htCustom);
}

TEST_F(HTMLTemplateEditor, SavedFilesLoadBackAndHoldNoBorderColour) {
    const std::string file = Dir.File("colours.htf");
    TLumarHTMLTemplateEditorF& w = Open(htColorFul);
    w.SetBackGroundColor(0xFFFFFF);   // saved as the identifier clWhite
    w.SetTextFontName("Verdana");
    // Taken after the edits above, so the comparison after loading covers the changed background
    // too.
    const std::vector<TColor> saved = Colors(w);
    {
        TQuestionScript script;
        script->AnswerFile(AnsiToQString(file));
        QTest::mouseClick(w.btSaveTemplate, Qt::LeftButton);
    }
    // Reads the saved file directly, as loading it back into the window would not show how a value
    // is written or which keys are absent.
    const TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("HTML options", "Background-color", ""), "clWhite");
    EXPECT_FALSE(ini.ValueExists("Table options", "Border-color"));

    // Moves the colours and the font away from the saved ones; otherwise the checks after loading
    // would hold even if nothing were read.
    w.cbxTemplate->setCurrentIndex(htMurky);
    w.SetTextFontName("Other");
    {
        TQuestionScript script;
        script->AnswerFile(AnsiToQString(file));
        QTest::mouseClick(w.btLoadTemplate, Qt::LeftButton);
    }
    EXPECT_EQ(Colors(w), saved);
    EXPECT_EQ(w.TextFontName(), "Verdana");
    EXPECT_EQ(w.Template(), htCustom);
}

TEST_F(HTMLTemplateEditor, BadTemplateFilesKeepTheStoredValuesAndStillMakeItCustom) {
    const std::string component = Dir.File("component.htf");
    const std::string junk = Dir.File("junk.htf");
    const std::string emptyFont = Dir.File("emptyfont.htf");
    {
        TLumarHTML html;
        html.SetHTMLTemplate(htSimple);
        html.SaveTemplateToFile(component);   // with a Border-color, ignored here
        // Three kinds of unusable value: a text that names no colour, a hexadecimal number too
        // long for 32 bits, and an empty one. The stream is a temporary, so the file is closed and
        // complete when the statement ends.
        std::ofstream(junk) << "[HTML options]\nBackground-color=not a colour\nLinkColor=$00FFFFFFFF0\n"
                            << "[Table options]\nHeader-bgcolor=\n";
        std::ofstream(emptyFont) << "[HTML options]\nFont-family=\n";
    }
    struct TCase {
        std::string File;
        bool Changes;
    };
    // A missing file, a folder and a file of bad values must leave the colours alone; only the
    // file written by the component brings new ones.
    const TCase cases[] = {{Dir.File("missing.htf"), false}, {Dir.Path().string(), false}, {junk, false}, {component, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // A new window for each case, so the template starts as Classic and the change to Custom
        // is seen each time.
        TLumarHTMLTemplateEditorF& w = Open(htClassic);
        w.SetTextFontName("Tahoma");
        const std::vector<TColor> before = Colors(w);
        {
            TQuestionScript script;
            script->AnswerFile(AnsiToQString(c.File));
            QTest::mouseClick(w.btLoadTemplate, Qt::LeftButton);
        }
        // Holds for all four cases, even where nothing usable was read.
        EXPECT_EQ(w.Template(), htCustom);
        if (c.Changes)
            EXPECT_EQ(Colors(w), Colors(RhtSimple));
        else
            EXPECT_EQ(Colors(w), before);
        // Unlike a choice from the list, a loaded file also brings its font name.
        EXPECT_EQ(w.TextFontName(), c.Changes ? std::string(RhtSimple.FontName) : "Tahoma");
    }

    TLumarHTMLTemplateEditorF& w = Open(htClassic);
    // A name is set first so that the empty one expected below can only come from the file.
    w.SetTextFontName("Tahoma");
    TQuestionScript script;
    script->AnswerFile(AnsiToQString(emptyFont));
    QTest::mouseClick(w.btLoadTemplate, Qt::LeftButton);
    EXPECT_EQ(w.TextFontName(), "") << "a Font-family key present but empty empties the name";
}

TEST_F(HTMLTemplateEditor, ThePropertyEditorTakesABuiltInTemplateOrTheCustomColours) {
    // Declared before the editor, so the form and the component it owns outlive the editor that
    // works on them.
    TComponent form;
    form.SetName("Form1");
    TLumarHTML& html = *new TLumarHTML(&form);   // owned by the form
    html.SetName("LumarHTML1");
    auto editor = EditorOf(html, "HTMLTemplate");
    // An assertion that ends the test, since the lines below call through this pointer.
    ASSERT_NE(dynamic_cast<TLHTMLTemplateProperty*>(editor.get()), nullptr);
    EXPECT_TRUE(editor->GetAttributes() & paDialog);
    EXPECT_TRUE(editor->GetAttributes() & paValueList);

    // Custom colours go in, edited ones come back on OK with Custom.
    html.SetHTMLTemplate(htCustom);
    html.TableOptions().SetTableFontColor(0x111111);
    html.HTMLOptions().TextFont().SetName("Courier New");
    {
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            auto& w = dynamic_cast<TLumarHTMLTemplateEditorF&>(f);
            // These checks run while the window is open: Edit comes back only after it has closed,
            // and they show what was copied in.
            EXPECT_EQ(w.TableFontColor(), 0x111111);
            EXPECT_EQ(w.TextFontName(), "Courier New");
            EXPECT_EQ(w.cbxTemplate->currentIndex(), int(htCustom));
            // Only this colour is edited; the table font colour and font name checked afterwards
            // show that the untouched values come back unchanged.
            w.SetOddRowBgColor(0x222222);
            f.SetModalResult(mrOk);
        });
        editor->Edit();
    }
    EXPECT_EQ(html.HTMLTemplate(), htCustom);
    EXPECT_EQ(html.TableOptions().OddRowBgColor(), 0x222222);
    EXPECT_EQ(html.TableOptions().TableFontColor(), 0x111111);
    EXPECT_EQ(html.HTMLOptions().TextFont().Name(), "Courier New");
    // One confirmed edit counts once, however many values were written back.
    EXPECT_EQ(Designer.ModifiedCount, 1);

    // A built-in template chosen last overwrites the colours edited before it.
    {
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            auto& w = dynamic_cast<TLumarHTMLTemplateEditorF&>(f);
            // The title joins the names of the owner and the component set at the top of the test.
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1->LumarHTML1 -- HTML Template Editor"));
            w.SetTableBgColor(0x333333);
            // The order matters: the colour set just before would survive if the template were
            // chosen first.
            w.cbxTemplate->setCurrentIndex(htMS_Money);
            f.SetModalResult(mrOk);
        });
        editor->Edit();
    }
    EXPECT_EQ(html.HTMLTemplate(), htMS_Money);
    // The template's own colour, not the 0x333333 set in the window.
    EXPECT_EQ(html.TableOptions().TableBgColor(), RhtMS_Money.TableBgColor);
    EXPECT_EQ(Designer.ModifiedCount, 2);

    // Cancel: nothing.
    {
        TQuestionScript script;
        script->AnswerModal([](TForm& f) {
            // Gray differs from the stored template, so anything applied in spite of Cancel would
            // show below.
            dynamic_cast<TLumarHTMLTemplateEditorF&>(f).cbxTemplate->setCurrentIndex(htGray);
            f.SetModalResult(mrCancel);
        });
        editor->Edit();
    }
    EXPECT_EQ(html.HTMLTemplate(), htMS_Money);
    EXPECT_EQ(Designer.ModifiedCount, 2);
}
