/*
 * Puts questions to the user through Qt's dialogs and gives the answers back in the model's types,
 * with an empty optional for a cancelled picker. Callers reach one shared service, which forwards
 * each question to the backend it owns; that backend can be swapped at run time, and error
 * messages take the same route. Qt's dialogs block in an event loop of their own until they are
 * closed, and take the active window as their parent.
 */
#include "ui/Questions.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/rtl/CodePage.h"
#include "ui/QtGraphics.h"

namespace lumar {
namespace {

struct TButtonMap {
    TMsgButton Button;
    QMessageBox::StandardButton Standard;
    TModalResult Result;
};

// The table is read in both directions: from request bits to Qt buttons before the box runs, and
// from the clicked button to a modal result after it. A new button therefore needs just one row
// here.
const TButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};

QMessageBox::Icon QtIcon(TMsgIcon icon) {
    switch (icon) {
        case miInformation: return QMessageBox::Information;
        case miWarning: return QMessageBox::Warning;
        case miError: return QMessageBox::Critical;
        case miQuestion: return QMessageBox::Question;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QStringList QtFileFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in pairs, so a description with no pattern after it is dropped: "A|*.a|B"
    // gives one filter. An empty text splits into a single part and gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // A closing parenthesis group is cut off because the patterns are appended again in Qt's
        // form: "Text (*.txt;*.csv)" with "*.txt;*.csv" becomes "Text (*.txt *.csv)".
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        result << description + QStringLiteral(" (") + patterns.simplified() + u')';
    }
    return result;
}

TModalResult TQtQuestionBackend::MessageBox(const TMessageRequest& request) {
    QMessageBox box(QtIcon(request.Icon), request.Caption, request.Text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const auto& b : kButtons)
        if (request.Buttons & b.Button) {
            box.addButton(b.Standard);
            // mrNone matches no row, which leaves the choice of default button to Qt.
            if (request.Default == b.Result) box.setDefaultButton(b.Standard);
        }
    box.exec();
    // Without a clicked button this is NoButton, which matches no row, so the answer falls through
    // to mrCancel.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : kButtons)
        if (b.Standard == clicked) return b.Result;
    return mrCancel;
}

std::optional<QString> TQtQuestionBackend::InputBox(const TInputRequest& request) {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), request.Caption, request.Prompt,
                                         QLineEdit::Normal, request.Value, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> TQtQuestionBackend::PickFile(const TFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFileFilters(request.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1, so 2 selects filters[1]. An index outside the list is ignored
        // and the dialog keeps its own choice.
        if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    }
    dialog.setDefaultSuffix(request.DefaultExtension);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<TFont> TQtQuestionBackend::PickFont(const TFont& font) {
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, ToQFont(font), QApplication::activeWindow());
    if (!ok) return std::nullopt;
    return FromQFont(picked, font);
}

std::optional<TColor> TQtQuestionBackend::PickColor(TColor color) {
    const QColor picked = QColorDialog::getColor(ToQColor(color), QApplication::activeWindow());
    // Qt reports a cancelled colour picker by an invalid colour; converted, it would look like a
    // real choice.
    if (!picked.isValid()) return std::nullopt;
    return FromQColor(picked);
}

TModalResult TQtQuestionBackend::RunModal(TForm& form) {
    // The two calls bracket the event loop, and the result is read only after EndModalRun. The
    // scripted backend keeps the same order.
    form.BeginModalRun();
    form.exec();
    form.EndModalRun();
    return form.ModalResult();
}

TQuestionService::TQuestionService() : FBackend(std::make_unique<TQtQuestionBackend>()) {}

std::unique_ptr<TQuestionBackend> TQuestionService::SetBackend(std::unique_ptr<TQuestionBackend> backend) {
    // Replacing null before the swap keeps FBackend usable for the forwarding methods, which do
    // not check it. After the swap `backend` holds the previous one, and its ownership passes to
    // the caller.
    if (!backend) backend = std::make_unique<TQtQuestionBackend>();
    std::swap(backend, FBackend);
    return backend;
}

TQuestionService& Questions() {
    static TQuestionService service;
    return service;
}

void ShowErrorMessage(const QString& message) {
    const QString caption = QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                          : QApplication::applicationDisplayName();
    Questions().MessageBox({caption, message, miError, mbOK, mrNone});
}

std::string ErrorText(const std::exception& e) { return AnsiToUtf8(e.what()); }

}  // namespace lumar
