#pragma once
// A question backend that answers from a script, for tests and unattended
// runs (the demo's screenshots).
//
// Each question takes the next scripted answer, which must be of the
// question's kind. A question without a fitting answer is recorded as a
// failure and gets the cautious answer (Cancel, nothing picked, the window
// closed with Cancel), so a run never waits for a person and never hangs.
// Every question is recorded, answered or not.

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "ui/Questions.h"

namespace lumar {

enum TQuestionKind { qkMessage, qkInput, qkFile, qkFont, qkColor, qkModal };

struct TAskedQuestion {
    TQuestionKind Kind;
    QString Caption;   // caption, title or window title
    QString Text;      // message text, prompt or preset value
    TMsgIcon Icon = miNone;
    TMsgButtons Buttons = 0;
    TModalResult Default = mrNone;
};

class TScriptedQuestions : public TQuestionBackend {
public:
    TScriptedQuestions& AnswerMessage(TModalResult button);
    TScriptedQuestions& AnswerInput(std::optional<QString> text);
    TScriptedQuestions& AnswerFile(std::optional<QString> fileName);
    TScriptedQuestions& AnswerFont(std::optional<TFont> font);
    TScriptedQuestions& AnswerColor(std::optional<TColor> color);
    // Shows the window (not modally) and runs `script` on it in place of a
    // person; the script ends the window by giving it a modal result.
    TScriptedQuestions& AnswerModal(std::function<void(TForm&)> script);

    const std::vector<TAskedQuestion>& Asked() const { return FAsked; }
    // What went wrong: questions without a fitting answer, windows left open.
    const std::vector<QString>& Failures() const { return FFailures; }
    // Answers that no question took.
    int Unused() const { return static_cast<int>(FAnswers.size()); }

    TModalResult MessageBox(const TMessageRequest& request) override;
    std::optional<QString> InputBox(const TInputRequest& request) override;
    std::optional<QString> PickFile(const TFileRequest& request) override;
    std::optional<TFont> PickFont(const TFont& font) override;
    std::optional<TColor> PickColor(TColor color) override;
    TModalResult RunModal(TForm& form) override;

private:
    struct TInput { std::optional<QString> Value; };
    struct TFile { std::optional<QString> Value; };
    using TAnswer = std::variant<TModalResult, TInput, TFile, std::optional<TFont>, std::optional<TColor>,
                                 std::function<void(TForm&)>>;

    // The next answer when it is of type T; otherwise records a failure.
    template <class T>
    const T* Next(const TAskedQuestion& asked);

    std::deque<TAnswer> FAnswers;
    std::optional<TAnswer> FCurrent;
    std::vector<TAskedQuestion> FAsked;
    std::vector<QString> FFailures;
};

// Installs a scripted backend for the life of the object and puts the
// previous backend back afterwards.
class TScopedQuestions {
public:
    TScopedQuestions();
    ~TScopedQuestions();
    TScopedQuestions(const TScopedQuestions&) = delete;
    TScopedQuestions& operator=(const TScopedQuestions&) = delete;
    TScriptedQuestions& Script() { return *FScript; }
    TScriptedQuestions* operator->() { return FScript; }

private:
    TScriptedQuestions* FScript;
    std::unique_ptr<TQuestionBackend> FPrevious;
};

}  // namespace lumar
