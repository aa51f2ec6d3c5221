// The progress window during two exports of the sample database's orders:
// one runs to its end, paced so that the clock and the speed move; the
// other skips some records, is stopped by a press of the button and the
// stop question answered Yes.

#include <chrono>
#include <memory>
#include <thread>

#include "Screens.h"
#include "dialog/LumarDialogProgress.h"
#include "dialog/LumarProgressRelay.h"
#include "formats/LumarASCII.h"
#include "platform/data/SqliteDataSet.h"
#include "ui/ProgressMessages.h"
#include "ui/ScriptedQuestions.h"

namespace lumar::demo {
namespace {

// Scripted answers that first take a picture of the progress window.
class TPausePicture : public TScriptedQuestions {
public:
    explicit TPausePicture(QWidget& window) : FWindow(window) {}
    TModalResult MessageBox(const TMessageRequest& request) override {
        Screenshot(FWindow, QStringLiteral("progress-pause"));
        return TScriptedQuestions::MessageBox(request);
    }

private:
    QWidget& FWindow;
};

}  // namespace

void RunProgressDemo(const std::string& database, const std::string& outputFolder) {
    TSqliteDataSet orders;
    orders.SetDatabaseName(database);
    orders.SetTableName("orders");
    orders.Open();

    {
        TLumarASCII csv;
        csv.SetExportType(etCSV);
        csv.SetDataSet(&orders);
        csv.SetFileName(outputFolder + "/orders-progress.csv");
        TLumarDialogProgressF window(nullptr, &csv);
        window.show();
        BindProgressWindow(csv, window);
        auto begin = csv.OnBeginExport;
        csv.OnBeginExport = [&](TLumar& e) {
            begin(e);
            Screenshot(window, QStringLiteral("progress-preparing"));
        };
        auto exported = csv.OnExportedRecord;
        int count = 0;
        csv.OnExportedRecord = [&](TLumar& e, int32_t recNo) {
            // About a thousand records a second, so that a person could
            // follow; the window's clock needs whole seconds to show.
            std::this_thread::sleep_for(std::chrono::microseconds(900));
            exported(e, recNo);
            if (++count == 2500) Screenshot(window, QStringLiteral("progress-exporting"));
        };
        csv.Execute();
        Screenshot(window, QStringLiteral("progress-finished"));
    }

    {
        TLumarASCII csv;
        csv.SetExportType(etCSV);
        csv.SetDataSet(&orders);
        csv.SetSkipRecCount(300);
        csv.SetFileName(outputFolder + "/orders-progress-stopped.csv");
        TLumarDialogProgressF window(nullptr, &csv);
        window.show();
        BindProgressWindow(csv, window);
        auto skipped = csv.OnSkippedRecord;
        csv.OnSkippedRecord = [&](TLumar& e, int32_t recNo) {
            skipped(e, recNo);
            if (recNo == 150) Screenshot(window, QStringLiteral("progress-skipping"));
        };
        auto exported = csv.OnExportedRecord;
        int count = 0;
        csv.OnExportedRecord = [&](TLumar& e, int32_t recNo) {
            exported(e, recNo);
            if (++count == 500) {
                ProcessMessagesNow();
                window.bButton->click();   // the user asks to stop
            }
        };
        // The stop question: the window shows the pause while it is open;
        // the answer is Yes.
        auto answers = std::make_unique<TPausePicture>(window);
        answers->AnswerMessage(mrYes);
        auto previous = Questions().SetBackend(std::move(answers));
        csv.Execute();
        Questions().SetBackend(std::move(previous));
        Screenshot(window, QStringLiteral("progress-aborted"));
    }
}

}  // namespace lumar::demo
