/*
 * Turns posted notifications into the texts, counters and clock of the progress window. Each event
 * goes through customEvent to ExportProgress, which switches the timer, sets the status and adds
 * to a counter. The timer works apart from that: each tick adds a second and computes the speed
 * from the same counters. The status also decides what a click on the button does. Nothing here
 * moves unless events are being processed, so the running export has to let them through.
 */
#include "dialog/LumarDialogProgress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

#include "dialog/ElapsedTime.h"
#include "engine/LumarConsts.h"
#include "platform/rtl/SysUtils.h"
#include "ui/ProgressMessages.h"
#include "ui/QtText.h"

namespace lumar {
namespace {

// A centred text inside a sunken bevel.
QLabel* BevelLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Message-table texts are in the library's code page.
QString Text(const char* message) { return AnsiToQString(message); }

}  // namespace

// An owner that is not itself a window is dropped, and the form then has no parent. The export is
// kept as a plain pointer and may be null, which bButtonClick checks.
TLumarDialogProgressF::TLumarDialogProgressF(QWidget* owner, TLumar* exportComponent)
    : TForm(owner && owner->isWindow() ? owner : nullptr), FExport(exportComponent) {
    setObjectName(QStringLiteral("LumarDialogProgressF"));
    // A dialog border without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetClientSize(301, 140);

    auto* pnInfo = new QFrame(this);
    pnInfo->setObjectName(QStringLiteral("pnInfo"));
    auto* grid = new QGridLayout(pnInfo);
    grid->setContentsMargins(6, 6, 6, 2);
    grid->setSpacing(4);
    laStatus = BevelLabel(pnInfo, "laStatus");
    laStatusValue = BevelLabel(pnInfo, "laStatusValue");
    laExported = BevelLabel(pnInfo, "laExported");
    laExportedValue = BevelLabel(pnInfo, "laExportedValue");
    laTime = BevelLabel(pnInfo, "laTime");
    laTimeValue = BevelLabel(pnInfo, "laTimeValue");
    laSpeed = BevelLabel(pnInfo, "laSpeed");
    laSpeedValue = BevelLabel(pnInfo, "laSpeedValue");
    QLabel* rows[4][2] = {{laStatus, laStatusValue}, {laExported, laExportedValue}, {laTime, laTimeValue},
                          {laSpeed, laSpeedValue}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(rows[r][0], r, 0);
        grid->addWidget(rows[r][1], r, 1);
    }
    // Width is shared two to three. At 301 pixels, less 12 for margins and 4 for spacing, 285
    // remain: about 114 for the captions and 171 for the values, if the texts fit.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    auto* pnButtons = new QFrame(this);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    auto* buttons = new QHBoxLayout(pnButtons);
    buttons->setContentsMargins(6, 4, 6, 6);
    bButton = new QPushButton(pnButtons);
    bButton->setObjectName(QStringLiteral("bButton"));
    bButton->setAutoDefault(false);
    bButton->setMinimumWidth(90);
    buttons->addStretch();
    buttons->addWidget(bButton);
    buttons->addStretch();

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(pnInfo, 1);
    main->addWidget(pnButtons);

    // The interval must stay at 1000 ms, because tmTimerTimer counts one second for each tick.
    tmTimer = new TTimer(this, 1000);
    tmTimer->setObjectName(QStringLiteral("tmTimer"));
    tmTimer->OnTimer = [this] { tmTimerTimer(); };
    connect(bButton, &QPushButton::clicked, this, [this] { bButtonClick(); });

    // The design's texts until the first notification: the counter caption
    // of an export, and the button that stops it.
    laExported->setText(Text(LEDP_Exported));
    bButton->setText(Text(LEDP_Cancel));
    ShowTime();
}

// Sets only the captions that do not depend on the status. The counter caption and the button text
// are left alone, since SetStatus may already have changed them.
void TLumarDialogProgressF::FormShow() {
    setWindowTitle(Text(LEDP_Caption));
    laStatus->setText(Text(LEDP_Status));
    laTime->setText(Text(LEDP_Time));
    laSpeed->setText(Text(LEDP_Speed));
    CenterOnScreen();
}

void TLumarDialogProgressF::SetStatus(TLumarStatus status) {
    FStatus = status;
    struct TRow {
        const char* Status;
        const char* CounterCaption;   // nullptr: unchanged
        const char* Button;           // nullptr: unchanged
    };
    // Indexed by the status value, so the rows must follow the order of TLumarStatus and a new
    // status needs its own row. A nullptr keeps the earlier text: after estFetching and estPause,
    // estContinue shows LEDP_Exporting while the counter caption is still LEDP_Fetched.
    static const TRow kRows[] = {
        {LEDP_Preparing, nullptr, LEDP_Cancel},   // estBegin
        {LEDP_Skipping, LEDP_Skipped, nullptr},   // estSkipping
        {LEDP_Fetching, LEDP_Fetched, nullptr},   // estFetching
        {LEDP_Exporting, LEDP_Exported, nullptr}, // estExporting
        {LEDP_Pause, nullptr, nullptr},           // estPause
        {LEDP_Exporting, nullptr, LEDP_Cancel},   // estContinue
        {LEDP_Aborted, nullptr, LEDP_OK},         // estAbort
        {LEDP_Finished, nullptr, LEDP_OK},        // estEnd
    };
    const TRow& row = kRows[status];
    laStatusValue->setText(Text(row.Status));
    if (row.CounterCaption) laExported->setText(Text(row.CounterCaption));
    if (row.Button) bButton->setText(Text(row.Button));
}

// The value label shows whichever counter changed last, under the caption
// the status gave it.
void TLumarDialogProgressF::ShowCounter(int64_t n) { laExportedValue->setText(QString::number(n)); }

// Takes the new total, not an increase; ExportProgress does the adding.
void TLumarDialogProgressF::SetExportedRows(int64_t n) {
    FExportedRows = n;
    ShowCounter(n);
}

void TLumarDialogProgressF::SetFetchedRows(int64_t n) {
    FFetchedRows = n;
    ShowCounter(n);
}

void TLumarDialogProgressF::SetSkippedRows(int64_t n) {
    FSkippedRows = n;
    ShowCounter(n);
}

// Rounds because one second, 1/86400 of a day, has no exact binary form and truncation could lose
// it. Zero, negative and NaN input give 0. The label changes only at the next ShowTime.
void TLumarDialogProgressF::SetTime(double days) {
    FElapsedSeconds = days > 0 ? std::llround(days * 86400.0) : 0;
}

void TLumarDialogProgressF::ShowTime() {
    laTimeValue->setText(AnsiToQString(FormatElapsedTime(FElapsedSeconds, LEDP_TimeFormat)));
}

// The clock runs while the export works and stops on pause, abort and end, so time spent in a
// pause is not counted. The status is set before the counter, so the number appears under its new
// caption: 120 fetched rows and a count of 30 show 150. Code 1 does not zero the counters;
// bStartClick builds a new window for each run.
void TLumarDialogProgressF::ExportProgress(int code, int count) {
    switch (code) {
        case 1: tmTimer->SetEnabled(true); SetStatus(estBegin); break;
        case pcFetched: tmTimer->SetEnabled(true); SetStatus(estFetching); SetFetchedRows(FFetchedRows + count); break;
        case pcSkipped: tmTimer->SetEnabled(true); SetStatus(estSkipping); SetSkippedRows(FSkippedRows + count); break;
        case pcExported: tmTimer->SetEnabled(true); SetStatus(estExporting); SetExportedRows(FExportedRows + count); break;
        case 5: tmTimer->SetEnabled(false); SetStatus(estPause); break;
        case 6: tmTimer->SetEnabled(true); SetStatus(estContinue); break;
        case 7: tmTimer->SetEnabled(false); SetStatus(estAbort); break;
        case 8: tmTimer->SetEnabled(false); SetStatus(estEnd); break;
        case 9: hide(); break;
        default: break;
    }
}

void TLumarDialogProgressF::customEvent(QEvent* event) {
    // The type check is what makes the cast below valid; other events go to the base class.
    if (event->type() != TProgressEvent::EventType()) return TForm::customEvent(event);
    const auto* progress = static_cast<TProgressEvent*>(event);
    ExportProgress(progress->Code(), progress->Count());
}

void TLumarDialogProgressF::tmTimerTimer() {
    ++FElapsedSeconds;
    ShowTime();
    const int64_t rows = FFetchedRows + FExportedRows + FSkippedRows;
    // Whole-number division drops the fraction: 310 rows in 60 seconds show as 5.
    const int64_t speed = FElapsedSeconds > 0 ? rows / FElapsedSeconds : 0;
    // The value is formatted as an int, so it is capped before the cast: 3000000000 would show as
    // 2147483647.
    laSpeedValue->setText(AnsiToQString(Format(LEDP_RowsPerSec, static_cast<int>(speed < INT_MAX ? speed : INT_MAX))));
}

void TLumarDialogProgressF::bButtonClick() {
    switch (FStatus) {
        case estBegin: case estFetching: case estExporting: case estContinue:
            // Only requests the abort. The status and the button text stay as they are until a
            // notification changes them.
            if (FExport) FExport->Abort();
            break;
        default:
            // With ShowFile off, bStartClick keeps processing messages until it sees this result.
            SetModalResult(mrOk);
            break;
    }
}

}  // namespace lumar
