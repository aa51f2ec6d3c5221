/*
 * Implements copying between persistent objects and the lifetime rules of components. An owner
 * deletes the components still in its list, and components linked by FreeNotification tell each
 * other when one goes away. Both relations are stored at both ends, so a change must update the
 * two together; otherwise a destructor would follow a dead pointer.
 */
#include "platform/rtl/Classes.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TPersistent::StaticClassInfo() {
    static const TClassInfo info("TPersistent", nullptr, [](TClassInfo&) {});
    return info;
}

const std::string& TPersistent::ClassName() const { return ClassInfo().Name(); }

bool TPersistent::InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }

// The base knows no source class, so it turns the question round: the source may know the target
// through its own AssignTo. If it has no such override, the base AssignTo throws.
void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
    throw EConvertError(Format("Cannot assign a %s to a %s", ClassName().c_str(), dest.ClassName().c_str()));
}

const TClassInfo& TComponent::StaticClassInfo() {
    static const TClassInfo info("TComponent", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TComponent> b(c);
        b.String("Name", &TComponent::Name, &TComponent::SetName);
        b.Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
    });
    return info;
}

// A component with an owner must come from new unless it is destroyed first, because the owner's
// destructor deletes what is still in its list.
TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    FDestroying = true;
    // Tell everyone that refers to us, and forget our own subscriptions.
    while (!FFreeNotifies.empty()) {
        // The link is cut at both ends before the call, and the loop looks at the list afresh each
        // time, so Notification may change it. The derived parts of this object are already
        // destroyed, so the receiver should only compare the pointer.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& theirs = other->FFreeNotifies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
        other->Notification(this, TOperation::opRemove);
    }
    // Destroy owned components, last first.
    while (!FComponents.empty()) {
        TComponent* child = FComponents.back();
        FComponents.pop_back();
        // Keeps the child's destructor from calling RemoveComponent on this half-destroyed owner.
        child->FOwner = nullptr;
        delete child;
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* child) {
    FComponents.push_back(child);
    child->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* child) {
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), child), FComponents.end());
    child->FOwner = nullptr;
}

// One link serves any number of references: asking twice adds nothing, and a single
// RemoveFreeNotification ends it for both sides.
void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end())
        FFreeNotifies.push_back(other);
    auto& theirs = other->FFreeNotifies;
    if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), other), FFreeNotifies.end());
    auto& theirs = other->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

}  // namespace lumar
