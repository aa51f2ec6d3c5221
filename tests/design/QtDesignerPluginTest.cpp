// The Qt Designer plug-in, loaded the way Qt Designer loads it: the plugin
// loader, the custom-widget collection, Qt Designer's extension manager with
// the plug-in's task-menu and property-sheet factories; then a form saved
// with the sheet's changed properties and loaded with QUiLoader, as a
// program does at run time.

#include <QBuffer>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamWriter>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <gtest/gtest.h>

#include <fstream>

#include "../unit/TempDir.h"
#include "DesignFixture.h"
#include "design/LumarComponentWidget.h"
#include "formats/html/LumarHTML.h"
#include "xls/LumarXLS.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// The build passes this directory in as a string-literal macro. SetUp loads the library from it
// and the last test gives it to QUiLoader, so both halves use the same build of the plug-in.
const QString kPluginDir = QStringLiteral(LUMAR_DESIGNER_PLUGIN_DIR);

// Qt Designer's core as far as the plug-in uses it: the extension manager.
class TDesignerCore : public QDesignerFormEditorInterface {
public:
    // The core is the manager's parent and deletes it. The manager has to exist before any plug-in
    // is initialized with this core, because Extension() later asks this same manager for the
    // factories' objects.
    TDesignerCore() { setExtensionManager(new QExtensionManager(this)); }
};

// Nothing here unloads the library, and a QPluginLoader leaves it in memory when destroyed. Tests
// run in one process therefore get the same collection object again, and its plug-ins are
// initialized once more with the new test's Core.
class QtDesignerPlugin : public TUiTest {
protected:
    // A failed ASSERT leaves SetUp at once and Google Test then skips the test body, so no test
    // reaches a null Collection.
    void SetUp() override {
        TUiTest::SetUp();
        Loader.setFileName(kPluginDir + QStringLiteral("/liblumar_designer.so"));
        ASSERT_TRUE(Loader.load()) << Loader.errorString().toStdString();
        Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
        ASSERT_NE(Collection, nullptr);
        // This is the step Qt Designer performs after loading. It must come before any call to
        // Extension(), which can find only factories registered with Core's manager.
        for (QDesignerCustomWidgetInterface* w : Collection->customWidgets()) w->initialize(&Core);
    }
    // The design-time flag is set through a static function and so outlives the fixture. Clearing
    // it keeps one test's design mode out of the next.
    void TearDown() override {
        TLumarComponentWidget::SetDesignTime(false);
        TUiTest::TearDown();
    }

