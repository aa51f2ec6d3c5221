/*
 * Answers questions from a queue filled in advance by the chained Answer calls. Each question is
 * logged and then takes the front answer if its type fits; otherwise a failure is noted and the
 * caller gets a cancel or an empty result. A scoped object installs such a script into the
 * question service and puts the former backend back when it ends.
 */
#include "ui/ScriptedQuestions.h"

#include <QCoreApplication>

#include <utility>

#include "ui/QtText.h"

namespace lumar {
namespace {

const char* KindName(TQuestionKind kind) {
    // Indexed by TQuestionKind, so the order must follow the enum, from qkMessage at 0 to qkModal
    // at 5.
    static const char* names[] = {"message box", "input box", "file picker", "font picker", "colour picker",
                                  "window"};
    return names[kind];
}

}  // namespace

TScriptedQuestions& TScriptedQuestions::AnswerMessage(TModalResult button) {
    FAnswers.emplace_back(button);
    return *this;
}
TScriptedQuestions& TScriptedQuestions::AnswerInput(std::optional<QString> text) {
    // Input and file answers both hold an optional QString. Wrapping each in its own struct gives
    // the variant two distinct types, so that Next can tell them apart.
    FAnswers.emplace_back(TInput{std::move(text)});
    return *this;
}
TScriptedQuestions& TScriptedQuestions::AnswerFile(std::optional<QString> fileName) {
    FAnswers.emplace_back(TFile{std::move(fileName)});
    return *this;
}
TScriptedQuestions& TScriptedQuestions::AnswerFont(std::optional<TFont> font) {
    FAnswers.emplace_back(std::move(font));
    return *this;
}
TScriptedQuestions& TScriptedQuestions::AnswerColor(std::optional<TColor> color) {
    FAnswers.emplace_back(color);
    return *this;
}
TScriptedQuestions& TScriptedQuestions::AnswerModal(std::function<void(TForm&)> script) {
    FAnswers.emplace_back(std::move(script));
    return *this;
}

// An answer leaves the queue only when both checks pass. With a file answer in front, a message
// box gets mrCancel and the file answer stays there for the next question, so one question out of
// order can make later ones fail as well.
template <class T>
const T* TScriptedQuestions::Next(const TAskedQuestion& asked) {
    FAsked.push_back(asked);
    const QString what = QStringLiteral("%1 \"%2\"").arg(QLatin1String(KindName(asked.Kind)), asked.Caption);
    if (FAnswers.empty()) {
        FFailures.push_back(QStringLiteral("no answer scripted for the %1").arg(what));
        return nullptr;
    }
    if (!std::holds_alternative<T>(FAnswers.front())) {
        FFailures.push_back(QStringLiteral("the %1 came where the script expected another question").arg(what));
        return nullptr;
    }
    // Kept until the next question, so the pointer stays valid while used.
    FCurrent = std::move(FAnswers.front());
    FAnswers.pop_front();
    return &std::get<T>(*FCurrent);
}

TModalResult TScriptedQuestions::MessageBox(const TMessageRequest& r) {
    const auto* a = Next<TModalResult>({qkMessage, r.Caption, r.Text, r.Icon, r.Buttons, r.Default});
    return a ? *a : mrCancel;
}

std::optional<QString> TScriptedQuestions::InputBox(const TInputRequest& r) {
    const auto* a = Next<TInput>({qkInput, r.Caption, r.Prompt});
    return a ? a->Value : std::nullopt;
}

std::optional<QString> TScriptedQuestions::PickFile(const TFileRequest& r) {
    const auto* a = Next<TFile>({qkFile, r.Title, r.FileName});
    return a ? a->Value : std::nullopt;
}

std::optional<TFont> TScriptedQuestions::PickFont(const TFont& font) {
    const auto* a = Next<std::optional<TFont>>({qkFont, QString(), QString()});
    return a ? *a : std::nullopt;
}

std::optional<TColor> TScriptedQuestions::PickColor(TColor color) {
    // The preset colour as its text, so that a test can see what was offered.
    const auto* a = Next<std::optional<TColor>>({qkColor, QString(), AnsiToQString(ColorToString(color))});
    return a ? *a : std::nullopt;
}

TModalResult TScriptedQuestions::RunModal(TForm& form) {
    const auto* a = Next<std::function<void(TForm&)>>({qkModal, form.windowTitle(), QString()});
    form.BeginModalRun();
    if (a) {
        // Copied because a question asked while the script runs goes through Next again and
        // replaces FCurrent, which `a` points into; the function would be destroyed during its own
        // call.
        const auto script = *a;
        form.show();
        // Lets the events pending from show() be handled before the script works on the window.
        QCoreApplication::processEvents();
        script(form);
        // Tested before EndModalRun, while the result is still the one the script left.
        if (form.ModalResult() == mrNone)
            FFailures.push_back(QStringLiteral("the script left the window \"%1\" open").arg(form.windowTitle()));
    }
    form.EndModalRun();
    return form.ModalResult();
}

TScopedQuestions::TScopedQuestions() {
    auto script = std::make_unique<TScriptedQuestions>();
    // The plain pointer is taken before ownership moves to the service, and is valid only while
    // the scripted backend lives.
    FScript = script.get();
    FPrevious = Questions().SetBackend(std::move(script));
}

// The scripted backend comes back as the discarded return value and is destroyed here, so its
// failures must be read earlier. Nested scopes must end in reverse order, or a wrong backend is
// put back.
TScopedQuestions::~TScopedQuestions() { Questions().SetBackend(std::move(FPrevious)); }

}  // namespace lumar
