#pragma once
// Scripted answers for the desktop tests.
//
// TUiTest, the fixture of every desktop suite, keeps an empty script under
// each test: a question that the test did not script fails it instead of
// waiting for a person. TQuestionScript installs a script for part of a
// test and, when it goes, fails the test for every question without a
// fitting answer, every window a script left open and every answer that no
// question took.

#include <gtest/gtest.h>

#include <optional>

#include "ui/ScriptedQuestions.h"

namespace lumar::test {

inline void ExpectNoFailures(const TScriptedQuestions& script) {
    for (const QString& failure : script.Failures()) ADD_FAILURE() << failure.toStdString();
}

class TQuestionScript {
public:
    TQuestionScript() = default;
    ~TQuestionScript() {
        ExpectNoFailures(FScope.Script());
        EXPECT_EQ(FScope.Script().Unused(), 0) << "scripted answers that no question took";
    }
    TScriptedQuestions* operator->() { return &FScope.Script(); }
    TScriptedQuestions& operator*() { return FScope.Script(); }

private:
    TScopedQuestions FScope;
};

class TUiTest : public ::testing::Test {
protected:
    void SetUp() override { FUnscripted.emplace(); }
    void TearDown() override {
        ExpectNoFailures(FUnscripted->Script());
        FUnscripted.reset();
    }

private:
    std::optional<TScopedQuestions> FUnscripted;
};

}  // namespace lumar::test
