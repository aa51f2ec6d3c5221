// The export dialog's options file: what a save writes for each type, a
// save and load restoring the window for all thirteen types, bad files,
// the buttons and the automatic load and save, and a file saved here run by
// lumar-export --options giving the same bytes as Start in the dialog.

#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../unit/TempDir.h"
#include "cli/ExportSource.h"
#include "dialog/LumarDialogProgress.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "support/DialogFixture.h"
#include "ui/ListItems.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Joins the section names with single spaces in the order the file gives them, so one string
// comparison covers presence, absence and order. A file without sections gives an empty string.
std::string Sections(const std::string& file) {
    TStringList sections;
    TIniFile(file).ReadSections(sections);
    std::string names;
    for (int i = 0; i < sections.Count(); ++i) names += (i ? " " : "") + sections[i];
    return names;
}

// Shared base of the options file tests. ChangeEverything supplies a window that differs from its
// defaults on many pages, and Dir holds the files written by a test.
class DialogOptions : public TDialogTest {
protected:
    // Gives every page of `w` values other than the defaults.
    static void ChangeEverything(TLumarDialogF& w) {
        // Values are set for many export types whatever the current type is. The section test
        // relies on this: settings of other types are changed too, yet must not appear in the
        // file. Select the type before calling, because the caption grid's columns depend on it.
        w.SetShowFile(false);
        w.SetSkipRecCount(1);
        w.SetGoToFirstRecord(false);
        // Beta goes in before Alpha, the reverse of the data set's order, so a load that put the
        // fields back in source order would be noticed.
        Select(w.lstAvailableFields, QStringLiteral("Beta"));
        w.bAddOneExportedFieldClick();
        Select(w.lstAvailableFields, QStringLiteral("Alpha"));
        w.bAddOneExportedFieldClick();
        w.SetDateFmt("yyyy-mm-dd");
        w.AddUserFormatItem(QStringLiteral("Gamma"), QStringLiteral("0.000"));
        w.memHeader->setPlainText(QStringLiteral("Report\nsecond line"));
        w.memFooter->setPlainText(QStringLiteral("End"));
        // Cells are addressed by column and then row. Rows follow the data set and not the order
        // of the chosen fields, so row 0 is Alpha and row 1 is Beta.
        w.sgrCaptions->SetCell(1, 0, QStringLiteral("Number"));
        // A negative column number means that the current type has no such column. CSV has neither
        // width nor alignment, Excel has widths and text has both, so each cell is written only
        // where its column exists.
        if (w.sgrCaptions->WidthColumn() >= 0) w.sgrCaptions->SetCell(w.sgrCaptions->WidthColumn(), 1, QStringLiteral("33"));
        if (w.sgrCaptions->AlignColumn() >= 0)
            w.sgrCaptions->SetCell(w.sgrCaptions->AlignColumn(), 0, QStringLiteral("Right"));
        w.SetXLSSheetTitle("Orders");
        w.SetXLSStripStyle(ssRow);
        ItemFormat(w.lstXLSFields->topLevelItem(0))->Font().SetSize(19);
        ItemFormat(w.lstXLSOptions->topLevelItem(3))->Fill().SetBackground(clrRed);
        // The styles page is brought up before its add button is used, since click() does nothing
        // on a disabled button. The line after the click needs the new row: topLevelItem(0) is
        // null in an empty list.
        w.pcXLSFormats->setCurrentWidget(w.tshXLSStyles);
        w.tbtAddXLSStyle->click();
        ItemFormat(w.lstXLSStyles->topLevelItem(0))->Font().SetSize(25);
        w.SetRTFPageOrientation(poLandscape);
        w.RTFExp.Options().DefaultFont().SetSize(14);
        w.SetHTMLTitle("Orders");
        w.SetHTMLColor(hcHeadBackground, 0x123456);
        w.SetHTMLCellPadding(7);
        w.SetXMLEncoding("UTF-8");
        w.SetXMLStandalone(false);
        w.SetTXTSpacing(3);
        w.SetCSVComma('|');
        w.SetSQLTableName("ORDERS_COPY");
        w.SetSQLCommitRecCount(50);
    }
    TTempDir Dir;
};

