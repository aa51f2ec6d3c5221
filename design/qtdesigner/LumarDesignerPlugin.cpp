// The Qt Designer plug-in.

#include "design/qtdesigner/LumarDesignerPlugin.h"

#include <QIcon>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QExtensionManager>

#include "design/LumarReg.h"
#include "design/LumarComponentWidget.h"
#include "design/qtdesigner/LumarQtDesigner.h"
#include "design/qtdesigner/LumarPropertySheet.h"
#include "design/qtdesigner/LumarTaskMenu.h"

namespace lumar {

void TQtDesigner::Modified() {
    if (!FWidget) return;
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(FWidget.data()))
        form->setDirty(true);
    // The property editor shows the component's new values.
    if (FCore && FCore->propertyEditor() && FCore->propertyEditor()->object() == FWidget.data())
        FCore->propertyEditor()->setObject(FWidget.data());
}

TLumarWidgetPlugin::TLumarWidgetPlugin(const TPaletteClass& cls, const std::string& page, QObject* parent)
    : QObject(parent), FClass(cls), FGroup(QString::fromStdString(page)) {}

QString TLumarWidgetPlugin::name() const { return QString::fromStdString(FClass.Class->Name()); }

QString TLumarWidgetPlugin::toolTip() const { return name(); }

QString TLumarWidgetPlugin::whatsThis() const {
    return name() + QStringLiteral(": a non-visual component of ") + QString::fromStdString(LumarRegistry().Description());
}

QString TLumarWidgetPlugin::includeFile() const {
    return QStringLiteral("design/LumarComponentWidget.h");
}

QIcon TLumarWidgetPlugin::icon() const { return QIcon(QPixmap::fromImage(FClass.Image)); }

QWidget* TLumarWidgetPlugin::createWidget(QWidget* parent) {
    return CreateComponentWidget(FClass.Class->Name(), parent);
}

// Only Qt Designer initialises the plug-in (QUiLoader does not): from here
// on component widgets show as placeholders on the form.
void TLumarWidgetPlugin::initialize(QDesignerFormEditorInterface* core) {
    FInitialized = true;
    TLumarComponentWidget::SetDesignTime(true);
    // The factories go once into each extension manager (the manager
    // remembers it, so a core made later gets them too).
    QExtensionManager* manager = core ? core->extensionManager() : nullptr;
    if (!manager || manager->property("lumarExtensions").toBool()) return;
    manager->setProperty("lumarExtensions", true);
    manager->registerExtensions(new TLumarTaskMenuFactory(core, manager), Q_TYPEID(QDesignerTaskMenuExtension));
    manager->registerExtensions(new TLumarPropertySheetFactory(core, manager),
                                Q_TYPEID(QDesignerPropertySheetExtension));
}

QString TLumarWidgetPlugin::domXml() const {
    // Objects are named after the class without its T (LumarXLS); Qt
    // Designer numbers further ones.
    const QString cls = name();
    const QString object = cls.mid(1);
    return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
                          "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>28</width><height>28</height>"
                          "</rect></property></widget></ui>")
        .arg(cls, object);
}

TLumarWidgetCollection::TLumarWidgetCollection(QObject* parent) : QObject(parent) {
    for (const TPalettePage& page : LumarRegistry().Pages())
        for (const TPaletteClass& cls : page.Classes) FWidgets << new TLumarWidgetPlugin(cls, page.Name, this);
}

}  // namespace lumar
