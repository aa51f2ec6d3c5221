// lumar-design-demo: the design-time windows at work, offscreen, written as
// screenshots: the fields editor and the HTML template editor, opened
// through the component editors of the plug-in on the sample database's
// order report, as a developer would open them in a form designer.
//
// Usage: lumar-design-demo [SCREENS_DIR [DATABASE]]
//        lumar-design-demo --grab-screen FILE
// The second form runs on a real display (Xvfb in the demo) and writes what
// the whole screen shows, for the screenshots of Qt Designer.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <string>

#include "../desktop/Screens.h"
#include "design/LumarDsgn.h"
#include "design/LumarFieldsEditor.h"
#include "design/LumarHTMLTemplateEditor.h"
#include "design/LumarXLSFieldFormatEditor.h"
#include "dialog/XlsFormatEditor.h"
#include "design/LumarReg.h"
#include "formats/html/LumarHTML.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "xls/LumarXLS.h"
#include "ui/ScriptedQuestions.h"

using namespace lumar;

namespace {

class TDemoDesigner : public TDesigner {
public:
    void Modified() override { std::printf("demo: the designer was told the component changed\n"); }
};

// The fields editor on the orders: three fields chosen, the window shot
// with two more selected, then OK.
void FieldsEditorScreens(TLumarHTML& html, TDesigner& designer) {
    TScopedQuestions questions;
    questions->AnswerModal([](TForm& form) {
        auto& w = static_cast<TLumarFieldsEditorF&>(form);
        for (const char* name : {"OrderId", "Customer", "Amount"})
            for (QTreeWidgetItem* item : w.SrcList->findItems(QString::fromLatin1(name), Qt::MatchExactly))
                item->setSelected(true);
        w.IncludeBtnClick();
        w.SrcList->clearSelection();
        for (int i : {1, 2})
            if (QTreeWidgetItem* item = w.SrcList->topLevelItem(i)) item->setSelected(true);
        demo::Screenshot(w, QStringLiteral("design-fields-editor"));
        w.SetModalResult(mrOk);
    });
    LumarRegistry().GetComponentEditor(html, designer)->ExecuteVerb(0);
}

// The HTML template editor from the component's double-click: Classic,
// then the Gray template, then a click on the header cells made Custom.
void TemplateEditorScreens(TLumarHTML& html, TDesigner& designer) {
    TScopedQuestions questions;
    questions->AnswerModal([](TForm& form) {
        auto& w = static_cast<TLumarHTMLTemplateEditorF&>(form);
        demo::Screenshot(w, QStringLiteral("design-html-template-editor"));
        w.cbxTemplate->setCurrentIndex(htGray);
        QTest::mouseClick(w.ColHead[1], Qt::LeftButton, {}, QPoint(2, 2));
        demo::Screenshot(w, QStringLiteral("design-html-template-editor-custom"));
        w.SetModalResult(mrOk);
    });
    // Asked inside the window, after it opened.
    questions->AnswerColor(TColor(0x3366CC));
    LumarRegistry().GetComponentEditor(html, designer)->Edit();
}

// The XLS field-format editor from the component's double-click: the
// caption entry, then three fields selected and made bold with a fill.
void FieldFormatEditorScreens(TLumarXLS& xls, TDesigner& designer) {
    TScopedQuestions questions;
    questions->AnswerModal([](TForm& form) {
        auto& w = static_cast<TLumarXLSFieldFormatEditorF&>(form);
        w.lstXLSFields->setCurrentItem(w.lstXLSFields->topLevelItem(1));
        demo::Screenshot(w, QStringLiteral("design-xls-field-format-editor"));
        w.lstXLSFields->clearSelection();
        for (int row : {4, 5, 7}) w.lstXLSFields->topLevelItem(row)->setSelected(true);
        w.Editor->btnFontBold->click();
        w.Editor->pcXLSDataFormat->setCurrentWidget(w.Editor->tshXLSBorders);
        demo::Screenshot(w, QStringLiteral("design-xls-field-format-editor-borders"));
        w.SetModalResult(mrOk);
    });
    LumarRegistry().GetComponentEditor(xls, designer)->Edit();
}

int GrabScreen(const QString& file) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(file)) {
        std::fprintf(stderr, "lumar-design-demo: cannot grab the screen into %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool grab = argc > 2 && std::string(argv[1]) == "--grab-screen";
    if (!grab && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (grab) return GrabScreen(QString::fromLocal8Bit(argv[2]));
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString screens = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("out/screens");
    const std::string database = argc > 2 ? argv[2] : LUMAR_SAMPLE_DB;
    QDir().mkpath(screens);
    demo::SetScreensFolder(screens);
    try {
        TSqliteDataSet orders;
        orders.SetDatabaseName(database);
        orders.SetTableName("order_report");
        TComponent form;
        form.SetName("OrdersForm");
        auto* html = new TLumarHTML(&form);
        html->SetName("LumarHTML1");
        html->SetDataSet(&orders);
        TDemoDesigner designer;
        FieldsEditorScreens(*html, designer);
        TemplateEditorScreens(*html, designer);
        auto* xls = new TLumarXLS(&form);
        xls->SetName("LumarXLS1");
        xls->SetDataSet(&orders);
        FieldFormatEditorScreens(*xls, designer);
    } catch (const Exception& e) {
        std::fprintf(stderr, "lumar-design-demo: %s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