TEST_F(DialogOptions, ASavedFileLoadsBackIntoAFreshWindowForEveryType) {
    // The loop counter is the export type itself, from 0 to 12, and also goes into the file names,
    // so no pass reads the file of another.
    for (int t = 0; t < AllowedExportCount; ++t) {
        SCOPED_TRACE(LumarExportCaptions[t]);
        const std::string first = Dir.File("first" + std::to_string(t) + ".cfg");
        const std::string second = Dir.File("second" + std::to_string(t) + ".cfg");
        {
            // The block limits the reference to the first window, because the next Open puts a new
            // window in its place.
            TLumarDialogF& w = Open();
            w.SetExportType(static_cast<TAllowedExport>(t));
            ChangeEverything(w);
            w.SaveExportOptions(first);
        }
        TLumarDialogF& w = Open();   // a fresh window on the component's values
        w.LoadExportOptions(first);
        // The type was never set on this window, so it can only have come from the file.
        EXPECT_EQ(w.GetExportType(), t);
        EXPECT_EQ(Captions(w.lstExportedFields), "Beta Alpha");
        EXPECT_FALSE(w.State().GoToFirstRecord);
        w.SaveExportOptions(second);
        // Comparing two saves byte by byte finds any saved value that the load dropped or altered,
        // without listing the keys here. A key missing from both saves would not show, which is
        // what the section test is for.
        EXPECT_EQ(ReadFile(second), ReadFile(first)) << "everything saved came back";
    }
}

TEST_F(DialogOptions, EachTypeWritesTheSectionsOfItsPages) {
    // The strings fix the order of the sections as well as their presence. For Excel the entries
    // of the chosen fields come first, BETA and ALPHA, followed by the remaining fields in source
    // order, and the single strip style closes the list.
    const std::pair<TAllowedExport, const char*> cases[] = {
        {aeDBF, "GENERAL FIELDS"},
        {aeSQL, "GENERAL FIELDS HEADER FOOTER SQL"},
        {aeXML, "GENERAL FORMATS USER_FORMATS FIELDS XML"},
        {aeCSV, "GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS CSV"},
        {aeTXT, "GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS ALIGN WIDTH TXT"},
        {aeLaTeX, "GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS"},
        {aeXLS, "GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS WIDTH XLS XLS_FIELD_BETA XLS_FIELD_ALPHA "
                "XLS_FIELD_GAMMA XLS_FIELD_DELTA XLS_FIELD_MEMO XLS_OPTION_HEADER XLS_OPTION_CAPTION "
                "XLS_OPTION_AGGREGATE XLS_OPTION_FOOTER XLS_STYLE_ITEM_1"},
    };
    for (const auto& [type, expected] : cases) {
        TLumarDialogF& w = Open();
        w.SetExportType(type);
        ChangeEverything(w);
        // The same file name is saved over in every pass. A section left behind by the type
        // before, such as ALIGN from text when LaTeX follows, would make the comparison fail.
        const std::string file = Dir.File("s.cfg");
        w.SaveExportOptions(file);
        EXPECT_EQ(Sections(file), expected) << LumarExportCaptions[type];
    }
}

TEST_F(DialogOptions, HTMLColoursComeBackAndAreTheColoursAnExportUses) {
    const std::string file = Dir.File("html.cfg");
    {
        TLumarDialogF& w = Open();
        w.SetExportType(aeHTML);
        w.SetHTMLColor(hcOddRowBackground, 0x00ABCDEF);
        w.SaveExportOptions(file);
    }
    TLumarDialogF& w = Open();
    w.LoadExportOptions(file);
    EXPECT_EQ(w.State().HTMLOddRowBackgroundColor, 0x00ABCDEFu);
    // A TColor keeps red in its lowest byte: 0x00ABCDEF splits into blue AB, green CD and red EF,
    // which QColor takes in the order red, green, blue.
    EXPECT_EQ(w.paHTMLOddRowCol[0]->palette().color(QPalette::Window), QColor(0xEF, 0xCD, 0xAB));
    // CopyToExport returns the component that will run. Its address is compared through the base
    // class to show that the HTML component was chosen; the next line then reads the colour it was
    // given.
    EXPECT_EQ(&CopyToExport(w.ExtractOptions(), w, false), static_cast<TLumar*>(&w.HTMLExp));
    EXPECT_EQ(w.HTMLExp.TableOptions().OddRowBgColor(), 0x00ABCDEFu);
}

