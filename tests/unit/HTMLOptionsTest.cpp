// The vocabulary of the HTML export: template names and records, colour
// text, the option objects and their assignment, the component's published
// properties, and template files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/html/LumarHTML.h"
#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Properties.h"
#include "support/HTMLPages.h"

using namespace lumar;
using namespace lumar::test;
namespace fs = std::filesystem;

TEST(HTMLTemplates, NamesAndRecordsFollowTheOrdinals) {
    // Both arrays are indexed by the ordinal of the enumeration, so a new template needs its entry
    // at the same position in each, and the loop bound must follow the last ordinal. Custom has a
    // name but no colour record.
    const char* names[] = {"Custom", "Black&White", "Classic", "ColorFul", "Gray",
                           "MS_Money", "Murky", "Olive", "Plain", "Simple"};
    const RHTMLTemplate* records[] = {nullptr, &RhtBW, &RhtClassic, &RhtColorFul, &RhtGray,
                                      &RhtMS_Money, &RhtMurky, &RhtOlive, &RhtPlain, &RhtSimple};
    for (int i = 0; i <= htSimple; ++i) {
        EXPECT_EQ(TemplateToStr(static_cast<THTMLTemplate>(i)), names[i]);
        EXPECT_EQ(TemplateRecord(static_cast<THTMLTemplate>(i)), records[i]);
    }
    // Ordinal 10 is one past htSimple, the last template. Out-of-range values give a null record
    // and an empty name instead of an exception, so callers have to allow for null.
    EXPECT_EQ(TemplateRecord(static_cast<THTMLTemplate>(10)), nullptr);
    EXPECT_EQ(TemplateToStr(static_cast<THTMLTemplate>(10)), "");
}

TEST(HTMLTemplates, ColourTextIsRedGreenBlueInUpperCaseHexOfSystemColoursToo) {
    // A TColor keeps red in its lowest byte, so 0x993333 is blue 99, green 33, red 33 and is
    // written "#333399". System colours come out as fixed values, and clNone as white.
    struct {
        TColor In;
        const char* Out;
    } cases[] = {{0x993333, "#333399"}, {0x0000FF, "#FF0000"}, {0xFFFFFF, "#FFFFFF"},
                 {0xEC7A00, "#007AEC"}, {clBtnFace, "#F0F0F0"}, {clWindowText, "#000000"}, {clNone, "#FFFFFF"}};
    for (const auto& c : cases) EXPECT_EQ(HTMLColor(c.In), c.Out) << c.In;
}

TEST(HTMLTemplates, ANewExportCarriesTheClassicColours) {
    TLumarHTML e;
    const THTMLOptions& h = e.HTMLOptions();
    const TTableOptions& t = e.TableOptions();
    EXPECT_EQ(e.HTMLTemplate(), htClassic);
    EXPECT_EQ(HTMLColor(h.BackgroundColor()), "#333399");
    EXPECT_EQ(HTMLColor(h.TextFont().Color()), "#FFFFFF");
    EXPECT_EQ(HTMLColor(h.LinkColor()), "#69EF7D");
    EXPECT_EQ(HTMLColor(h.VLinkColor()), "#FF00FF");
    EXPECT_EQ(HTMLColor(h.ALinkColor()), "#00FF00");
    EXPECT_EQ(HTMLColor(t.HeadersRowBgColor()), "#FF0000");
    EXPECT_EQ(HTMLColor(t.HeadersRowFontColor()), "#FFFFFF");
    EXPECT_EQ(HTMLColor(t.TableBgColor()), "#007AEC");
    EXPECT_EQ(HTMLColor(t.OddRowBgColor()), "#006BCE");
    EXPECT_EQ(HTMLColor(t.TableFontColor()), "#FFFFFF");
    EXPECT_EQ(h.TextFont().Name(), "Arial");
    // An option in this set leaves that font property to the browser. A new export therefore
    // writes the font family into its style sheet but no font size.
    EXPECT_EQ(h.DefaultOptions(), DefaultOption(doFontSize));
    EXPECT_EQ(t.BorderColor(), clWhite);
    // The text of a string list ends each line with CR LF, so this is a single "<br>" line.
    EXPECT_EQ(e.Header().Text(), "<br>\r\n");
    EXPECT_EQ(e.Footer().Text(), "<br>\r\n");
}

