#pragma once
// The Qt Designer plug-in: brings the registration of LumarDT into Qt
// Designer. Each palette class becomes a custom widget in the widget box
// group of its palette page ("Lumar II") with its image; the first widget
// initialised registers the task-menu and property-sheet extension
// factories with Qt Designer's extension manager. QUiLoader loads the same
// plug-in to build the components of a form at run time.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <string>

namespace lumar {

struct TPaletteClass;

class TLumarWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    TLumarWidgetPlugin(const TPaletteClass& cls, const std::string& page, QObject* parent);

    QString name() const override;
    QString group() const override { return FGroup; }
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    const TPaletteClass& FClass;
    QString FGroup;
    bool FInitialized = false;
};

class TLumarWidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TLumarWidgetCollection(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

}  // namespace lumar
