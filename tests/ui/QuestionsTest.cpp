// The question service: scripted answers in order, questions without a
// fitting answer recorded and answered cautiously, modal windows run by a
// script, and our file filters in Qt's form.

#include <QPushButton>

#include <gtest/gtest.h>

#include "support/QuestionScript.h"
#include "ui/Forms.h"
#include "ui/Questions.h"

using namespace lumar;
using namespace lumar::test;

using QuestionService = TUiTest;

TEST_F(QuestionService, ScriptedAnswersComeInOrderAndQuestionsAreRecorded) {
    TQuestionScript script;
    // Answers of all kinds share one queue, so they must be added in the order in which the
    // questions will be asked.
    script->AnswerMessage(mrNo).AnswerInput(QStringLiteral("0.00")).AnswerColor(clRed).AnswerFont(std::nullopt);
    EXPECT_EQ(Questions().MessageBox({QStringLiteral("Are you sure?"), QStringLiteral("Stop?"), miQuestion,
                                      mbYes | mbNo, mrNo}),
              mrNo);
    EXPECT_EQ(Questions().InputBox({QStringLiteral("New format value"), QStringLiteral("Enter Value:"),
                                    QStringLiteral("0")}),
              QStringLiteral("0.00"));
    EXPECT_EQ(Questions().PickColor(clBlack), clRed);
    EXPECT_EQ(Questions().PickFont(TFont()), std::nullopt);
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(script->Asked().size(), 4u);
    const TAskedQuestion& m = script->Asked()[0];
    EXPECT_EQ(m.Kind, qkMessage);
    EXPECT_EQ(m.Caption, QStringLiteral("Are you sure?"));
    EXPECT_EQ(m.Buttons, mbYes | mbNo);
    EXPECT_EQ(m.Default, mrNo);
    EXPECT_EQ(script->Asked()[1].Text, QStringLiteral("Enter Value:"));
}

TEST_F(QuestionService, AQuestionWithoutAFittingAnswerIsAFailureAndGetsTheCautiousAnswer) {
    TScopedQuestions scope;
    // The only answer queued is a colour, which fits neither of the two questions asked below.
    scope->AnswerColor(clRed);
    // The cautious answer is mrCancel, although the question offers just Yes and No and names mrNo
    // as its default.
    EXPECT_EQ(Questions().MessageBox({QStringLiteral("Attention!"), QStringLiteral("Reset?"), miWarning,
                                      mbYes | mbNo, mrNo}),
              mrCancel);
    TFileRequest save;
    save.Title = QStringLiteral("Save");
    // A file question without an answer returns no file, the same as a cancelled dialog.
    EXPECT_EQ(Questions().PickFile(save), std::nullopt);
    ASSERT_EQ(scope->Failures().size(), 2u);
    EXPECT_TRUE(scope->Failures()[0].contains(QStringLiteral("message box \"Attention!\"")));
    // Both wordings are accepted, so the test does not depend on whether the colour answer that
    // did not fit is still in the queue.
    EXPECT_TRUE(scope->Failures()[1].contains(QStringLiteral("no answer")) ||
                scope->Failures()[1].contains(QStringLiteral("expected another")));
}

TEST_F(QuestionService, AScriptRunsTheModalWindowAndItsResultIsReturned) {
    TForm form;
    form.setWindowTitle(QStringLiteral("Window"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    form.BindModalResult(ok, mrOk);
    {
        TQuestionScript script;
        // The function runs while ShowModal is waiting, with the window already visible. Its click
        // on the bound button sets mrOk and thereby ends the modal loop.
        script->AnswerModal([&](TForm& shown) {
            EXPECT_EQ(&shown, &form);
            EXPECT_TRUE(shown.isVisible());
            ok->click();
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_FALSE(form.isVisible());
    }
    {
        // Esc on a modal window is Cancel; a window left open is a failure.
        TQuestionScript script;
        script->AnswerModal([](TForm& shown) { shown.reject(); });
        // The same form is shown a second time and must return the new result, not the mrOk left
        // from its first run.
        EXPECT_EQ(form.ShowModal(), mrCancel);
    }
    TScopedQuestions scope;
    // This script does nothing to close the window. ShowModal must still return, with mrCancel,
    // and the omission is recorded as a failure instead of hanging the test.
    scope->AnswerModal([](TForm&) {});
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(scope->Failures().size(), 1u);
}

TEST_F(QuestionService, AWindowThatIsNotModalKeepsItsResultAndIgnoresEsc) {
    TForm form;
    form.show();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    // Outside ShowModal a result is merely stored; it does not close the window.
    form.SetModalResult(mrOk);
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_TRUE(form.isVisible());
}

TEST(QtFileFilters, OurFiltersBecomeQtNameFilters) {
    // Captions and masks alternate, separated by bars. This caption already lists its masks, so
    // they are not added again; just the comma between them goes, as Qt separates masks by spaces.
    EXPECT_EQ(QtFileFilters(QStringLiteral("HTML files (*.html, *.htm)|*.html;*.htm")),
              QStringList{QStringLiteral("HTML files (*.html *.htm)")});
    // "All files" names no mask in its caption, so "(*)" is appended from the mask part.
    EXPECT_EQ(QtFileFilters(QStringLiteral("Microsoft Excel files (*.xls)|*.xls|All files|*")),
              (QStringList{QStringLiteral("Microsoft Excel files (*.xls)"), QStringLiteral("All files (*)")}));
    // An empty filter gives an empty list, not a list holding one empty entry.
    EXPECT_TRUE(QtFileFilters(QString()).isEmpty());
}