TEST(HTMLTemplates, SettingATemplateAppliesItOnceAndCustomKeepsTheColours) {
    TLumarHTML e;
    // Border colour and font size are set before the template is applied, so the checks below show
    // that a template leaves both alone.
    e.TableOptions().SetBorderColor(clRed);
    e.HTMLOptions().TextFont().SetSize(14);
    e.SetHTMLTemplate(htBW);
    EXPECT_EQ(e.TableOptions().HeadersRowBgColor(), 0x000000);
    EXPECT_EQ(e.TableOptions().OddRowBgColor(), 0xF3F3F3);
    EXPECT_EQ(e.TableOptions().BorderColor(), clRed);   // templates never touch the frame
    EXPECT_EQ(e.HTMLOptions().TextFont().Size(), 14);

    // The same value again changes nothing; a colour change keeps the template.
    e.TableOptions().SetOddRowBgColor(clLime);
    e.SetHTMLTemplate(htBW);
    EXPECT_EQ(e.TableOptions().OddRowBgColor(), clLime);
    EXPECT_EQ(e.HTMLTemplate(), htBW);

    // Custom has no colour record to apply: the lime row and the white page background from the
    // previous template both remain.
    e.SetHTMLTemplate(htCustom);
    EXPECT_EQ(e.TableOptions().OddRowBgColor(), clLime);
    EXPECT_EQ(e.HTMLOptions().BackgroundColor(), 0xFFFFFF);
}

TEST(HTMLOptionObjects, AssignCopiesEverythingAndIgnoresOtherClasses) {
    THTMLOptions a, b;
    // The values differ from those of a new object, so that a property left out of Assign shows up
    // as a difference in b.
    a.SetBackgroundColor(clRed);
    a.SetBackgroundFileName("paper.png");
    a.SetLinkColor(clBlue);
    a.TextFont().SetName("Verdana");
    a.TextFont().SetStyle(FontStyle(fsBold));
    a.AdvancedAttributes().Add("bgproperties=fixed");
    a.SetDefaultOptions(DefaultOption(doFontName));
    b.Assign(a);
    EXPECT_EQ(b.BackgroundColor(), clRed);
    EXPECT_EQ(b.BackgroundFileName(), "paper.png");
    EXPECT_EQ(b.LinkColor(), clBlue);
    EXPECT_EQ(b.TextFont(), a.TextFont());
    EXPECT_EQ(b.AdvancedAttributes().Text(), "bgproperties=fixed\r\n");
    EXPECT_EQ(b.DefaultOptions(), DefaultOption(doFontName));

    TTableOptions t, u;
    t.SetBorder(3);
    // Zero is a real setting here and must arrive as zero, not be taken for "not set"; a new
    // export uses 1.
    t.SetCellSpacing(0);
    t.SetBorderColor(clGray);
    t.AdvancedAttributes().Add("width=100%");
    u.Assign(t);
    EXPECT_EQ(u.Border(), 3);
    EXPECT_EQ(u.CellSpacing(), 0);
    EXPECT_EQ(u.BorderColor(), clGray);
    EXPECT_EQ(u.AdvancedAttributes().Text(), "width=100%\r\n");

    // Unrelated sources change nothing and raise nothing.
    EXPECT_NO_THROW(u.Assign(a));
    EXPECT_NO_THROW(b.Assign(t));
    EXPECT_EQ(u.Border(), 3);
    EXPECT_EQ(b.BackgroundColor(), clRed);

    TLumarHTML e;
    // A null source must be accepted without an error. The call after it passes a real object,
    // whose font name then shows in the export.
    e.SetTableOptions(nullptr);
    e.SetHTMLOptions(&b);
    EXPECT_EQ(e.HTMLOptions().TextFont().Name(), "Verdana");
}

