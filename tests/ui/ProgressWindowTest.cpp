// The progress window driven through posted notifications: labels, counter
// caption, button caption and clock state for codes 1 to 9, the clock and
// speed (past 24 hours too), the button's abort request, and a real export
// reporting to it with the stop question answered by a script.

#include <QTest>

#include <gtest/gtest.h>

#include "dialog/ElapsedTime.h"
#include "dialog/LumarDialogProgress.h"
#include "dialog/LumarProgressRelay.h"
#include "formats/LumarASCII.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Streams.h"
#include "support/QuestionScript.h"
#include "ui/ProgressMessages.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Posts the code and handles it before returning, so that callers can read the labels straight
// away. ProcessMessagesNow does not wait for the interval that may hold back counting codes.
// Repeated counting codes can arrive as one event with a count, so times = 3 also exercises the
// adding of counts.
void Post(TLumarDialogProgressF& w, int code, int times = 1) {
    for (int i = 0; i < times; ++i) PostProgress(&w, code);
    ProcessMessagesNow();
}

}  // namespace

using ProgressWindow = TUiTest;

TEST_F(ProgressWindow, NotificationsSetStatusCounterCaptionButtonAndClock) {
    TLumar exporter;
    TLumarDialogProgressF w(nullptr, &exporter);
    w.show();
    EXPECT_EQ(w.laStatusValue->text(), QString());
    EXPECT_EQ(w.laTimeValue->text(), QStringLiteral("0:00:00"));

    struct TStep {
        int Code, Times;
        const char *Status, *Caption, *Value, *Button;
        bool ClockRuns;
    };
    // One window goes through all the steps, so each row builds on those before it and their order
    // matters. The counter shows the kind counted last: two skipped rows show "2", then one
    // fetched row shows "1", and after three exported rows the later status codes leave "3" in
    // place. Code 6 after the abort must bring back both the Cancel button and the running clock.
    const TStep steps[] = {
        {1, 1, "Preparing...", "Exported", "", "Cancel", true},
        {3, 2, "Skipping...", "Skipped", "2", "Cancel", true},
        {2, 1, "Fetching...", "Fetched", "1", "Cancel", true},
        {4, 3, "Exporting...", "Exported", "3", "Cancel", true},
        {5, 1, "Pause", "Exported", "3", "Cancel", false},
        {6, 1, "Exporting...", "Exported", "3", "Cancel", true},
        {0, 1, "Exporting...", "Exported", "3", "Cancel", true},    // outside 1..9: ignored
        {10, 1, "Exporting...", "Exported", "3", "Cancel", true},
        {7, 1, "Aborted", "Exported", "3", "OK", false},
        {6, 1, "Exporting...", "Exported", "3", "Cancel", true},
        {8, 1, "Finished", "Exported", "3", "OK", false},
    };
    for (const TStep& s : steps) {
        Post(w, s.Code, s.Times);
        SCOPED_TRACE(testing::Message() << "code " << s.Code);
        EXPECT_EQ(w.laStatusValue->text(), QLatin1String(s.Status));
        EXPECT_EQ(w.laExported->text(), QLatin1String(s.Caption));
        EXPECT_EQ(w.laExportedValue->text(), QLatin1String(s.Value));
        EXPECT_EQ(w.bButton->text(), QLatin1String(s.Button));
        EXPECT_EQ(w.tmTimer->isActive(), s.ClockRuns);
    }
    // The label shows one counter at a time, but all three totals are kept separately.
    EXPECT_EQ(w.SkippedRows(), 2);
    EXPECT_EQ(w.FetchedRows(), 1);
    EXPECT_EQ(w.ExportedRows(), 3);
    EXPECT_EQ(w.Status(), estEnd);
    // Code 9 hides the window, so it comes after the table instead of being one of its steps.
    Post(w, 9);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ProgressWindow, AnExportOfNoRecordsFinishesWithTheDesignsCounterCaption) {
    TLumarDialogProgressF w(nullptr, nullptr);
    w.show();
    Post(w, 1);
    Post(w, 8);
    EXPECT_EQ(w.laStatusValue->text(), QStringLiteral("Finished"));
    EXPECT_EQ(w.laExported->text(), QStringLiteral("Exported"));
    // With no counting code received the value stays empty; it does not become "0".
    EXPECT_EQ(w.laExportedValue->text(), QString());
    EXPECT_EQ(w.bButton->text(), QStringLiteral("OK"));
}

