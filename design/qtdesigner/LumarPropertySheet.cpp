// Qt Designer's property sheet of a component widget.

#include "design/qtdesigner/LumarPropertySheet.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

#include "ui/Questions.h"
#include "ui/QtText.h"

namespace lumar {

// Joins two sets of properties into one index range for Qt Designer: the base sheet's come first,
// from 0 to BaseCount() - 1, and the component's published ones follow. Methods that take an index
// look it up with Published; a hit is answered from the property's Info and Instance or its
// registered editor, and other indexes go unchanged to the base sheet, if there is one. The
// published list is taken once, at construction, while the base count is asked for on each call.
// The factory finds the base sheet by repeating the request to the extension manager while
// declining it itself.
TLumarPropertySheet::TLumarPropertySheet(TLumarComponentWidget* widget, QDesignerPropertySheetExtension* base,
                                         QDesignerFormEditorInterface* core, QObject* parent)
    : QObject(parent), FWidget(widget), FBase(base), FDesigner(std::make_unique<TQtDesigner>(core, widget)),
      FProperties(PublishedProperties(widget->Component())) {}

// With 60 base properties and 5 published ones, index 62 gives published property 2, while 59 and
// 65 give nullptr. A negative index gives nullptr too, which is why callers test index >= 0 before
// they turn to the base.
const TPublishedProperty* TLumarPropertySheet::Published(int index) const {
    const int i = index - BaseCount();
    return i >= 0 && i < static_cast<int>(FProperties.size()) ? &FProperties[static_cast<size_t>(i)] : nullptr;
}

// Makes a new editor on each call. The result can be null, and callers then work with the
// property's own text.
std::unique_ptr<TPropertyEditor> TLumarPropertySheet::EditorOf(const TPublishedProperty& p) const {
    return LumarRegistry().GetPropertyEditor(*FDesigner, *p.Instance, *p.Info);
}

int TLumarPropertySheet::count() const { return BaseCount() + static_cast<int>(FProperties.size()); }

// The base is asked first, so its property wins when a published path has the same name. The base
// index needs no shift, a published one is moved up by BaseCount().
int TLumarPropertySheet::indexOf(const QString& name) const {
    if (FBase) {
        const int i = FBase->indexOf(name);
        if (i >= 0) return i;
    }
    const std::string wanted = name.toStdString();
    for (size_t i = 0; i < FProperties.size(); ++i)
        if (FProperties[i].Path == wanted) return BaseCount() + static_cast<int>(i);
    return -1;
}

QString TLumarPropertySheet::propertyName(int index) const {
    if (const TPublishedProperty* p = Published(index)) return QString::fromStdString(p->Path);
    return FBase && index >= 0 ? FBase->propertyName(index) : QString();
}

QString TLumarPropertySheet::propertyGroup(int index) const {
    if (Published(index)) return QString::fromStdString(FWidget->Component().ClassName());
    return FBase && index >= 0 ? FBase->propertyGroup(index) : QString();
}

// The group of a published property is fixed to the component's class name, so a request to change
// it is ignored.
void TLumarPropertySheet::setPropertyGroup(int index, const QString& group) {
    if (!Published(index) && FBase && index >= 0) FBase->setPropertyGroup(index, group);
}

// A published property can be reset only if it declares a default.
bool TLumarPropertySheet::hasReset(int index) const {
    if (const TPublishedProperty* p = Published(index)) return p->Info->Default.has_value();
    return FBase && index >= 0 && FBase->hasReset(index);
}

bool TLumarPropertySheet::reset(int index) {
    if (const TPublishedProperty* p = Published(index)) {
        if (!p->Info->Default) return false;
        try {
            // The default goes straight to the property, not through its editor. If it is refused,
            // the caller gets false and no exception reaches Qt Designer.
            p->Info->Set(*p->Instance, *p->Info->Default);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    return FBase && index >= 0 && FBase->reset(index);
}

bool TLumarPropertySheet::isVisible(int index) const {
    if (Published(index)) return true;
    return FBase && index >= 0 && FBase->isVisible(index);
}

void TLumarPropertySheet::setVisible(int index, bool visible) {
    if (!Published(index) && FBase && index >= 0) FBase->setVisible(index, visible);
}

bool TLumarPropertySheet::isAttribute(int index) const {
    if (Published(index)) return false;
    return FBase && index >= 0 && FBase->isAttribute(index);
}

void TLumarPropertySheet::setAttribute(int index, bool attribute) {
    if (!Published(index) && FBase && index >= 0) FBase->setAttribute(index, attribute);
}

QVariant TLumarPropertySheet::property(int index) const {
    if (const TPublishedProperty* p = Published(index)) {
        // A real bool makes Qt Designer show a check box. Any stored text other than "True" reads
        // as false.
        if (p->Info->Kind == TPropKind::Boolean) return p->Info->Get(*p->Instance) == "True";
        const std::unique_ptr<TPropertyEditor> editor = EditorOf(*p);
        // Text as a byte string (saved as <cstring>): Qt Designer hands a
        // <string> it loads back as a value of its own private type.
        return AnsiToQString(editor ? editor->GetValue() : p->Info->Get(*p->Instance)).toUtf8();
    }
    return FBase && index >= 0 ? FBase->property(index) : QVariant();
}

// The value is turned into text first, whatever its type, and the registered editor, if there is
// one, interprets that text before the property stores it.
void TLumarPropertySheet::setProperty(int index, const QVariant& value) {
    if (const TPublishedProperty* p = Published(index)) {
        const std::string text = PropertyText(value);
        try {
            if (std::unique_ptr<TPropertyEditor> editor = EditorOf(*p))
                editor->SetValue(text);
            else
                p->Info->Set(*p->Instance, text);
        } catch (const std::exception& e) {
            // A refused text (an unknown enumeration member, a number that is
            // none) keeps the stored value.
            qWarning("%s: %s", p->Path.c_str(), ErrorText(e).c_str());
        }
        // Returns after a refusal as well: the index belongs to a published property and means
        // nothing to the base sheet.
        return;
    }
    if (FBase && index >= 0) FBase->setProperty(index, value);
}

// For a published property this is worked out from the current value and the default, not kept as
// a flag, so setChanged has nothing to store for it.
bool TLumarPropertySheet::isChanged(int index) const {
    if (const TPublishedProperty* p = Published(index)) return !p->Info->IsDefault(*p->Instance);
    return FBase && index >= 0 && FBase->isChanged(index);
}

void TLumarPropertySheet::setChanged(int index, bool changed) {
    if (!Published(index) && FBase && index >= 0) FBase->setChanged(index, changed);
}

bool TLumarPropertySheet::isEnabled(int index) const {
    if (const TPublishedProperty* p = Published(index)) {
        const std::unique_ptr<TPropertyEditor> editor = EditorOf(*p);
        // Only an editor marked paReadOnly disables a published property; one without an editor
        // stays enabled.
        return !editor || !(editor->GetAttributes() & paReadOnly);
    }
    return FBase && index >= 0 && FBase->isEnabled(index);
}

TLumarPropertySheetFactory::TLumarPropertySheetFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent)
    : QExtensionFactory(parent), FCore(core) {}

// Qt Designer's own sheet comes from the next factory: asked while this one
// declines, the manager hands the question on.
QObject* TLumarPropertySheetFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const {
    if (FAskingBase || iid != Q_TYPEID(QDesignerPropertySheetExtension)) return nullptr;
    auto* widget = qobject_cast<TLumarComponentWidget*>(object);
    if (!widget) return nullptr;
    QDesignerPropertySheetExtension* base = nullptr;
    if (QExtensionManager* manager = extensionManager()) {
        // The call below comes back into this method with the same object and iid. The flag makes
        // that inner call return nullptr; without it the two would call each other without end. It
        // is mutable because the method is const.
        FAskingBase = true;
        base = qt_extension<QDesignerPropertySheetExtension*>(manager, object);
        FAskingBase = false;
    }
    return new TLumarPropertySheet(widget, base, FCore, parent);
}

}  // namespace lumar