TEST(HTMLProperties, PublishedPathsReachTheOptionObjects) {
    TLumarHTML e;
    SetPropText(e, "HTMLTemplate", "htGray");   // before the font: a template sets the font name
    // A dotted path is followed through the option object to its property, and the text is
    // converted to the property's type: number, colour name, set or enumeration.
    SetPropText(e, "TableOptions.Border", "0");
    SetPropText(e, "TableOptions.BorderColor", "clNavy");
    SetPropText(e, "HTMLOptions.TextFont.Name", "Verdana");
    // The bracketed list becomes a set of flags, equal to both options joined with |.
    SetPropText(e, "HTMLOptions.DefaultOptions", "[doFontName,doFontSize]");
    SetPropText(e, "UsingCSS", "usExternal");
    // A negative limit is stored as 0, as the check below expects, so later code need not deal
    // with negative page sizes.
    SetPropText(e, "MaxRecords", "-5");
    SetPropText(e, "GenerateIndex", "True");
    SetPropText(e, "Title", "Sales");
    SetPropText(e, "ColumnsAlign", "Name=Center");
    EXPECT_EQ(e.TableOptions().Border(), 0);
    EXPECT_EQ(e.TableOptions().BorderColor(), clNavy);
    EXPECT_EQ(e.HTMLOptions().TextFont().Name(), "Verdana");
    EXPECT_EQ(e.HTMLOptions().DefaultOptions(), DefaultOption(doFontName) | DefaultOption(doFontSize));
    EXPECT_EQ(e.UsingCSS(), usExternal);
    // The header colour comes from the gray template set first; the properties set after it did
    // not disturb it.
    EXPECT_EQ(e.TableOptions().HeadersRowBgColor(), 0x808080);
    EXPECT_EQ(e.MaxRecords(), 0);
    EXPECT_TRUE(e.GenerateIndex());
    EXPECT_EQ(e.Title(), "Sales");
    EXPECT_EQ(e.ColumnsAlign().Values("Name"), "Center");
    // A name outside the enumeration raises EPropertyError instead of falling back to some
    // template.
    EXPECT_THROW(SetPropText(e, "HTMLTemplate", "htNeon"), EPropertyError);

    // Defaults as declared: a new export stores neither header nor template.
    TLumarHTML fresh;
    // The class information describes the properties, and IsDefault compares the value of the
    // object passed in with the declared default. The same HTMLTemplate entry thus answers true
    // for the new export and false for e, which uses htGray.
    const TClassInfo& info = fresh.ClassInfo();
    for (const char* name : {"Header", "Footer", "HTMLTemplate", "UsingCSS", "MaxRecords", "CSSFileName"})
        EXPECT_TRUE(info.Find(name)->IsDefault(fresh)) << name;
    EXPECT_FALSE(info.Find("HTMLTemplate")->IsDefault(e));
}

TEST(HTMLProperties, AssignPublishedCopiesTheComponentSettings) {
    TLumarHTML a, b;
    a.SetHTMLTemplate(htMurky);
    // Set after the template and different from the default of 4, so b can have it only through
    // the copy.
    a.TableOptions().SetCellPadding(9);
    a.SetMaxRecords(50);
    a.SetCSSFileName("site.css");
    // The destination comes first. Copying has to reach into the nested option objects too:
    // padding and table colour belong to TableOptions, not to the component.
    AssignPublished(b, a);
    EXPECT_EQ(b.HTMLTemplate(), htMurky);
    EXPECT_EQ(b.TableOptions().CellPadding(), 9);
    EXPECT_EQ(b.TableOptions().TableBgColor(), RhtMurky.TableBgColor);
    EXPECT_EQ(b.MaxRecords(), 50);
    EXPECT_EQ(b.CSSFileName(), "site.css");
}

// Provides a folder of its own for template files. The file itself is not created, so each test
// decides what it contains before loading.
class HTMLTemplateFile : public ::testing::Test {
protected:
    fs::path Dir = fs::temp_directory_path() / ("lumar-htf-" + std::to_string(::getpid()));
    // Built from Dir, which must therefore stay declared first.
    std::string File = (Dir / "colours.htf").string();
    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override { fs::remove_all(Dir); }
};

