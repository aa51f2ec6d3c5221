// The designer-interface layer: registration and editor lookup.

#include "design/DesignIntf.h"

#include "platform/rtl/SysUtils.h"

namespace lumar {

// Setting the text already shown returns early, so it does not mark the form as changed. Modified
// comes after Set, so a Set that throws reports no change.
void TPropertyEditor::SetValue(const std::string& value) {
    if (FProp.Get(FInstance) == value) return;
    FProp.Set(FInstance, value);
    FDesigner.Modified();
}

// Walks the parent chain and compares addresses, not names. For a class C derived from B derived
// from A, the distance from C to A is 2, and from A to C it is -1.
int ClassDistance(const TClassInfo& cls, const TClassInfo& ancestor) {
    int d = 0;
    for (const TClassInfo* c = &cls; c; c = c->Parent(), ++d)
        if (c == &ancestor) return d;
    return -1;
}

void TDesignRegistry::RegisterComponents(const std::string& page, std::vector<TPaletteClass> classes) {
    TPalettePage* target = nullptr;
    for (TPalettePage& p : FPages)
        if (p.Name == page) target = &p;
    if (!target) {
        FPages.push_back({page, {}});
        // Taken after push_back, which may move the pages in memory.
        target = &FPages.back();
    }
    // Classes are appended without a check for duplicates, so a second call with the same page
    // name extends that page.
    for (TPaletteClass& c : classes) target->Classes.push_back(std::move(c));
}

void TDesignRegistry::RegisterPropertyEditor(std::string propertyType, const TClassInfo& cls,
                                             std::string propertyName, std::string editorName,
                                             TPropertyEditorFactory create) {
    // The binding keeps the address of the class info, which must outlive the registry.
    FPropertyEditors.push_back(
        {std::move(propertyType), &cls, std::move(propertyName), std::move(editorName), std::move(create)});
}

void TDesignRegistry::RegisterComponentEditor(const TClassInfo& cls, std::string editorName,
                                              TComponentEditorFactory create) {
    FComponentEditors.push_back({&cls, std::move(editorName), std::move(create)});
}

// The first match in page order wins, unlike the editor lookups, where a later registration wins a
// tie. The pointer goes into the registry's vectors, so a later RegisterComponents call can
// invalidate it.
const TPaletteClass* TDesignRegistry::FindClass(std::string_view className) const {
    for (const TPalettePage& p : FPages)
        for (const TPaletteClass& c : p.Classes)
            if (SameText(c.Class->Name(), className)) return &c;
    return nullptr;
}

const TPropertyEditorBinding* TDesignRegistry::FindPropertyEditor(const TPersistent& instance,
                                                                  const TPropInfo& prop) const {
    const TPropertyEditorBinding* best = nullptr;
    int bestDistance = 0;
    for (const TPropertyEditorBinding& b : FPropertyEditors) {
        if (!SameText(b.PropertyType, prop.TypeName) || !SameText(b.PropertyName, prop.Name)) continue;
        const int d = ClassDistance(instance.ClassInfo(), *b.Class);
        // The binding is for a class that the instance does not descend from.
        if (d < 0) continue;
        // The <= lets a later binding replace an equally near one: with distances 2, 1 and 1 in
        // registration order, the third is chosen. bestDistance means nothing until best is set.
        if (!best || d <= bestDistance) {
            best = &b;
            bestDistance = d;
        }
    }
    return best;
}

std::unique_ptr<TPropertyEditor> TDesignRegistry::GetPropertyEditor(TDesigner& designer, TPersistent& instance,
                                                                    const TPropInfo& prop) const {
    // A binding goes before the choice by kind, so a plug-in can replace the built-in editors and
    // can also give one to a sub-object or string list.
    if (const TPropertyEditorBinding* b = FindPropertyEditor(instance, prop)) return b->Create(designer, instance, prop);
    switch (prop.Kind) {
        case TPropKind::Enum:
        case TPropKind::Boolean: return std::make_unique<TEnumProperty>(designer, instance, prop);
        case TPropKind::StringList:
        // Callers must be ready for a null editor here.
        case TPropKind::Object: return nullptr;
        default: return std::make_unique<TStringProperty>(designer, instance, prop);
    }
}

// Chooses as FindPropertyEditor does, but by class alone: a binding for a base class serves its
// descendants until a nearer one is registered.
const TComponentEditorBinding* TDesignRegistry::FindComponentEditor(const TComponent& component) const {
    const TComponentEditorBinding* best = nullptr;
    int bestDistance = 0;
    for (const TComponentEditorBinding& b : FComponentEditors) {
        const int d = ClassDistance(component.ClassInfo(), *b.Class);
        if (d < 0) continue;
        if (!best || d <= bestDistance) {
            best = &b;
            bestDistance = d;
        }
    }
    return best;
}

std::unique_ptr<TComponentEditor> TDesignRegistry::GetComponentEditor(TComponent& component,
                                                                      TDesigner& designer) const {
    if (const TComponentEditorBinding* b = FindComponentEditor(component)) return b->Create(component, designer);
    // Without a binding the component still gets an editor, so the double-click reaches the
    // designer.
    return std::make_unique<TDefaultEditor>(component, designer);
}

}  // namespace lumar
