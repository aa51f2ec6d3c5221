// The workbook colour picker opened on red, then a press on light orange
// and OK.

#include <QTest>

#include <cstdio>

#include "Screens.h"
#include "dialog/LumarXLSColorEditor.h"
#include "ui/ScriptedQuestions.h"

namespace lumar::demo {

void RunColorPickerDemo() {
    TScopedQuestions questions;
    questions->AnswerModal([](TForm& form) {
        auto& picker = static_cast<TLumarXLSColorEditorF&>(form);
        Screenshot(picker, QStringLiteral("color-picker"));
        QTest::mouseClick(picker.pbColors, Qt::LeftButton, {}, QPoint(30, 50));
        Screenshot(picker, QStringLiteral("color-picker-pressed"));
        picker.bOk->click();
    });
    const TxlsColor picked = RunXLSColorEditor(clrRed);
    std::printf("demo: the colour picker returned colour %d\n", static_cast<int>(picked));
}

}  // namespace lumar::demo
