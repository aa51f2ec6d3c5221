#pragma once
// The question service: every modal question and picker of the dialogs goes
// through it, and so does every modal window (TForm::ShowModal).
//
// The default backend shows Qt's message box, input box, file, font and
// colour pickers and runs windows modally. Tests install a scripted backend
// (ui/ScriptedQuestions.h) that answers from a script, so no test ever
// waits for a person.
//
// Texts are QStrings (convert library text with ui/QtText.h); fonts and
// colours are the model's TFont and TColor.

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/Graphics.h"
#include "ui/Forms.h"

namespace lumar {

enum TMsgIcon { miNone, miInformation, miWarning, miError, miQuestion };

// Buttons of a message box; a set of bits.
enum TMsgButton : unsigned {
    mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
};
using TMsgButtons = unsigned;

struct TMessageRequest {
    QString Caption;
    QString Text;
    TMsgIcon Icon = miNone;
    TMsgButtons Buttons = mbOK;
    // The button Enter presses (mrNone: the first one).
    TModalResult Default = mrNone;
};

struct TInputRequest {
    QString Caption;
    QString Prompt;
    QString Value;   // preset text
};

struct TFileRequest {
    QString Title;
    // Our filter form: "Description (*.a)|*.a|Other|*.b;*.c".
    QString Filter;
    int FilterIndex = 1;         // 1-based, as in the filter text
    QString DefaultExtension;    // without the dot; added when the name has none
    QString FileName;            // preset name or folder
    bool Save = false;           // a save picker asks before replacing a file
};

class TQuestionBackend {
public:
    virtual ~TQuestionBackend() = default;
    // The button pressed, as a modal result (mrCancel when the box was
    // closed otherwise).
    virtual TModalResult MessageBox(const TMessageRequest& request) = 0;
    // The text entered, or nothing when cancelled.
    virtual std::optional<QString> InputBox(const TInputRequest& request) = 0;
    virtual std::optional<QString> PickFile(const TFileRequest& request) = 0;
    virtual std::optional<TFont> PickFont(const TFont& font) = 0;
    virtual std::optional<TColor> PickColor(TColor color) = 0;
    // Runs `form` modally (TForm::BeginModalRun ... EndModalRun) and returns
    // its modal result.
    virtual TModalResult RunModal(TForm& form) = 0;
};

// Qt's own dialogs; windows run in a nested event loop.
class TQtQuestionBackend : public TQuestionBackend {
public:
    TModalResult MessageBox(const TMessageRequest& request) override;
    std::optional<QString> InputBox(const TInputRequest& request) override;
    std::optional<QString> PickFile(const TFileRequest& request) override;
    std::optional<TFont> PickFont(const TFont& font) override;
    std::optional<TColor> PickColor(TColor color) override;
    TModalResult RunModal(TForm& form) override;
};

class TQuestionService {
public:
    TQuestionService();
    TModalResult MessageBox(const TMessageRequest& request) { return FBackend->MessageBox(request); }
    std::optional<QString> InputBox(const TInputRequest& request) { return FBackend->InputBox(request); }
    std::optional<QString> PickFile(const TFileRequest& request) { return FBackend->PickFile(request); }
    std::optional<TFont> PickFont(const TFont& font) { return FBackend->PickFont(font); }
    std::optional<TColor> PickColor(TColor color) { return FBackend->PickColor(color); }
    TModalResult RunModal(TForm& form) { return FBackend->RunModal(form); }

    // Installs a backend (nullptr: Qt's again); returns the previous one.
    std::unique_ptr<TQuestionBackend> SetBackend(std::unique_ptr<TQuestionBackend> backend);

private:
    std::unique_ptr<TQuestionBackend> FBackend;
};

TQuestionService& Questions();

// What the desktop does with an error that leaves an event handler: it
// shows the message in an error box (through the question service) and the
// window stays open. Qt's event loop must not be left by an exception, so
// handlers that can fail run inside HandleErrors.
void ShowErrorMessage(const QString& message);
// An error's message as UTF-8 (library messages are in the active code page).
std::string ErrorText(const std::exception& e);
template <class F>
void HandleErrors(F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(ErrorText(e)));
    }
}

// "Desc (*.a, *.b)|*.a;*.b|..." as Qt name filters: "Desc (*.a *.b)".
QStringList QtFileFilters(const QString& filter);

}  // namespace lumar
