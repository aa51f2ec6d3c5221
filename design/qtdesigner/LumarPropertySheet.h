#pragma once
// Qt Designer's property sheet of a component widget: the widget's own
// properties (those of Qt Designer's default sheet, objectName and
// geometry among them) followed by the component's published properties,
// shown in the property editor under the class name and saved in the .ui
// file when they differ from their defaults.
//
// Values are shown and typed as text (Booleans as check boxes); a
// property with a registered editor shows that editor's value, and a text
// the property refuses is ignored, so a bad value can never take Qt
// Designer down.

#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionFactory>

#include <memory>
#include <vector>

#include "design/LumarComponentWidget.h"
#include "design/qtdesigner/LumarQtDesigner.h"

class QDesignerFormEditorInterface;

namespace lumar {

class TLumarPropertySheet : public QObject, public QDesignerPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)
public:
    // `base`: Qt Designer's own sheet of the widget (none outside Qt Designer).
    TLumarPropertySheet(TLumarComponentWidget* widget, QDesignerPropertySheetExtension* base,
                        QDesignerFormEditorInterface* core, QObject* parent);

    int count() const override;
    int indexOf(const QString& name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString& group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

private:
    int BaseCount() const { return FBase ? FBase->count() : 0; }
    // The published property at a sheet index; nullptr for a base index.
    const TPublishedProperty* Published(int index) const;
    std::unique_ptr<TPropertyEditor> EditorOf(const TPublishedProperty& p) const;

    TLumarComponentWidget* FWidget;
    QDesignerPropertySheetExtension* FBase;
    std::unique_ptr<TQtDesigner> FDesigner;
    std::vector<TPublishedProperty> FProperties;
};

class TLumarPropertySheetFactory : public QExtensionFactory {
    Q_OBJECT
public:
    TLumarPropertySheetFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    QDesignerFormEditorInterface* FCore;
    mutable bool FAskingBase = false;
};

}  // namespace lumar
