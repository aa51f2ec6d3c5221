#pragma once
// The context menu of a component widget in Qt Designer: the component
// editor's commands (the one its double-click runs is the preferred edit
// action, which Qt Designer runs on a double-click), then one command per
// property editor that opens a window ("FileName...") and one submenu per
// property editor with a value list. Every command runs inside an error
// guard: an error becomes a message box, never an exception in Qt Designer.

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

#include <memory>

#include "design/LumarComponentWidget.h"
#include "design/qtdesigner/LumarQtDesigner.h"

class QAction;
class QDesignerFormEditorInterface;

namespace lumar {

class TLumarTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    TLumarTaskMenu(TLumarComponentWidget* widget, QDesignerFormEditorInterface* core, QObject* parent);
    ~TLumarTaskMenu() override;

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    void AddPropertyActions();

    TLumarComponentWidget* FWidget;
    std::unique_ptr<TQtDesigner> FDesigner;
    std::unique_ptr<TComponentEditor> FEditor;
    QList<QAction*> FActions;
    QAction* FPreferred = nullptr;
};

class TLumarTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    TLumarTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    QDesignerFormEditorInterface* FCore;
};

}  // namespace lumar