TEST_F(DialogOptions, AMissingFileResetsTheChoicesToTheirDefaults) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeXLS);
    // All the choices checked below are first moved away from their defaults, otherwise a load
    // that did nothing would pass.
    ChangeEverything(w);
    w.SetExportType(aeXLS);
    // A file that does not exist is no error for the window: every key is simply absent and takes
    // its default. ExportType then reads as 0, which is Excel.
    w.LoadExportOptions(Dir.File("missing.cfg"));
    EXPECT_EQ(w.GetExportType(), aeXLS) << "ExportType 0";
    EXPECT_EQ(w.lstExportedFields->topLevelItemCount(), 0);
    EXPECT_TRUE(w.memHeader->toPlainText().isEmpty());
    EXPECT_EQ(w.sgrCaptions->Cell(1, 0), QString());
    // This is the width of Beta, which ChangeEverything had set to 33.
    EXPECT_EQ(w.sgrCaptions->Cell(2, 1), QStringLiteral("0"));
    EXPECT_NE(ItemFormat(w.lstXLSFields->topLevelItem(0))->Font().Size(), 19) << "Excel entries reset";
    EXPECT_EQ(w.lstXLSStyles->topLevelItemCount(), 1) << "strip styles stay";
    // An empty name gives the path of the temporary folder itself. It exists but cannot be read as
    // an options file, so it raises an error where a missing file does not.
    EXPECT_THROW(w.LoadExportOptions(Dir.File("")), Exception) << "a folder is no options file";
}

TEST_F(DialogOptions, BadValuesKeepDefaultsAndABadColourStopsWithAnError) {
    const std::string file = Dir.File("bad.cfg");
    {
        // The file mixes values that are skipped or replaced with one that stops the load. The bad
        // colour comes after the title, so the test can tell what was taken over before the error.
        TIniFile ini(file);
        ini.WriteString("GENERAL", "ExportType", "99");
        ini.WriteString("GENERAL", "SkipRecCount", "many");
        ini.WriteString("GENERAL", "ShowFile", "perhaps");
        ini.WriteString("FIELDS", "field0", "Gamma");
        ini.WriteString("FIELDS", "field1", "NoSuchField");
        ini.WriteString("CAPTIONS", "Nobody", "x");
        ini.WriteString("HTML", "Title", "Read before");
        ini.WriteString("HTML", "BackgroundColor", "no colour");
    }
    // The property is False by default and is switched on before the window opens, because the
    // load button is clicked further down.
    Dialog.SetSaveLoadButtons(true);
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    // The window is moved to 4 so that the 0 found after the load can be recognised as the
    // component's value and not the window's earlier one.
    w.SetSkipRecCount(4);
    // The colour is what raises the error; the bad type, number and switch in GENERAL are passed
    // over.
    EXPECT_THROW(w.LoadExportOptions(file), EConvertError);
    EXPECT_EQ(w.GetExportType(), aeHTML) << "a type that is not offered leaves the type";
    EXPECT_EQ(w.State().SkipRecCount, 0) << "not a number: the component's value";
    EXPECT_TRUE(w.State().ShowFile);
    // The unknown name field1 is dropped and the valid field0 is kept.
    EXPECT_EQ(Captions(w.lstExportedFields), "Gamma");
    EXPECT_EQ(w.State().HTMLTitle, "Read before") << "what was read before the error stays";

    TQuestionScript script;
    // The same file now goes through the button: first the file question gets its path, then the
    // error message gets its OK. Here the exception must end in a message instead of leaving the
    // click.
    script->AnswerFile(QString::fromStdString(file));
    script->AnswerMessage(mrOk);
    w.bLoadOptions->click();
    ASSERT_FALSE(script->Asked().empty());
    EXPECT_NE(script->Asked().back().Text.indexOf(QStringLiteral("no colour")), -1) << "the error is shown";
    // The path chosen in the file question is kept although the load failed.
    EXPECT_EQ(w.State().OptionsFileName, file);
}

TEST_F(DialogOptions, TheWindowLoadsWhenItOpensAndSavesWhenItCloses) {
    const std::string file = Dir.File("auto.cfg");
    {
        TIniFile ini(file);
        // The file is written by hand with two keys, so a type of CSV and the comma '#' in the
        // window can come only from loading it on opening.
        ini.WriteInteger("GENERAL", "ExportType", aeCSV);
        ini.WriteString("CSV", "Comma", "#");
    }
    Dialog.SetOptionsFileName(file);
    Dialog.SetAutoLoadOptions(true);
    Dialog.SetAutoSaveOptions(true);
    TLumarDialogF& w = Open();
    EXPECT_EQ(w.GetExportType(), aeCSV);
    EXPECT_EQ(w.State().CSVComma, '#');
    // A value different from the one in the file is needed to tell a save on closing from a file
    // left untouched.
    w.SetCSVComma('!');
    w.done(mrCancel);   // however the window closes
    // A new reader opens the file again, so the value is taken from disk.
    EXPECT_EQ(TIniFile(file).ReadString("CSV", "Comma", ""), "!");

    // A save that fails is reported, and the window closes all the same.
    Dialog.SetOptionsFileName(Dir.File("no/such/folder/auto.cfg"));
    // Opening succeeds with a path in a folder that does not exist, because loading treats it like
    // any missing file. The script is created after this line, as the first message is expected on
    // closing.
    TLumarDialogF& v = Open();
    TQuestionScript script;
    script->AnswerMessage(mrOk);
    v.done(mrCancel);
    EXPECT_FALSE(v.isVisible());
}