TEST_F(ProgressWindow, TheClockCountsRunningSecondsAndTheSpeedDividesAllRecordsByThem) {
    TLumarDialogProgressF w(nullptr, nullptr);
    Post(w, 1);
    EXPECT_EQ(w.laSpeedValue->text(), QString()) << "no speed before the first tick";
    Post(w, 3, 4);
    Post(w, 4, 16);
    // Calling the timer's handler directly advances the clock by one second without waiting for
    // real time.
    w.tmTimerTimer();
    EXPECT_EQ(w.laTimeValue->text(), QStringLiteral("0:00:01"));
    // Skipped rows count towards the speed as well: (4 + 16) / 1 = 20.
    EXPECT_EQ(w.laSpeedValue->text(), QStringLiteral("20 rows/sec"));
    Post(w, 4, 1);
    w.tmTimerTimer();
    EXPECT_EQ(w.laSpeedValue->text(), QStringLiteral("10 rows/sec"));   // 21 / 2, truncated
    // The elapsed time is held as a fraction of a day, so two seconds are 2 / 86400.
    EXPECT_DOUBLE_EQ(w.Time(), 2.0 / 86400.0);

    // Past a day the clock and the speed keep the whole elapsed time.
    w.SetTime(90002.0 / 86400.0);
    // The next tick makes 90003 seconds. The 4 rows skipped earlier still count, so the total is
    // exactly 2 * 90003 and the speed comes out as 2; one row less would truncate to 1.
    w.SetExportedRows(2 * 90003 - 4);
    w.tmTimerTimer();
    // 90003 seconds are 25 * 3600 + 3, so the hours must run on past 24 and not start again at 1.
    EXPECT_EQ(w.laTimeValue->text(), QStringLiteral("25:00:03"));
    EXPECT_EQ(w.laSpeedValue->text(), QStringLiteral("2 rows/sec"));
    // A whole number of days is not "no time at all".
    w.SetTime(1.0 - 1.0 / 86400.0);
    // This tick goes from 86399 to 86400 seconds. A clock that kept just the time of day would
    // arrive at 0 here and have nothing to divide by; the expected speed is 180006 / 86400,
    // truncated to 2.
    w.tmTimerTimer();
    EXPECT_EQ(w.laTimeValue->text(), QStringLiteral("24:00:00"));
    EXPECT_EQ(w.laSpeedValue->text(), QStringLiteral("2 rows/sec"));
}

TEST_F(ProgressWindow, TheButtonRequestsTheAbortOnlyWhileTheExportRuns) {
    struct TCase {
        int Code;
        bool Aborts;
    };
    // Besides pause and the two end states, the skipping state (3) also takes the click as OK
    // rather than as an abort.
    const TCase cases[] = {{1, true}, {2, true}, {4, true}, {6, true}, {3, false}, {5, false}, {7, false}, {8, false}};
    for (const TCase& c : cases) {
        // A fresh exporter and window for each code keep an abort request or a modal result from
        // carrying over to the next case.
        TLumar exporter;
        TLumarDialogProgressF w(nullptr, &exporter);
        w.show();
        Post(w, c.Code);
        QTest::mouseClick(w.bButton, Qt::LeftButton);
        EXPECT_EQ(exporter.Aborted(), c.Aborts) << "code " << c.Code;
        // An abort request leaves the modal result unset, so the window stays open to show how the
        // export ends; in the other states the click answers with mrOk.
        EXPECT_EQ(w.ModalResult(), c.Aborts ? mrNone : mrOk) << "code " << c.Code;
        EXPECT_TRUE(w.isVisible()) << "the window waits for the dialog to free it";
    }
}

