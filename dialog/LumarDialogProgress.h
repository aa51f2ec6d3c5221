#pragma once
// The progress window of an export started from the export dialog: what the
// export is doing, how many records it handled, how long it has been
// running and how fast it goes, and one button that first requests the
// abort and, once the export is over, acknowledges the result.
//
// The window does not drive the export. The dialog posts it notifications
// (ui/ProgressMessages.h: PostProgress(window, code), codes 1 to 9) from the
// export's events and lets pending events run; a one-second timer advances
// the clock. The window is never modal: the dialog waits on ModalResult(),
// which the button sets to mrOk once the export is over.
//
// The clock counts the whole elapsed time, past 24 hours too (25:00:03),
// and the speed divides the records by all elapsed seconds.

#include <QLabel>
#include <QPushButton>

#include <cstdint>

#include "engine/Lumar.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace lumar {

enum TLumarStatus { estBegin, estSkipping, estFetching, estExporting, estPause, estContinue, estAbort, estEnd };

class TLumarDialogProgressF : public TForm {
public:
    // With a window as owner the progress window stays in front of it.
    TLumarDialogProgressF(QWidget* owner, TLumar* exportComponent);

    TLumar* Export() const { return FExport; }
    TLumarStatus Status() const { return FStatus; }
    void SetStatus(TLumarStatus status);
    int64_t ExportedRows() const { return FExportedRows; }
    void SetExportedRows(int64_t n);
    int64_t FetchedRows() const { return FFetchedRows; }
    void SetFetchedRows(int64_t n);
    int64_t SkippedRows() const { return FSkippedRows; }
    void SetSkippedRows(int64_t n);
    // Elapsed running time in days, as a date-time value.
    double Time() const { return static_cast<double>(FElapsedSeconds) / 86400.0; }
    void SetTime(double days);
    int64_t ElapsedSeconds() const { return FElapsedSeconds; }
    void ShowTime();

    // A notification: `code` from 1 to 9, standing for `count` posts of it
    // (counting codes only; see ui/ProgressMessages.h). Other codes are
    // ignored.
    void ExportProgress(int code, int count = 1);
    // One second of the clock.
    void tmTimerTimer();
    void bButtonClick();

    QLabel* laStatus;
    QLabel* laStatusValue;
    QLabel* laExported;
    QLabel* laExportedValue;
    QLabel* laTime;
    QLabel* laTimeValue;
    QLabel* laSpeed;
    QLabel* laSpeedValue;
    QPushButton* bButton;
    TTimer* tmTimer;

protected:
    void FormShow() override;
    void customEvent(QEvent* event) override;

private:
    void ShowCounter(int64_t n);

    TLumar* FExport;
    TLumarStatus FStatus = estBegin;
    int64_t FExportedRows = 0;
    int64_t FFetchedRows = 0;
    int64_t FSkippedRows = 0;
    int64_t FElapsedSeconds = 0;
};

}  // namespace lumar
