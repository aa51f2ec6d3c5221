// Exports started from the export dialog: the chosen component takes the
// dialog's fields, captions and options and writes the file, which is read
// back; the host's handlers hear the export; a stop request is asked; an
// error is shown and the window stays open.

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../unit/TempDir.h"
#include "dialog/LumarDialogProgress.h"
#include "support/DialogFixture.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Fixture for exports that run to their end inside a test. Start is for exports that reach
// OnEndExport; tests in which none is expected press the start button themselves.
class DialogStart : public TDialogTest {
protected:
    // Starts the export with ShowFile off, pressing the progress window's
    // OK once the export is over, as a person would.
    void Start(TLumarDialogF& w) {
        w.SetShowFile(false);
        // The host's handler is copied and called first, so a test can set its own before Start.
        // The wrapper stays installed afterwards and holds a reference to the window.
        auto hostEnd = Dialog.OnEndExport;
        Dialog.OnEndExport = [&w, hostEnd](TLumar& e) {
            if (hostEnd) hostEnd(e);
            auto* progress = w.findChild<TLumarDialogProgressF*>();
            // A failed assertion here leaves the lambda, not the test, and so keeps the next line
            // from using a null pointer.
            ASSERT_NE(progress, nullptr);
            // The click is posted and not made directly, because the export is still reporting its
            // end. It runs when the progress window waits for its button.
            QTimer::singleShot(0, progress, [progress] { progress->bButton->click(); });
        };
        // Control comes back once the progress window has been closed, which is why its absence
        // can be checked right after.
        w.bStartClick();
        EXPECT_EQ(w.findChild<TLumarDialogProgressF*>(), nullptr) << "the progress window is gone";
    }
    TTempDir Dir;
};

}  // namespace

TEST_F(DialogStart, ExportsTheChosenFieldsWithTheirCaptionsAndTheTypesOptions) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeCSV);
    w.SetFileName(Dir.File("out.csv"));
    // Fields are added in the order they should be written, Beta ahead of Alpha, which is not
    // their order in the source.
    Select(w.lstAvailableFields, QStringLiteral("Beta"));
    w.bAddOneExportedFieldClick();
    Select(w.lstAvailableFields, QStringLiteral("Alpha"));
    w.bAddOneExportedFieldClick();
    w.sgrCaptions->SetCell(1, 1, QStringLiteral("Name"));   // row of Beta
    // These two options are changed in the controls and not through setters, so the start has to
    // collect what the page shows.
    w.edCSVComma->setText(QStringLiteral("|"));
    w.chCSVQuoteStrings->setChecked(false);
    Start(w);
    // The first line joins the caption given to Beta with the plain name of Alpha. Each record
    // follows as Beta, bar, Alpha, without quotes because quoting was switched off.
    EXPECT_EQ(ReadFile(Dir.File("out.csv")), "Name|Alpha\r\none|1\r\ntwo|2\r\nthree|3\r\n");
    // CSV and text share one component; the text export further down is compared with the same
    // address.
    EXPECT_EQ(w.CurrentExport(), &w.ASCIIExp);
    EXPECT_TRUE(w.isVisible()) << "the dialog stays open for the next export";
}

TEST_F(DialogStart, WithoutAChoiceEveryFieldButTheLargeObjectsIsExported) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeSQL);
    w.SetFileName(Dir.File("orders.sql"));
    Start(w);
    const std::string script = ReadFile(Dir.File("orders.sql"));
    // The table name is taken from orders.sql, without the extension and in capitals.
    EXPECT_NE(script.find("INSERT INTO ORDERS"), std::string::npos) << "table name from the file name";
    EXPECT_NE(script.find("(Alpha,Beta,Gamma,Delta)"), std::string::npos) << script.substr(0, 200);
    EXPECT_EQ(script.find("Memo"), std::string::npos);
}

TEST_F(DialogStart, TheHostHearsTheExportAndMayOverrideAStop) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeTXT);
    w.SetFileName(Dir.File("out.txt"));
    std::vector<std::string> heard;
    // The handlers note the address of the sender as well: a trailing question mark in the list
    // would mean that another object was passed.
    Dialog.OnBeginExport = [&](TLumar& e) { heard.push_back(&e == &w.ASCIIExp ? "begin" : "begin?"); };
    Dialog.OnExportedRecord = [&](TLumar& e, int32_t recNo) {
        heard.push_back("record " + std::to_string(recNo));
        // Records are numbered from 0, so the stop is requested after the first one and two remain
        // to show whether the export goes on.
        if (recNo == 0) e.Abort();   // as the progress window's button does
    };
    Dialog.OnStopExport = [&](TLumarDialog& d, bool& canContinue) {
        // The flag arrives holding the person's decision. After Yes to aborting it is false, noted
        // as "stop"; setting it to true makes the host's word final.
        heard.push_back(std::string("stop ") + (canContinue ? "go on" : "stop") + (&d == &Dialog ? "" : "?"));
        canContinue = true;
    };
    Dialog.OnEndExport = [&](TLumar&) { heard.push_back("end"); };
    TQuestionScript script;
    script->AnswerMessage(mrYes);
    Start(w);
    // The full order matters: the question comes between record 0 and record 1, and the end is
    // reported once after the last record.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "record 0", "stop stop", "record 1", "record 2", "end"}));
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Text, QStringLiteral("Do you want to abort export?"));
    // No is the default button, so pressing Enter by habit does not end an export.
    EXPECT_EQ(script->Asked()[0].Default, mrNo);
    // An overridden stop must leave no trace in the component.
    EXPECT_FALSE(w.ASCIIExp.Aborted());
}

