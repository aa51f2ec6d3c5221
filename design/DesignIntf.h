#pragma once
// The designer-interface layer: the host API that a design-time plug-in
// registers into, and the base classes of its editors.
//
// A form designer (Qt Designer through design/qtdesigner, or a test) owns a
// TDesignRegistry and calls the plug-in's Register with it. The plug-in puts
// component classes with their 24 x 24 images on palette pages, binds
// property editors to (property type, class, property name) and component
// editors to classes. The host then asks the registry for the editor of a
// property or of a component and shows what the editor offers: a value
// list, an ellipsis button (Edit), a read-only display value, context-menu
// verbs and the double-click action.
//
// Editors change published properties through the property registry
// (platform/rtl/Properties.h) and tell the host that the component was
// modified through TDesigner::Modified.

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Properties.h"

namespace lumar {

// What a designer offers the editors.
class TDesigner {
public:
    virtual ~TDesigner() = default;
    // The component being designed was changed by an editor: the form must
    // be saved again.
    virtual void Modified() = 0;
    // The designer's own double-click action: open (or create) the handler of
    // the component's default event. Hosts without event handlers ignore it.
    virtual void EditDefaultEvent(TComponent& component) {}
};

// What a property editor offers; a set of bits.
enum TPropertyAttribute : unsigned {
    paValueList = 1,     // GetValues lists values to choose from
    paDialog = 2,        // Edit opens a window (an ellipsis button)
    paReadOnly = 4,      // the displayed value cannot be typed over
    paSortList = 8,      // the value list is shown sorted
    paMultiSelect = 16,  // shown when several components are selected
    paRevertable = 32,   // can be reset to its default
};
using TPropertyAttributes = unsigned;

// The editor of one published property of one object (a component or one
// of its sub-objects).
class TPropertyEditor {
public:
    TPropertyEditor(TDesigner& designer, TPersistent& instance, const TPropInfo& prop)
        : FDesigner(designer), FInstance(instance), FProp(prop) {}
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    virtual TPropertyAttributes GetAttributes() const { return paRevertable; }
    // The text the property shows.
    virtual std::string GetValue() const { return FProp.Get(FInstance); }
    // Stores a typed or chosen text; tells the designer when it changed.
    virtual void SetValue(const std::string& value);
    // The values of a value list, in the order offered.
    virtual void GetValues(std::vector<std::string>& values) const {}
    // Opens the editor's window (paDialog).
    virtual void Edit() {}

    TDesigner& Designer() const { return FDesigner; }
    TPersistent& Instance() const { return FInstance; }
    const TPropInfo& Prop() const { return FProp; }

private:
    TDesigner& FDesigner;
    TPersistent& FInstance;
    const TPropInfo& FProp;
};

// A string typed in freely.
class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paMultiSelect | paRevertable; }
};

// An enumeration chosen from its member names.
class TEnumProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paMultiSelect | paValueList | paSortList | paRevertable; }
    void GetValues(std::vector<std::string>& values) const override { values = Prop().Values; }
};

// The context-menu commands and the double-click action of a component.
class TComponentEditor {
public:
    TComponentEditor(TComponent& component, TDesigner& designer) : FComponent(component), FDesigner(designer) {}
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    virtual int GetVerbCount() const { return 0; }
    virtual std::string GetVerb(int index) const { return {}; }
    virtual void ExecuteVerb(int index) {}
    // The double-click: the first verb when there is one.
    virtual void Edit() {
        if (GetVerbCount() > 0) ExecuteVerb(0);
    }
    // The verb that the double-click runs; -1 when it runs the designer's
    // own action instead.
    virtual int EditVerb() const { return GetVerbCount() > 0 ? 0 : -1; }

    TComponent& Component() const { return FComponent; }
    TDesigner& Designer() const { return FDesigner; }

private:
    TComponent& FComponent;
    TDesigner& FDesigner;
};

// The designer's default editor: no verbs; the double-click opens the
// default event handler.
class TDefaultEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    void Edit() override { Designer().EditDefaultEvent(Component()); }
    int EditVerb() const override { return -1; }
};

using TPropertyEditorFactory =
    std::function<std::unique_ptr<TPropertyEditor>(TDesigner&, TPersistent&, const TPropInfo&)>;
using TComponentEditorFactory = std::function<std::unique_ptr<TComponentEditor>(TComponent&, TDesigner&)>;
using TComponentFactory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;

// One class on a palette page.
struct TPaletteClass {
    const TClassInfo* Class = nullptr;
    TComponentFactory Create;
    QImage Image;   // 24 x 24
};

struct TPalettePage {
    std::string Name;
    std::vector<TPaletteClass> Classes;
};

struct TPropertyEditorBinding {
    std::string PropertyType;      // TPropInfo::TypeName ("String", "THTMLTemplate", ...)
    const TClassInfo* Class;       // the class (or an ancestor) of the edited object
    std::string PropertyName;
    std::string EditorName;
    TPropertyEditorFactory Create;
};

struct TComponentEditorBinding {
    const TClassInfo* Class;
    std::string EditorName;
    TComponentEditorFactory Create;
};

// What the plug-in registered, and the lookups a host makes.
class TDesignRegistry {
public:
    void RegisterComponents(const std::string& page, std::vector<TPaletteClass> classes);
    void RegisterPropertyEditor(std::string propertyType, const TClassInfo& cls, std::string propertyName,
                                std::string editorName, TPropertyEditorFactory create);
    void RegisterComponentEditor(const TClassInfo& cls, std::string editorName, TComponentEditorFactory create);
    void SetDescription(std::string text) { FDescription = std::move(text); }

    const std::vector<TPalettePage>& Pages() const { return FPages; }
    const std::vector<TPropertyEditorBinding>& PropertyEditors() const { return FPropertyEditors; }
    const std::vector<TComponentEditorBinding>& ComponentEditors() const { return FComponentEditors; }
    const std::string& Description() const { return FDescription; }
    // The palette entry of a class name; nullptr when none was registered.
    const TPaletteClass* FindClass(std::string_view className) const;

    // The editor bound to the property of `instance`: among the bindings whose
    // type, property name and class (the instance's or an ancestor) match,
    // the one for the nearest class, the later registration on a tie.
    // Without a binding: an enumeration editor for enumerations and Booleans,
    // a string editor for other plain values, nothing for sub-objects and
    // string lists.
    const TPropertyEditorBinding* FindPropertyEditor(const TPersistent& instance, const TPropInfo& prop) const;
    std::unique_ptr<TPropertyEditor> GetPropertyEditor(TDesigner& designer, TPersistent& instance,
                                                       const TPropInfo& prop) const;
    // The editor bound to the nearest class of `component`; the default
    // editor when there is none.
    const TComponentEditorBinding* FindComponentEditor(const TComponent& component) const;
    std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent& component, TDesigner& designer) const;

private:
    std::vector<TPalettePage> FPages;
    std::vector<TPropertyEditorBinding> FPropertyEditors;
    std::vector<TComponentEditorBinding> FComponentEditors;
    std::string FDescription;
};

// Distance from `cls` up to `ancestor` (0: the same class), or -1 when
// `ancestor` is not one.
int ClassDistance(const TClassInfo& cls, const TClassInfo& ancestor);

}  // namespace lumar