    // Returns null for a name the collection does not have. Create() dereferences the result
    // directly, so its callers must pass one of the registered class names.
    QDesignerCustomWidgetInterface* Plugin(const QString& name) const {
        for (QDesignerCustomWidgetInterface* w : Collection->customWidgets())
            if (w->name() == name) return w;
        return nullptr;
    }
    QWidget* Create(const QString& name, QWidget* parent) { return Plugin(name)->createWidget(parent); }
    // Looks the extension up by the interface's registered id. The result is null when no factory
    // serves the object, and the extension belongs to the manager's side, so callers never delete
    // it.
    template <class E>
    E* Extension(QObject* object) {
        return qt_extension<E*>(Core.extensionManager(), object);
    }
    // Collects the texts in menu order without separators. Mnemonic ampersands stay in, which is
    // why the expected strings read "F&ields".
    QStringList Actions(QWidget* widget) {
        QStringList texts;
        for (QAction* a : Extension<QDesignerTaskMenuExtension>(widget)->taskActions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    }

    QPluginLoader Loader;
    // Points into the plug-in's root object, which stays valid for as long as the library is
    // loaded.
    QDesignerCustomWidgetCollectionInterface* Collection = nullptr;
    TDesignerCore Core;
};

// What Qt Designer writes for a widget: its class and name and every
// property its sheet reports as changed.
void WriteWidget(QXmlStreamWriter& xml, QWidget* w, QDesignerPropertySheetExtension* sheet) {
    xml.writeStartElement(QStringLiteral("widget"));
    // The meta-object's name is what QUiLoader later matches against the plug-in names, so it has
    // to be the bare class name without a namespace.
    xml.writeAttribute(QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className()));
    xml.writeAttribute(QStringLiteral("name"), w->objectName());
    for (int i = 0; i < sheet->count(); ++i) {
        // Skipping unchanged properties keeps defaults out of the form. A loaded widget then takes
        // them from its own constructor.
        if (!sheet->isChanged(i)) continue;
        const QVariant v = sheet->property(i);
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), sheet->propertyName(i));
        // Only two kinds of value are written. AllowCaptions set to false becomes a bool element
        // holding "false", while HTMLTemplate becomes a cstring element holding "htGray"; a value
        // of any other type would also go out as text.
        if (v.typeId() == QMetaType::Bool)
            xml.writeTextElement(QStringLiteral("bool"), v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else
            xml.writeTextElement(QStringLiteral("cstring"), QString::fromUtf8(v.toByteArray()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

}  // namespace

TEST_F(QtDesignerPlugin, TheWidgetBoxShowsTheTenComponentsUnderLumarII) {
    QStringList names;
    for (QDesignerCustomWidgetInterface* w : Collection->customWidgets()) {
        names << w->name();
        EXPECT_EQ(w->group(), QStringLiteral("Lumar II"));
        EXPECT_FALSE(w->icon().isNull()) << w->name().toStdString();
        EXPECT_FALSE(w->isContainer());
        // The XML fragment decides what a drop on the form creates, so it has to name the same
        // class as the plug-in that supplies it.
        EXPECT_TRUE(w->domXml().contains(QStringLiteral("class=\"") + w->name() + QStringLiteral("\"")));
        EXPECT_TRUE(w->isInitialized());
    }
    EXPECT_EQ(names.join(u' ').toStdString(),
              "TLumarDialog TLumarXLS TLumarRTF TLumarHTML TLumarXML TLumarDBF TLumarASCII TLumarSQL TLumarLaTeX "
              "TLumarClipboard");

    QWidget form;
    QWidget* xls = Create(QStringLiteral("TLumarXLS"), &form);
    // The widget and the component are separate classes that share a name: the widget reports
    // plain "TLumarXLS", while the component behind it is lumar::TLumarXLS. ComponentOf() leads
    // from the first to the second.
    EXPECT_STREQ(xls->metaObject()->className(), "TLumarXLS") << "the class a .ui file names";
    EXPECT_EQ(xls->sizeHint(), QSize(28, 28));
    EXPECT_NE(dynamic_cast<lumar::TLumarXLS*>(TLumarComponentWidget::ComponentOf(xls)), nullptr);
}

TEST_F(QtDesignerPlugin, TheContextMenuCarriesTheVerbsAndTheEditorsAndTheDoubleClickAction) {
    QWidget form;
    QWidget* xls = Create(QStringLiteral("TLumarXLS"), &form);
    // The order matters: component verbs come first, then the properties whose editor opens a
    // dialog, marked with dots, then the date and time formats without dots.
    EXPECT_EQ(Actions(xls).join(u'|').toStdString(),
              "F&ields editor...|Edit XLS field formats...|FileName...|Formats.DateTimeFormat|Formats.DateFormat|"
              "Formats.TimeFormat");
    // The double-click action is the second verb here, not the first, so it cannot be taken to be
    // the head of the menu.
    EXPECT_EQ(Extension<QDesignerTaskMenuExtension>(xls)->preferredEditAction()->text(),
              QStringLiteral("Edit XLS field formats..."));

    QWidget* html = Create(QStringLiteral("TLumarHTML"), &form);
    const QStringList htmlActions = Actions(html);
    EXPECT_EQ(htmlActions.mid(0, 2).join(u'|'), QStringLiteral("F&ields editor...|Edit HTML template..."));
    EXPECT_TRUE(htmlActions.contains(QStringLiteral("HTMLTemplate...")));
    EXPECT_TRUE(htmlActions.contains(QStringLiteral("CSSFileName...")));
    EXPECT_EQ(Extension<QDesignerTaskMenuExtension>(html)->preferredEditAction()->text(),
              QStringLiteral("Edit HTML template..."));

    for (const char* cls : {"TLumarRTF", "TLumarDialog", "TLumarClipboard"}) {
        QWidget* w = Create(QString::fromLatin1(cls), &form);
        EXPECT_EQ(Actions(w).first(), QStringLiteral("F&ields editor...")) << cls;
        // Null is the agreed answer for "no preferred action"; these classes offer only the fields
        // verb, which must not take over the double-click.
        EXPECT_EQ(Extension<QDesignerTaskMenuExtension>(w)->preferredEditAction(), nullptr)
            << cls << ": Qt Designer's own double-click";
    }

    // A command whose source is missing reports it in a box and goes on.
    TQuestionScript script;
    // The answer is queued before the trigger because the message box is modal and would otherwise
    // wait for a user. The first action is the fields verb, and no dataset has been assigned to
    // this component.
    script->AnswerMessage(mrOk);
    Extension<QDesignerTaskMenuExtension>(xls)->taskActions().first()->trigger();
    ASSERT_EQ(script->Asked().size(), 1u);
    EXPECT_EQ(script->Asked()[0].Text, QStringLiteral("Export source (DataSet) is not assigned"));
}

TEST_F(QtDesignerPlugin, ThePropertySheetShowsPublishedPropertiesAndRefusesBadValues) {
    QWidget form;
    QWidget* xls = Create(QStringLiteral("TLumarXLS"), &form);
    auto* sheet = Extension<QDesignerPropertySheetExtension>(xls);
    ASSERT_NE(sheet, nullptr);
    const int fileName = sheet->indexOf(QStringLiteral("FileName"));
    const int version = sheet->indexOf(QStringLiteral("_Version"));
    const int source = sheet->indexOf(QStringLiteral("ExportSource"));
    const int captions = sheet->indexOf(QStringLiteral("AllowCaptions"));
    // indexOf() returns -1 for an unknown property. These checks stop the test before such an
    // index reaches the sheet.
    ASSERT_GE(fileName, 0);
    ASSERT_GE(version, 0);
    ASSERT_GE(source, 0);
    ASSERT_GE(captions, 0);
    EXPECT_EQ(sheet->propertyGroup(fileName), QStringLiteral("TLumarXLS"));
    EXPECT_GE(sheet->indexOf(QStringLiteral("Formats.DateFormat")), 0);
    EXPECT_EQ(sheet->property(version).toByteArray(), QByteArray("2.25"));
    EXPECT_FALSE(sheet->isEnabled(version));
    // The type matters beyond display, since WriteWidget picks the XML element by it.
    EXPECT_EQ(sheet->property(captions).typeId(), QMetaType::Bool);

    EXPECT_FALSE(sheet->isChanged(fileName));
    sheet->setProperty(fileName, QStringLiteral("out.xls"));
    EXPECT_TRUE(sheet->isChanged(fileName));
    // A name outside the enumeration is dropped without an error. The old value stays and the
    // changed flag stays off, so the bad text would not reach a saved form.
    sheet->setProperty(source, QStringLiteral("esNoSuchSource"));
    EXPECT_EQ(sheet->property(source).toByteArray(), QByteArray("esDataSet"));
    EXPECT_FALSE(sheet->isChanged(source));
    // Reset has to clear the changed flag as well as the value, or the default would still be
    // written out.
    EXPECT_TRUE(sheet->reset(fileName));
    EXPECT_FALSE(sheet->isChanged(fileName));
}

TEST_F(QtDesignerPlugin, AFormSavedWithChangedPropertiesLoadsReadyToExecute) {
    TTempDir dir;
    const std::string target = dir.File("people.xls");
    // Declared outside the inner block so that the saved text survives while the design-time form
    // and its widgets are destroyed before loading starts.
    QByteArray ui;
    {
        QWidget form;
        form.setObjectName(QStringLiteral("Form"));
        QWidget* xls = Create(QStringLiteral("TLumarXLS"), &form);
        xls->setObjectName(QStringLiteral("LumarXLS1"));
        QWidget* html = Create(QStringLiteral("TLumarHTML"), &form);
        html->setObjectName(QStringLiteral("LumarHTML1"));
        auto* xlsSheet = Extension<QDesignerPropertySheetExtension>(xls);
        xlsSheet->setProperty(xlsSheet->indexOf(QStringLiteral("FileName")), QString::fromStdString(target));
        xlsSheet->setProperty(xlsSheet->indexOf(QStringLiteral("AllowCaptions")), false);
        xlsSheet->setProperty(xlsSheet->indexOf(QStringLiteral("Formats.DateFormat")), QStringLiteral("yyyy-mm-dd"));
        auto* htmlSheet = Extension<QDesignerPropertySheetExtension>(html);
        htmlSheet->setProperty(htmlSheet->indexOf(QStringLiteral("HTMLTemplate")), QStringLiteral("htGray"));

        QBuffer buffer(&ui);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&buffer);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("ui"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
        xml.writeTextElement(QStringLiteral("class"), QStringLiteral("Form"));
        xml.writeStartElement(QStringLiteral("widget"));
        xml.writeAttribute(QStringLiteral("class"), QStringLiteral("QWidget"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Form"));
        WriteWidget(xml, xls, xlsSheet);
        WriteWidget(xml, html, htmlSheet);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
    }
    // Neither property was set above, so WriteWidget must have skipped both. Finding one would
    // mean the sheet reports an untouched property as changed.
    EXPECT_FALSE(ui.contains("_Version")) << "defaults are not stored";
    EXPECT_FALSE(ui.contains("ExportSource"));
    // A value a later version no longer knows must not stop the form loading.
    ui.replace("name=\"LumarXLS1\">",
               "name=\"LumarXLS1\"><property name=\"ExportSource\"><cstring>esSpreadsheet</cstring></property>");

    // The design half ran in this same process, so the flag has to be switched off before the
    // loader creates the run-time widgets.
    TLumarComponentWidget::SetDesignTime(false);
    QUiLoader loader;
    // Dropping the default paths first leaves the build directory as the only path searched, so an
    // installed copy cannot be picked up instead.
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    EXPECT_TRUE(loader.availableWidgets().contains(QStringLiteral("TLumarXLS")));
    QBuffer in(&ui);
    std::unique_ptr<QWidget> form(loader.load(&in));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString() << "\n" << ui.toStdString();
    auto* xlsWidget = form->findChild<QWidget*>(QStringLiteral("LumarXLS1"));
    ASSERT_NE(xlsWidget, nullptr) << ui.toStdString();
    // A child of a hidden parent is never visible. The form has to be shown first, or the next
    // check would pass for any widget.
    form->show();
    EXPECT_FALSE(xlsWidget->isVisible()) << "non-visual at run time";

    auto* xls = dynamic_cast<lumar::TLumarXLS*>(TLumarComponentWidget::ComponentOf(xlsWidget));
    ASSERT_NE(xls, nullptr);
    EXPECT_EQ(xls->FileName(), target);
    EXPECT_FALSE(xls->AllowCaptions());
    EXPECT_EQ(xls->Formats().DateFormat(), "yyyy-mm-dd");
    // The unknown value inserted into the XML was refused and the default remains, just as in the
    // property sheet.
    EXPECT_EQ(xls->ExportSource(), esDataSet);
    auto* html = dynamic_cast<lumar::TLumarHTML*>(
        TLumarComponentWidget::ComponentOf(form->findChild<QWidget*>(QStringLiteral("LumarHTML1"))));
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->HTMLTemplate(), htGray);
    EXPECT_FALSE(std::filesystem::exists(target)) << "loading a form runs no export";

    auto people = MakePeople();
    xls->SetDataSet(people.get());
    // A dataset is not part of the saved form, so it is attached in code; everything else the
    // export needs came from the loaded properties.
    EXPECT_TRUE(static_cast<TLumarComponentWidget*>(xlsWidget)->execute());
    std::ifstream file(target, std::ios::binary);
    // Zero-filled, so a file shorter than eight bytes leaves zeros behind and fails the comparison
    // instead of reading indeterminate memory.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}