TEST_F(HTMLTemplateFile, SavedColoursComeBackAndOtherKeysStay) {
    {
        // The inner block ends the life of this object before the export saves to the same file,
        // so the two do not work on it at the same time.
        TIniFile ini(File);
        ini.WriteString("HTML options", "Comment", "kept");
    }
    TLumarHTML saved;
    // The template goes first because it sets the font name; applied after the lines below, it
    // would replace "Georgia".
    saved.SetHTMLTemplate(htBW);
    saved.TableOptions().SetBorderColor(clTeal);
    saved.HTMLOptions().TextFont().SetName("Georgia");
    saved.SaveTemplateToFile(File);

    TIniFile ini(File);
    // Colours with a name are stored by that name, others as "$" with eight hex digits in TColor
    // order, blue before red. Loading has to read both forms.
    EXPECT_EQ(ini.ReadString("HTML options", "Background-color", ""), "clWhite");
    EXPECT_EQ(ini.ReadString("Table options", "Odd_row-bgcolor", ""), "$00F3F3F3");
    EXPECT_EQ(ini.ReadString("Table options", "Border-color", ""), "clTeal");
    // Saving updates its own keys and leaves others in the same section, so a foreign key written
    // beforehand survives.
    EXPECT_EQ(ini.ReadString("HTML options", "Comment", ""), "kept");

    TLumarHTML loaded;   // Classic colours, black page background set below
    // The page background is made black so that the white found later can only come from the file.
    loaded.HTMLOptions().SetBackgroundColor(clBlack);
    loaded.LoadTemplateFromFile(File);
    EXPECT_EQ(loaded.HTMLTemplate(), htClassic);   // loading names no template
    // These checks cover the values one by one against the black-and-white record, because a
    // swapped or forgotten key would otherwise go unnoticed.
    EXPECT_EQ(loaded.HTMLOptions().BackgroundColor(), clWhite);
    EXPECT_EQ(loaded.HTMLOptions().TextFont().Name(), "Georgia");
    EXPECT_EQ(loaded.HTMLOptions().TextFont().Color(), RhtBW.FontColor);
    EXPECT_EQ(loaded.HTMLOptions().LinkColor(), RhtBW.LinkColor);
    EXPECT_EQ(loaded.HTMLOptions().VLinkColor(), RhtBW.VLinkColor);
    EXPECT_EQ(loaded.HTMLOptions().ALinkColor(), RhtBW.ALinkColor);
    EXPECT_EQ(loaded.TableOptions().HeadersRowBgColor(), RhtBW.HeadersRowBgColor);
    EXPECT_EQ(loaded.TableOptions().HeadersRowFontColor(), RhtBW.HeadersRowFontColor);
    EXPECT_EQ(loaded.TableOptions().TableBgColor(), RhtBW.TableBgColor);
    EXPECT_EQ(loaded.TableOptions().TableFontColor(), RhtBW.TableFontColor);
    EXPECT_EQ(loaded.TableOptions().OddRowBgColor(), RhtBW.OddRowBgColor);
    EXPECT_EQ(loaded.TableOptions().BorderColor(), clTeal);
}

TEST_F(HTMLTemplateFile, MissingFilesKeysAndUnreadableColoursChangeNothing) {
    TLumarHTML e;
    // A file that does not exist is no error: the call returns and the colours stay those of a new
    // export.
    e.LoadTemplateFromFile((Dir / "none.htf").string());
    EXPECT_EQ(e.HTMLOptions().BackgroundColor(), RhtClassic.BackgroundColor);

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load. The keys cover an unreadable colour, a hex value between spaces, a web colour and
    // an empty value.
    std::ofstream(File) << "[HTML options]\r\nBackground-color=not a colour\r\nLinkColor= $000000FF \r\n"
                           "VLinkColor=#336699\r\n"
                           "Font-family=\r\n[Table options]\r\nBorder-color=16711680\r\n";
    e.LoadTemplateFromFile(File);
    EXPECT_EQ(e.HTMLOptions().BackgroundColor(), RhtClassic.BackgroundColor);
    // The spaces round the value are ignored, and $000000FF has just its lowest byte set, which is
    // red.
    EXPECT_EQ(e.HTMLOptions().LinkColor(), clRed);
    EXPECT_EQ(HTMLColor(e.HTMLOptions().VLinkColor()), "#336699");   // a web colour is red first
    EXPECT_EQ(e.HTMLOptions().TextFont().Name(), "");   // present but empty: taken as it is
    // 16711680 is 0xFF0000 in decimal. The highest of the three bytes is blue, so the result is
    // clBlue and not red.
    EXPECT_EQ(e.TableOptions().BorderColor(), clBlue);
    EXPECT_EQ(e.TableOptions().OddRowBgColor(), RhtClassic.OddRowBgColor);
}
