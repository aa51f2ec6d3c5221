// The plug-in's registration and its property and component editors, seen
// through the designer-interface layer the way a form designer uses them.

#include <gtest/gtest.h>

#include "DesignFixture.h"
#include "design/LumarDsgn.h"
#include "dialog/LumarDialog.h"
#include "formats/LumarASCII.h"
#include "formats/LumarClipboard.h"
#include "formats/LumarDBF.h"
#include "formats/LumarLaTeX.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "formats/html/LumarHTML.h"
#include "formats/rtf/LumarRTF.h"
#include "xls/LumarXLS.h"

using namespace lumar;
using namespace lumar::test;

namespace {

using Registration = TDesignTest;

// A dataset that cannot be opened (a lost connection).
class TFailingDataSet : public TMemDataSet {
protected:
    // Fails at the moment of opening, not earlier, so field definitions can still be added and the
    // dataset attached to a component before the error occurs.
    void InternalOpen() override { throw Exception("connection lost"); }
};

}  // namespace

// Works on the registry that the fixture fills. Page order is what users see, so the names are
// compared by position and not as a set.
TEST_F(Registration, TenClassesOnOnePageInOrderWithTheirImages) {
    ASSERT_EQ(Registry.Pages().size(), 1u);
    const TPalettePage& page = Registry.Pages()[0];
    EXPECT_EQ(page.Name, "Lumar II");
    const std::vector<std::string> expected = {"TLumarDialog", "TLumarXLS",   "TLumarRTF", "TLumarHTML",
                                               "TLumarXML",    "TLumarDBF",   "TLumarASCII", "TLumarSQL",
                                               "TLumarLaTeX",  "TLumarClipboard"};
    // The sizes must agree before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(page.Classes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TPaletteClass& c = page.Classes[i];
        EXPECT_EQ(c.Class->Name(), expected[i]);
        EXPECT_EQ(c.Image.size(), QSize(24, 24)) << expected[i];
        EXPECT_LE(c.Image.colorCount(), 16) << expected[i] << ": a 16-colour image";
        // Created without an owner, so the unique_ptr is the only one to delete it. The class name
        // is then read from the instance, which shows that the entry's factory and its class
        // belong together.
        std::unique_ptr<TComponent> made = c.Create(nullptr);
        EXPECT_EQ(made->ClassName(), expected[i]);
    }
    EXPECT_NE(Registry.Description().find("version 2"), std::string::npos) << Registry.Description();
    // An unknown class name yields a null image instead of an exception.
    EXPECT_TRUE(PaletteImage("TLumarNothing").isNull());
}

// Each row reads property type, class, property, editor. Comparing whole vectors checks count,
// order and content together, so a new registration needs its row at the matching position.
TEST_F(Registration, EighteenPropertyEditorsAndFourComponentEditorsInOrder) {
    const std::vector<std::string> properties = {
        "THTMLTemplate TLumarHTML HTMLTemplate TLHTMLTemplateProperty",
        "String TLumarFormats DateTimeFormat TLDateTimeFormatProperty",
        "String TLumarFormats DateFormat TLDateFormatProperty",
        "String TLumarFormats TimeFormat TLTimeFormatProperty",
        "String TLumarXLS FileName TLExcelFileNameProperty",
        "String TLumarRTF FileName TLRTFFileNameProperty",
        "String TLumarHTML FileName TLHTMLFileNameProperty",
        "String TLumarHTML CSSFileName TLCSSFileNameProperty",
        "String TLumarLaTeX FileName TLLaTeXFileNameProperty",
        "String TLumarASCII FileName TLASCIIFileNameProperty",
        "String TLumarSQL FileName TLSQLFileNameProperty",
        "String TLumarClipboard ClipboardViewer TLAppFileNameProperty",
        "String TLumarXML FileName TLXMLFileNameProperty",
        "String TLumarDBF FileName TLDBFFileNameProperty",
        "String TLumarDialog OptionsFileName TLCFGFileNameProperty",
        "String TLumar _Version TLumarVersionProperty",
        "String TLumarDialog _Version TLumarVersionProperty",
        "String TxlsFieldFormat FieldName TLExcelFieldNameProperty",
    };
    std::vector<std::string> got;
    for (const TPropertyEditorBinding& b : Registry.PropertyEditors())
        got.push_back(b.PropertyType + " " + b.Class->Name() + " " + b.PropertyName + " " + b.EditorName);
    EXPECT_EQ(got, properties);

    std::vector<std::string> editors;
    for (const TComponentEditorBinding& b : Registry.ComponentEditors())
        editors.push_back(b.Class->Name() + " " + b.EditorName);
    // The rows for TLumar and TLumarDialog give the general editor. TLumarHTML and TLumarXLS have
    // rows of their own, while a class without one, such as TLumarRTF, falls back on the general
    // editor.
    EXPECT_EQ(editors, (std::vector<std::string>{"TLumar TLumarEditor", "TLumarDialog TLumarEditor",
                                                 "TLumarHTML TLumarHTMLEditor", "TLumarXLS TLumarXLSEditor"}));
}

