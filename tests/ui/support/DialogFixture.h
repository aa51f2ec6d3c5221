#pragma once
// The export dialog over a small dataset, for the desktop tests: fields
// Alpha (integer), Beta (string), Gamma (float), Delta (date) and Memo (a
// large object), three rows. The window is made the way Execute makes it,
// without running it modally, so a test drives it directly.

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogColumns.h"
#include "dialog/LumarDialogForm.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Locale.h"
#include "QuestionScript.h"

namespace lumar::test {

inline std::unique_ptr<TMemDataSet> MakeDialogDataSet() {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Alpha", ftInteger);
    ds->AddFieldDef("Beta", ftString, 20);
    ds->AddFieldDef("Gamma", ftFloat);
    ds->AddFieldDef("Delta", ftDate);
    ds->AddFieldDef("Memo", ftMemo);
    ds->AppendRecord({1, "one", 1.5, TMemValue::Date(45000), "first"});
    ds->AppendRecord({2, "two", 2.5, TMemValue::Date(45001), "second"});
    ds->AppendRecord({3, "three", 3.5, TMemValue::Date(45002), "third"});
    ds->Open();
    return ds;
}

// The bytes of a file (empty when it cannot be read).
inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Texts separated by blanks, for readable comparisons.
inline std::string Joined(const QStringList& texts) { return texts.join(u' ').toStdString(); }

// Types `text` into `target` key by key, characters outside ASCII too
// (QTest::keyClicks knows ASCII only).
inline void TypeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

class TDialogTest : public TUiTest {
protected:
    TDialogTest() : FLocale(TFormatSettings::UsEnglish()) {}

    void SetUp() override {
        TUiTest::SetUp();
        Data = MakeDialogDataSet();
        Dialog.SetDataSet(Data.get());
    }

    // The window on the dialog's current settings.
    TLumarDialogF& Open() {
        Dialog.PrepareExecute();
        Form = std::make_unique<TLumarDialogF>(Dialog);
        Form->show();
        return *Form;
    }

    // The captions of a list's entries, separated by blanks.
    static std::string Captions(const QTreeWidget* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
        return Joined(names);
    }

    static void Select(QTreeWidget* list, const QString& caption) {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        list->setCurrentItem(found.first());
    }

    TFormatSettingsGuard FLocale;
    std::unique_ptr<TMemDataSet> Data;
    TLumarDialog Dialog;
    std::unique_ptr<TLumarDialogF> Form;
};

}  // namespace lumar::test