TEST_F(ProgressWindow, TheWindowKeepsItsSizeNamesAndStaysInFrontOfItsOwner) {
    // The owner is declared first so that the window is destroyed before it. A Qt parent deletes
    // the children it still has, which must not happen to an object on the stack.
    TForm owner;
    TLumarDialogProgressF w(&owner, nullptr);
    w.show();
    EXPECT_EQ(w.size(), QSize(301, 140));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exporting..."));
    EXPECT_EQ(w.parentWidget(), &owner);
    // Without a close button in the title bar, the window's own button is what the user has to end
    // it.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    for (const char* name : {"laStatus", "laStatusValue", "laExported", "laExportedValue", "laTime", "laTimeValue",
                             "laSpeed", "laSpeedValue", "bButton"})
        EXPECT_NE(w.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(w.laStatus->text(), QStringLiteral("Status"));
    EXPECT_EQ(w.laSpeed->text(), QStringLiteral("Speed"));
    // Every text fits its label.
    for (QLabel* l : {w.laStatus, w.laStatusValue, w.laExported, w.laTime, w.laTimeValue, w.laSpeed})
        EXPECT_GE(l->contentsRect().height(), l->fontMetrics().height()) << l->objectName().toStdString();
}

TEST_F(ProgressWindow, AnExportReportsToTheWindowAndTheStopQuestionDecides) {
    TMemDataSet ds;
    ds.AddFieldDef("Id", ftInteger);
    for (int i = 1; i <= 50; ++i) ds.AppendRecord({i});
    ds.Open();

    for (bool stop : {false, true}) {
        TLumarASCII e;
        e.SetExportType(etCSV);
        e.SetDataSet(&ds);
        // Skipping 5 of the 50 records leaves 45 to export, the count expected when the question
        // is answered with No.
        e.SetSkipRecCount(5);
        TLumarDialogProgressF w(nullptr, &e);
        w.show();
        BindProgressWindow(e, w);
        // The user presses the button at the tenth exported record.
        auto exported = e.OnExportedRecord;
        int count = 0;
        // Wraps the handler saved after BindProgressWindow and calls it first, so the window still
        // gets its notification for each record. Assigning this handler without that call would
        // cut the window off from the exported count.
        e.OnExportedRecord = [&](TLumar& s, int32_t recNo) {
            exported(s, recNo);
            if (++count == 10) {
                // The pending notifications must reach the window before the click, because its
                // button requests an abort only in the states that show a running export.
                ProcessMessagesNow();
                QTest::mouseClick(w.bButton, Qt::LeftButton);
            }
        };
        TQuestionScript script;
        script->AnswerMessage(stop ? mrYes : mrNo);
        TMemoryStream out;
        e.ExportToStream(out);
        // Notifications posted near the end of the export may still be waiting, and the final
        // status and counters depend on them.
        ProcessMessagesNow();
        ASSERT_EQ(script->Asked().size(), 1u);
        EXPECT_EQ(script->Asked()[0].Text, QStringLiteral("Do you want to abort export?"));
        EXPECT_EQ(script->Asked()[0].Caption, QStringLiteral("Are you sure?"));
        EXPECT_EQ(script->Asked()[0].Default, mrNo);
        EXPECT_EQ(w.SkippedRows(), 5);
        // The abort takes effect before an eleventh record is exported. After No, the remaining
        // records follow up to 45.
        EXPECT_EQ(w.ExportedRows(), stop ? 10 : 45);
        EXPECT_EQ(w.laStatusValue->text(), stop ? QStringLiteral("Aborted") : QStringLiteral("Finished"));
        EXPECT_EQ(w.bButton->text(), QStringLiteral("OK"));
        EXPECT_FALSE(w.tmTimer->isActive());
    }
}

TEST(ElapsedTime, PicturesShowAllHoursAndTwoDigitFields) {
    struct TCase {
        int64_t Seconds;
        const char* Picture;
        const char* Expected;
    };
    // The hour field grows as needed: 90003 seconds give 25 hours and 360000 give 100. A single h
    // is not padded but hh is, quoted text is copied literally, capital letters work like small
    // ones, and a negative time is shown as zero.
    const TCase cases[] = {
        {0, "h:nn:ss", "0:00:00"},       {3661, "h:nn:ss", "1:01:01"},  {90003, "h:nn:ss", "25:00:03"},
        {59, "hh:nn:ss", "00:00:59"},    {3599, "n' min 's", "59 min 59"}, {-5, "h:nn:ss", "0:00:00"},
        {360000, "H:NN:SS", "100:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatElapsedTime(c.Seconds, c.Picture), c.Expected) << c.Seconds;
}