// Bindings name their properties by string, so the compiler cannot notice a renamed or retyped
// one. This test compares each binding with the class's published property information.
TEST_F(Registration, EveryBoundPropertyExistsOnItsClass) {
    for (const TPropertyEditorBinding& b : Registry.PropertyEditors()) {
        // Find() gives null for a property the class does not publish, and the next check stops
        // before the type is read through it.
        const TPropInfo* p = b.Class->Find(b.PropertyName);
        ASSERT_NE(p, nullptr) << b.Class->Name() << "." << b.PropertyName;
        EXPECT_EQ(p->TypeName, b.PropertyType) << b.Class->Name() << "." << b.PropertyName;
    }
}

// Verb positions are part of the contract: index 0 is the fields editor for all ten classes, and
// index 1 exists only for TLumarXLS and TLumarHTML, where it opens the class's own editor.
TEST_F(Registration, VerbsPerClass) {
    struct TCase {
        const char* Class;
        std::vector<std::string> Verbs;
    };
    const TCase cases[] = {
        {"TLumarDialog", {"F&ields editor..."}},
        {"TLumarXLS", {"F&ields editor...", "Edit XLS field formats..."}},
        {"TLumarRTF", {"F&ields editor..."}},
        {"TLumarHTML", {"F&ields editor...", "Edit HTML template..."}},
        {"TLumarXML", {"F&ields editor..."}},
        {"TLumarDBF", {"F&ields editor..."}},
        {"TLumarASCII", {"F&ields editor..."}},
        {"TLumarSQL", {"F&ields editor..."}},
        {"TLumarLaTeX", {"F&ields editor..."}},
        {"TLumarClipboard", {"F&ields editor..."}},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<TComponent> component = Registry.FindClass(c.Class)->Create(nullptr);
        // The editor works on the component it was asked for. Being declared second, it is
        // destroyed first and never outlives that component.
        std::unique_ptr<TComponentEditor> editor = Registry.GetComponentEditor(*component, Designer);
        std::vector<std::string> verbs;
        for (int i = 0; i < editor->GetVerbCount(); ++i) verbs.push_back(editor->GetVerb(i));
        EXPECT_EQ(verbs, c.Verbs) << c.Class;
    }
}