// The same source through the dialog (Start) and through lumar-export with
// the options file the dialog saved.
class DialogAndCommandLine : public DialogOptions {
protected:
    void SetUp() override {
        // The fixture's own set-up has to run first, since the last line here replaces the data
        // set of the dialog.
        DialogOptions::SetUp();
        Csv = Dir.File("source.csv");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is opened below. The values contain an ampersand, doubled quotes, angle
        // brackets and an empty note, which the writers have to quote or escape.
        std::ofstream(Csv, std::ios::binary) << "Id,Customer,Amount,Note\n1,Smith & Sons,12.5,first\n"
                                                "2,\"Quote \"\"Ltd\"\"\",7.25,\n3,<Tag>,100,last\n";
        cli::TSourceOptions source;
        source.Csv = Csv;
        // The dialog's data set is opened by the command line's own function, so both sides start
        // from the same field types and a difference in the output cannot come from reading the
        // source.
        CsvData = cli::OpenSource(source);
        Dialog.SetDataSet(CsvData.get());
    }
    void Start(TLumarDialogF& w) {
        w.SetShowFile(false);
        // The end of the export is reported while the progress window is still open. The click is
        // posted with a zero timer so that it runs once control is back in the event loop; with
        // the window as context it is dropped if the window goes first.
        Dialog.OnEndExport = [&w](TLumar&) {
            auto* progress = w.findChild<TLumarDialogProgressF*>();
            QTimer::singleShot(0, progress, [progress] { progress->bButton->click(); });
        };
        w.bStartClick();
    }
    // lumar-export's exit code; its error output goes to `errors`.
    int RunCommandLine(const QStringList& arguments, QString* errors = nullptr) {
        QProcess p;
        // The command line runs in the code page the dialog runs in.
        p.start(QStringLiteral(LUMAR_EXPORT_PROGRAM),
                QStringList{QStringLiteral("--quiet"), QStringLiteral("--codepage"), QString::number(ActiveCodePage())} +
                    arguments);
        // The wait is limited to 60000 milliseconds, one minute, and the error output is read
        // after it so that the text is complete when the program has ended.
        p.waitForFinished(60000);
        if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QString Q(const std::string& s) { return QString::fromStdString(s); }
    std::string Csv;
    // Owns the data set that Dialog refers to through a plain pointer.
    std::unique_ptr<TDataSet> CsvData;
};

TEST_F(DialogAndCommandLine, AnOptionsFileRunByTheCommandLineWritesTheDialogsBytes) {
    const std::pair<TAllowedExport, const char*> cases[] = {{aeCSV, "csv"}, {aeHTML, "html"}, {aeXLS, "xls"}, {aeSQL, "sql"}};
    for (const auto& [type, extension] : cases) {
        SCOPED_TRACE(extension);
        Dialog.SetDataSet(CsvData.get());
        TLumarDialogF& w = Open();
        // The type is chosen before the fields and captions are filled in, as in ChangeEverything,
        // because the layout of the caption grid depends on it.
        w.SetExportType(type);
        const std::string fromDialog = Dir.File(std::string("orders.") + extension);
        w.SetFileName(fromDialog);
        Select(w.lstAvailableFields, QStringLiteral("Customer"));
        w.bAddOneExportedFieldClick();
        Select(w.lstAvailableFields, QStringLiteral("Amount"));
        w.bAddOneExportedFieldClick();
        // Row 1 is Customer, the second field of the source after Id, whichever fields were added
        // to the export.
        w.sgrCaptions->SetCell(1, 1, QStringLiteral("Client"));
        w.memHeader->setPlainText(QStringLiteral("Orders"));
        w.SetCSVComma('|');
        w.SetHTMLTitle("Orders");
        // Excel, HTML and CSV settings are made in every pass. Those that do not belong to the
        // type under test must change neither output.
        ItemFormat(w.lstXLSFields->topLevelItem(0))->Font().SetSize(15);
        w.SetXLSStripStyle(ssCol);
        w.pcXLSFormats->setCurrentWidget(w.tshXLSStyles);
        w.tbtAddXLSStyle->click();
        ItemFormat(w.lstXLSStyles->topLevelItem(0))->Fill().SetBackground(clrYellow);
        // The export runs before the options are saved, and both use the same unchanged window, so
        // the file describes the export just made.
        Start(w);
        const std::string cfg = Dir.File(std::string("orders-") + extension + ".cfg");
        w.SaveExportOptions(cfg);

        // The same name in another folder: the SQL table is named after it.
        const std::string fromScript = Dir.File(std::string("cli/orders.") + extension);
        // The folder must exist before the program is started, since its output goes there.
        std::filesystem::create_directories(Dir.File("cli"));
        QString errors;
        // The error output is attached to the assertion, because a failing program leaves no
        // output file worth comparing.
        ASSERT_EQ(RunCommandLine({QStringLiteral("--csv"), Q(Csv), QStringLiteral("--options"), Q(cfg),
                                  QStringLiteral("-o"), Q(fromScript)},
                                 &errors),
                  0)
            << errors.toStdString();
        const std::string expected = ReadFile(fromDialog);
        // Without this check two empty results would count as equal.
        ASSERT_FALSE(expected.empty());
        // The contents are compared inside EXPECT_TRUE, so that a difference does not print a
        // whole binary spreadsheet into the test log.
        EXPECT_TRUE(ReadFile(fromScript) == expected) << "the bytes differ";
    }
}

TEST_F(DialogAndCommandLine, BadOptionsFilesFailInOneLineAndWriteNothing) {
    const std::string out = Dir.File("out.csv");
    // Writes the text as it stands and returns the full path, which lets the table below create
    // its files while it is being built.
    auto write = [this](const char* name, const std::string& text) {
        const std::string file = Dir.File(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    };
    // Type numbers start at 0, so the thirteen types end at 12 and 13 is the first one out of
    // range. Type 3 is HTML and type 0 is Excel, which makes the program read the section holding
    // the bad value. A missing file is an error here, unlike in the window.
    const std::pair<std::string, const char*> cases[] = {
        {Dir.File("missing.cfg"), "Cannot read the options file"},
        {Dir.File(""), "is not a regular file"},
        {write("type.cfg", "[GENERAL]\r\nExportType=13\r\n"), "names export type 13"},
        {write("colour.cfg", "[GENERAL]\r\nExportType=3\r\n[HTML]\r\nFontColor=teal-ish\r\n"), "teal-ish"},
        {write("format.cfg", "[GENERAL]\r\nExportType=0\r\n[XLS_FIELD_ID]\r\nFontUnderline=9\r\n"), "FontUnderline"},
    };
    for (const auto& [cfg, message] : cases) {
        QString errors;
        EXPECT_EQ(RunCommandLine({QStringLiteral("--csv"), Q(Csv), QStringLiteral("--options"), Q(cfg),
                                  QStringLiteral("-o"), Q(out)},
                                 &errors),
                  1)
            << cfg;
        EXPECT_NE(errors.indexOf(QLatin1String(message)), -1) << errors.toStdString();
        // One line feed means that the message is a single line with nothing before or after it.
        EXPECT_EQ(errors.count(u'\n'), 1) << errors.toStdString();
        // The cases share one output path, so a file written by any of them would be found here.
        EXPECT_FALSE(std::filesystem::exists(out)) << cfg;
    }
    // A truncated file reads as far as it goes.
    const std::string cut = write("cut.cfg", "[GENERAL]\r\nExportType=7\r\n[CSV]\r\nComma=;\r\n[FIELD");
    // Type 7 is CSV. Its section is complete, while the unfinished section header at the end adds
    // nothing, so the run succeeds with no chosen fields.
    EXPECT_EQ(RunCommandLine({QStringLiteral("--csv"), Q(Csv), QStringLiteral("--options"), Q(cut),
                              QStringLiteral("-o"), Q(out)}),
              0);
    // The semicolon proves that the comma setting before the cut was used. The amount 12.5 appears
    // as 12.50 through the default number format.
    EXPECT_NE(ReadFile(out).find("\"Smith & Sons\";\"12.50\""), std::string::npos) << ReadFile(out);
    // The destination is the caller's.
    QString errors;
    // The exit code is 2 when the output option is left out, as against 1 for a bad options file,
    // and the message names the option.
    EXPECT_EQ(RunCommandLine({QStringLiteral("--csv"), Q(Csv), QStringLiteral("--options"), Q(cut)}, &errors), 2);
    EXPECT_NE(errors.indexOf(QLatin1String("-o FILE")), -1) << errors.toStdString();
}

}  // namespace