TEST_F(DialogStart, AnExportThatFailsIsShownAndTheWindowStaysOpen) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeCSV);
    w.SetFileName(Dir.File("no/such/folder/out.csv"));
    w.SetShowFile(false);
    TQuestionScript script;
    script->AnswerMessage(mrOk);
    // The real button is clicked so that the error passes through the dialog's own handling and
    // ends in a message.
    QTest::mouseClick(w.bStart, Qt::LeftButton);
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Icon, miError);
    EXPECT_TRUE(w.isVisible());
    // The progress window has to go away after a failure too, without anyone pressing its button.
    EXPECT_EQ(w.findChild<TLumarDialogProgressF*>(), nullptr);
}

TEST_F(DialogStart, AHeaderTheCodePageCannotHoldStopsTheStartWithAMessage) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeTXT);
    w.SetFileName(Dir.File("out.txt"));
    // The two escaped bytes form one UTF-8 character that the code page cannot hold, while the
    // word before it causes no trouble.
    w.memHeader->setPlainText(QString::fromUtf8("Umsatz \xD0\x96"));
    TQuestionScript script;
    script->AnswerMessage(mrOk);
    QTest::mouseClick(w.bStart, Qt::LeftButton);
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Icon, miError);
    EXPECT_TRUE(script->Asked()[0].Text.contains(QString::fromUtf8("\xD0\x96"))) << "names the character";
    // The stream cannot be opened when no file exists, so the check comes before any output was
    // created.
    EXPECT_FALSE(std::ifstream(Dir.File("out.txt")).good()) << "nothing written";
    EXPECT_EQ(w.Pages->currentWidget(), w.tshHeaderFooter) << "the memo holding it is shown";
}

namespace {

// Presses the progress window's button when record `at` is exported and
// notes what the window shows while the stop question is asked.
struct TStopPress {
    // The handler installed on the dialog keeps a pointer to this object, so the object has to
    // stay where it is and outlive the export.
    TLumarDialogF& W;
    int32_t At;
    QString StatusWhileAsked;
    // Stays at -1 if nothing fills it in, which cannot be confused with a count of rows.
    int64_t CountWhileAsked = -1;
    void Install(TLumarDialog& d) {
        d.OnExportedRecord = [this](TLumar&, int32_t recNo) {
            // The click happens in the middle of the export, while the progress window exists, and
            // the request is dealt with after this record.
            if (recNo == At) W.findChild<TLumarDialogProgressF*>()->bButton->click();
        };
    }
};

}  // namespace

TEST_F(DialogStart, NoToTheStopQuestionGoesOnAndYesEndsWithAborted) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeCSV);
    w.SetFileName(Dir.File("out.csv"));
    w.SetShowFile(false);
    // Record 1 is the second one, so two rows have been written when the question comes up.
    TStopPress press{w, 1, {}, -1};
    press.Install(Dialog);
    // Filled in while the stop is being decided and used again when the export ends; it is the
    // same progress window throughout one run.
    TLumarDialogProgressF* seen = nullptr;
    QString after;
    int64_t countAfter = -1;
    TQuestionScript script;
    script->AnswerMessage(mrNo);
    // The handler leaves the flag alone, so the scripted answer decides. It also runs after No,
    // which is what makes it a place to read the paused window.
    Dialog.OnStopExport = [&](TLumarDialog&, bool&) {
        seen = w.findChild<TLumarDialogProgressF*>();
        press.StatusWhileAsked = seen->laStatusValue->text();
        press.CountWhileAsked = seen->ExportedRows();
    };
    Dialog.OnEndExport = [&](TLumar&) {
        after = seen->laStatusValue->text();
        countAfter = seen->ExportedRows();
        QTimer::singleShot(0, seen, [seen] { seen->bButton->click(); });
    };
    w.bStartClick();
    EXPECT_EQ(press.StatusWhileAsked, QStringLiteral("Pause"));
    // Records 0 and 1 have been counted. The final count of 3 then shows that the export resumed
    // and skipped nothing.
    EXPECT_EQ(press.CountWhileAsked, 2);
    EXPECT_EQ(countAfter, 3) << "No goes on: every record";
    EXPECT_FALSE(w.ASCIIExp.Aborted());

    // A second answer is queued on the same script, and the second run presses the button at the
    // same record.
    script->AnswerMessage(mrYes);
    QString status;
    Dialog.OnEndExport = [&](TLumar&) {
        auto* progress = w.findChild<TLumarDialogProgressF*>();
        // The status is read in the posted call, once the end of the export has been dealt with,
        // and before the click that closes the window. The local string is still alive because
        // bStartClick waits for that click.
        QTimer::singleShot(0, progress, [progress, &status] {
            status = progress->laStatusValue->text();
            progress->bButton->click();   // ShowFile off: the window waits for this
        });
    };
    w.bStartClick();
    EXPECT_TRUE(w.ASCIIExp.Aborted());
    EXPECT_EQ(status, QStringLiteral("Aborted"));
    EXPECT_EQ(w.findChild<TLumarDialogProgressF*>(), nullptr);
}