TEST_F(Registration, DoubleClickActions) {
    // Export components and the dialog: the designer's default event handler.
    for (const char* cls : {"TLumarDialog", "TLumarRTF", "TLumarClipboard"}) {
        std::unique_ptr<TComponent> c = Registry.FindClass(cls)->Create(nullptr);
        // The recording designer identifies components by name, so each needs one before Edit()
        // runs.
        c->SetName(std::string(cls) + "1");
        Registry.GetComponentEditor(*c, Designer)->Edit();
    }
    // One entry per component, in call order, shows that Edit() passed each double-click on to the
    // designer exactly once.
    EXPECT_EQ(Designer.DefaultEvents,
              (std::vector<std::string>{"TLumarDialog1", "TLumarRTF1", "TLumarClipboard1"}));

    // TLumarHTML: the template editor, here cancelled.
    TLumarHTML html;
    {
        TQuestionScript script;
        // The callback runs while the template editor is open. It confirms by object name that the
        // right form appeared, then sets a result so that the modal call returns.
        script->AnswerModal([](TForm& f) {
            EXPECT_EQ(f.objectName(), QStringLiteral("LumarHTMLTemplateEditorF"));
            f.SetModalResult(mrCancel);
        });
        Registry.GetComponentEditor(html, Designer)->Edit();
    }
    // TLumarXLS: the field-format editor (its verb 1).
    TLumarXLS xls;
    // For this class only the type of the editor is checked; its dialog is not opened here.
    auto xlsEditor = Registry.GetComponentEditor(xls, Designer);
    EXPECT_NE(dynamic_cast<TLumarXLSEditor*>(xlsEditor.get()), nullptr);
    // Covers the whole test: neither the default events nor the cancelled template editor may mark
    // the form as modified.
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

// A filter is a list of description and pattern pairs separated by bars, with semicolons between
// patterns of one pair. TLumarRTF has two pairs, and its default extension "doc" comes from the
// first.
TEST_F(Registration, FileNameEditorsFilterAndExtension) {
    struct TCase {
        const char* Class;
        const char* Property;
        const char* Filter;
        const char* Ext;
    };
    const TCase cases[] = {
        {"TLumarXLS", "FileName", "Microsoft Excel files (*.xls)|*.xls", "xls"},
        {"TLumarRTF", "FileName", "Microsoft Word files (*.doc)|*.doc|RTF files (*.rtf)|*.rtf", "doc"},
        {"TLumarHTML", "FileName", "HTML files (*.html, *.htm)|*.html;*.htm", "html"},
        {"TLumarHTML", "CSSFileName", "Cascading style sheets files (*.css)|*.css", "css"},
        {"TLumarLaTeX", "FileName", "LaTeX files (*.tex)|*.tex", "tex"},
        {"TLumarSQL", "FileName", "SQL files (*.sql)|*.sql", "sql"},
        {"TLumarClipboard", "ClipboardViewer", "Programs (*)|*", ""},
        {"TLumarXML", "FileName", "XML files (*.xml)|*.xml", "xml"},
        {"TLumarDBF", "FileName", "DBF files (*.dbf)|*.dbf", "dbf"},
        {"TLumarDialog", "OptionsFileName", "Configurations files (*.cfg)|*.cfg", "cfg"},
        {"TLumarASCII", "FileName", "Text files (*.txt)|*.txt", "txt"},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<TComponent> component = Registry.FindClass(c.Class)->Create(nullptr);
        auto editor = EditorOf(*component, c.Property);
        // All these editors share one base class, which exposes the filter and the extension. The
        // cast gives null if a property received the designer's plain editor instead.
        auto* files = dynamic_cast<TLFileNameProperty*>(editor.get());
        ASSERT_NE(files, nullptr) << c.Class << "." << c.Property;
        EXPECT_EQ(files->Filter(), c.Filter) << c.Class;
        EXPECT_EQ(files->DefaultExt(), c.Ext) << c.Class;
        // Masking with both bits and comparing with one checks two things at once: the dialog bit
        // is set and the read-only bit is clear. Other attributes are ignored.
        EXPECT_EQ(files->GetAttributes() & (paDialog | paReadOnly), paDialog);
    }

    TLumarASCII ascii;
    const std::pair<TLumarASCIIType, std::string> types[] = {
        {etTXT, "txt"}, {etCSV, "csv"}, {etDIF, "dif"}, {etSYLK, "slk"}};
    // For TLumarASCII the extension follows the export type. After etSYLK is set, for example, the
    // default is "slk" and the filter has to contain "*.slk"; the "txt" row in the table above
    // holds for a newly created component.
    for (const auto& [type, ext] : types) {
        ascii.SetExportType(type);
        auto editor = EditorOf(ascii, "FileName");
        auto* files = dynamic_cast<TLFileNameProperty*>(editor.get());
        EXPECT_EQ(files->DefaultExt(), ext);
        EXPECT_NE(files->Filter().find("*." + ext), std::string::npos) << files->Filter();
    }
}

TEST_F(Registration, AFileNameEditorPicksWithTheCurrentValueAndStoresTheChoice) {
    TLumarXLS xls;
    xls.SetFileName("old.xls");
    auto editor = EditorOf(xls, "FileName");
    {
        TQuestionScript script;
        // An empty optional stands for a cancelled picker.
        script->AnswerFile(std::nullopt);
        editor->Edit();
        // The picker must open on the value the property holds now, not on an empty name.
        EXPECT_EQ(script->Asked().back().Text, QStringLiteral("old.xls"));
    }
    EXPECT_EQ(xls.FileName(), "old.xls");
    EXPECT_EQ(Designer.ModifiedCount, 0) << "a cancelled picker changes nothing";
    {
        TQuestionScript script;
        script->AnswerFile(QStringLiteral("/tmp/new.xls"));
        // The same editor object is used again, so a cancelled run must leave it usable. Storing
        // the choice raises the modified count by exactly one.
        editor->Edit();
    }
    EXPECT_EQ(xls.FileName(), "/tmp/new.xls");
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(Registration, DateAndTimeValueListsComeFromTheLocale) {
    TFormatSettings s = TFormatSettings::UsEnglish();
    s.ShortDateFormat = "dd.mm.yyyy";
    s.LongDateFormat = "d mmmm yyyy";
    s.ShortTimeFormat = "hh:nn";
    s.LongTimeFormat = "hh:nn:ss";
    // Has to be in place before GetValues() runs, since the lists are built from the current
    // format settings. The four formats set above are distinct, so each position in a list can be
    // traced to its source.
    TFormatSettingsGuard locale(s);
    TLumarXML xml;
    std::vector<std::string> values;
    auto dateTime = EditorOf(xml.Formats(), "DateTimeFormat");
    EXPECT_TRUE(dateTime->GetAttributes() & paValueList);
    dateTime->GetValues(values);
    // Eight entries: both dates combined with both times, the time changing fastest, then the two
    // dates alone and the two times alone.
    EXPECT_EQ(values, (std::vector<std::string>{"dd.mm.yyyy hh:nn", "dd.mm.yyyy hh:nn:ss", "d mmmm yyyy hh:nn",
                                                "d mmmm yyyy hh:nn:ss", "dd.mm.yyyy", "d mmmm yyyy", "hh:nn",
                                                "hh:nn:ss"}));
    // The vector still holds the eight entries from before, so the exact match with two shows that
    // GetValues() replaces the contents and does not append.
    EditorOf(xml.Formats(), "DateFormat")->GetValues(values);
    EXPECT_EQ(values, (std::vector<std::string>{"dd.mm.yyyy", "d mmmm yyyy"}));
    EditorOf(xml.Formats(), "TimeFormat")->GetValues(values);
    EXPECT_EQ(values, (std::vector<std::string>{"hh:nn", "hh:nn:ss"}));

    // Typed freely, too.
    dateTime->SetValue("yyyy-mm-dd hh:nn");
    EXPECT_EQ(xml.Formats().DateTimeFormat(), "yyyy-mm-dd hh:nn");
    // The value typed is not in the list, yet it is stored and counted as one modification: the
    // list only offers suggestions.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

TEST_F(Registration, TheVersionEditorShowsTheSuitesVersionReadOnly) {
    TLumarSQL sql;
    // Gives the component a stored version that differs from the suite's, so the test can tell
    // which of the two the editor shows.
    sql.SetVersion("1.0 (edited in a form file)");
    TLumarDialog dialog;
    // TLumar and TLumarDialog have separate bindings for this property, so one object of each kind
    // is tried.
    for (TPersistent* p : {static_cast<TPersistent*>(&sql), static_cast<TPersistent*>(&dialog)}) {
        auto editor = EditorOf(*p, "_Version");
        ASSERT_NE(dynamic_cast<TLumarVersionProperty*>(editor.get()), nullptr) << p->ClassName();
        EXPECT_EQ(editor->GetValue(), "2.25");
        EXPECT_TRUE(editor->GetAttributes() & paReadOnly);
        // The write is ignored without an exception. Both the stored text and the modified count
        // are checked after the loop.
        editor->SetValue("9.99");
    }
    EXPECT_EQ(sql.Version(), "1.0 (edited in a form file)");
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(Registration, FieldNamesOfAClosedDatasetAreListedAndItIsClosedAgain) {
    auto people = MakePeople(/*open=*/false);
    TLumarXLS xls;
    xls.SetDataSet(people.get());
    // The format reaches the dataset through the collection and the component that own it, so it
    // has to be added here and not created on its own.
    TxlsFieldFormat& format = xls.FieldFormats().Add();
    auto editor = EditorOf(format, "FieldName");
    ASSERT_NE(dynamic_cast<TLExcelFieldNameProperty*>(editor.get()), nullptr);
    // Compared without a mask: the value list is the only attribute, so the name can also be
    // typed.
    EXPECT_EQ(editor->GetAttributes(), paValueList);
    std::vector<std::string> values;
    editor->GetValues(values);
    EXPECT_EQ(values, (std::vector<std::string>{"Id", "Name", "City", "Age", "Zip"}));
    // The editor opened the dataset to read its fields and must restore the state it found.
    // Leaving it open would change the user's form as a side effect of showing a list.
    EXPECT_FALSE(people->Active());

    people->Open();
    // Five names again, not ten, because the list is refilled from empty.
    editor->GetValues(values);
    EXPECT_EQ(values.size(), 5u);
    EXPECT_TRUE(people->Active()) << "an open dataset stays open";
}

TEST_F(Registration, FieldNamesAreEmptyWithoutADatasetOrWhenItFailsToOpen) {
    TLumarXLS xls;
    TxlsFieldFormat& format = xls.FieldFormats().Add();
    // The leftover entry shows that the list is cleared even when there are no names to put in it.
    std::vector<std::string> values{"stale"};
    EditorOf(format, "FieldName")->GetValues(values);
    EXPECT_TRUE(values.empty());

    TFailingDataSet broken;
    // With a field defined, an empty list can only result from the failed opening, not from a
    // dataset without fields.
    broken.AddFieldDef("Id", ftInteger);
    xls.SetDataSet(&broken);
    values = {"stale"};
    // The exception from opening must stay inside GetValues(); if it escaped, the test would fail
    // here instead of reaching the check.
    EditorOf(format, "FieldName")->GetValues(values);
    EXPECT_TRUE(values.empty());

    TxlsFieldFormat loose;   // a format outside any component
    EditorOf(loose, "FieldName")->GetValues(values);
    EXPECT_TRUE(values.empty());
}

TEST_F(Registration, UnboundPropertiesGetTheDesignersPlainEditors) {
    TLumarASCII ascii;
    auto exportType = EditorOf(ascii, "ExportType");
    EXPECT_TRUE(exportType->GetAttributes() & paValueList);
    std::vector<std::string> values;
    exportType->GetValues(values);
    EXPECT_EQ(values, (std::vector<std::string>{"etTXT", "etCSV", "etDIF", "etSYLK"}));
    // The text is converted to the enumeration value of that name. The designer is notified only
    // when the stored value really changes, which the repeated call below confirms.
    exportType->SetValue("etCSV");
    EXPECT_EQ(ascii.ExportType(), etCSV);
    EXPECT_EQ(Designer.ModifiedCount, 1);
    exportType->SetValue("etCSV");
    EXPECT_EQ(Designer.ModifiedCount, 1) << "an unchanged value is no modification";

    // A value the property does not know is refused with the registry's
    // message and leaves the value as it was.
    EXPECT_THROW(exportType->SetValue("etPDF"), std::exception);
    EXPECT_EQ(ascii.ExportType(), etCSV);
    // Null means that no editor is available for the property, so code that asks for an arbitrary
    // property has to check before using the result.
    EXPECT_EQ(EditorOf(ascii, "Header"), nullptr) << "string lists have their own editor in the host";
}
