#pragma once
// Persistent objects and components: the base classes of everything that has
// published properties, and the ownership and removal-notification rules of
// components.

#include <cstdint>
#include <string>
#include <vector>

namespace lumar {

class TClassInfo;

// Declares the run-time class information of a class with published
// properties. The .cpp defines `StaticClassInfo()` (see Properties.h).
#define LUMAR_CLASS_INFO()                                                  \
public:                                                                     \
    static const ::lumar::TClassInfo& StaticClassInfo();                    \
    const ::lumar::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

// Base of every object with published properties that can be copied with
// Assign and stored in settings files.
class TPersistent {
public:
    virtual ~TPersistent() = default;

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    const std::string& ClassName() const;
    bool InheritsFrom(const TClassInfo& cls) const;

    // Copies the state of `source` into this object. The base asks the source
    // to assign itself (AssignTo); an unrelated pair fails with EConvertError
    // "Cannot assign a <source class> to a <target class>".
    virtual void Assign(const TPersistent& source);

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;
    virtual void AssignTo(TPersistent& dest) const;
};

enum class TOperation { opInsert, opRemove };

// A component may have an owner, which destroys it; other components that
// refer to it ask for a free notification and are told (Notification with
// opRemove) when it is destroyed, so they can drop their reference.
class TComponent : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    int64_t Tag() const { return FTag; }
    void SetTag(int64_t tag) { FTag = tag; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }

    // Asks to be told (Notification) when `other` is destroyed; the request is
    // mutual, so `other` learns of this component's destruction as well.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    bool Destroying() const { return FDestroying; }

protected:
    virtual void Notification(TComponent* component, TOperation operation) {}

private:
    void InsertComponent(TComponent* child);
    void RemoveComponent(TComponent* child);

    TComponent* FOwner = nullptr;
    std::string FName;
    int64_t FTag = 0;
    bool FDestroying = false;
    std::vector<TComponent*> FComponents;     // owned
    std::vector<TComponent*> FFreeNotifies;   // not owned
};

}  // namespace lumar