TEST_F(DialogStart, WithoutConfirmAbortTheButtonStopsWithoutAsking) {
    // Set before the window is opened, as the other component properties in these tests are.
    Dialog.SetConfirmAbort(false);
    TLumarDialogF& w = Open();
    w.SetExportType(aeCSV);
    w.SetFileName(Dir.File("out.csv"));
    // The press comes at the first record. It uses OnExportedRecord, so it does not clash with the
    // end handler that Start installs.
    TStopPress press{w, 0, {}, -1};
    press.Install(Dialog);
    Start(w);
    EXPECT_TRUE(w.ASCIIExp.Aborted()) << "no question was scripted, none was asked";
}

TEST_F(DialogStart, ALargeObjectFirstOrAloneIsListedAndLeftOut) {
    // Listed in the dialog, left out of the export; alone, it leaves
    // nothing to export, which is said instead of writing rows of nothing.
    const struct {
        std::vector<std::string> Fields;
        std::string Listed, Columns;
    } cases[] = {
        {{"Memo", "Alpha", "Beta"}, "Memo Alpha Beta", "(Alpha,Beta)"},
        {{"Memo"}, "Memo", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Listed);
        auto data = std::make_unique<TMemDataSet>();
        // Field order is the point of the first case: the large object leads, so leaving it out
        // must not shift or lose the columns behind it.
        for (const std::string& name : c.Fields) {
            if (name == "Memo") data->AddFieldDef(name, ftMemo);
            else if (name == "Alpha") data->AddFieldDef(name, ftInteger);
            else data->AddFieldDef(name, ftString, 20);
        }
        for (int row = 1; row <= 2; ++row) {
            std::vector<TMemValue> values;
            // A record's values are built in the order of the field definitions, with a number for
            // Alpha and text for the others.
            for (const std::string& name : c.Fields)
                values.push_back(name == "Alpha" ? TMemValue(row) : TMemValue("text " + std::to_string(row)));
            data->AppendRecord(values);
        }
        data->Open();
        // The dialog is pointed at the new data set before the next line destroys the old one.
        // Moving the owner does not move the object, so the pointer just handed over stays valid.
        Dialog.SetDataSet(data.get());
        Data = std::move(data);

        TLumarDialogF& w = Open();
        // The dialog still lists the large object; it is dropped later, when the export picks its
        // columns.
        EXPECT_EQ(Captions(w.lstAvailableFields), c.Listed);
        EXPECT_TRUE(Dialog.Columns().ColumnIsBlob("Memo"));
        w.SetExportType(aeSQL);
        // The number of fields keeps the files apart: 3.sql for the first case and 1.sql for the
        // second.
        const std::string file = Dir.File(std::to_string(c.Fields.size()) + ".sql");
        w.SetFileName(file);
        if (!c.Columns.empty()) {
            Start(w);
            const std::string sql = ReadFile(file);
            EXPECT_NE(sql.find(c.Columns), std::string::npos) << sql;
            EXPECT_EQ(sql.find("Memo"), std::string::npos) << sql;
            Dialog.OnEndExport = nullptr;   // Start's handler holds the window
        } else {
            w.SetShowFile(false);
            // Should the export run after all, its progress window is closed
            // rather than left waiting for a person.
            Dialog.OnEndExport = [&w](TLumar&) {
                if (auto* progress = w.findChild<TLumarDialogProgressF*>())
                    QTimer::singleShot(0, progress, [progress] { progress->bButton->click(); });
            };
            TQuestionScript script;
            script->AnswerMessage(mrOk);
            QTest::mouseClick(w.bStart, Qt::LeftButton);
            // The handler refers to this window and has to be removed before the window is
            // destroyed at the end of the pass.
            Dialog.OnEndExport = nullptr;
            ASSERT_EQ(script->Asked().size(), 1u);
            EXPECT_EQ(script->Asked()[0].Icon, miError);
            EXPECT_TRUE(script->Asked()[0].Text.contains(QStringLiteral("no column to export")))
                << script->Asked()[0].Text.toStdString();
            // The refusal comes before the output file is created.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        // The window is closed here so that none is open on the old data set when the next pass
        // replaces it.
        Form.reset();
    }
}
