#pragma once
// The published-property registry.
//
// Every class with published properties describes them once (name, kind,
// type, default, and how to read and write them as text). One registry serves
// Assign of option objects, the command line's --set Name=Value, settings
// files and the "not stored when equal to its default" rule.
//
// A class declares LUMAR_CLASS_INFO() in its body and defines, in its .cpp:
//
//   const TClassInfo& TFoo::StaticClassInfo() {
//       static const TClassInfo info("TFoo", &TBase::StaticClassInfo(), [](TClassInfo& c) {
//           TPropertyBuilder<TFoo> b(c);
//           b.Bool("Enabled", &TFoo::Enabled, &TFoo::SetEnabled, true);
//       });
//       return info;
//   }

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

namespace lumar {

enum class TPropKind { Integer, Char, Boolean, Enum, Set, String, Float, Color, StringList, Object };

struct TPropInfo {
    std::string Name;
    TPropKind Kind = TPropKind::String;
    std::string TypeName;
    std::vector<std::string> Values;      // member names of an enumeration or set
    std::optional<std::string> Default;   // text form; none: always stored
    std::function<std::string(const TPersistent&)> Get;
    std::function<void(TPersistent&, std::string_view)> Set;
    // String lists and sub-objects: the owned object, to change and to read.
    std::function<TPersistent*(TPersistent&)> Object;
    std::function<const TPersistent*(const TPersistent&)> ConstObject;

    bool IsObject() const { return Kind == TPropKind::StringList || Kind == TPropKind::Object; }
    // Text that lists what the property accepts, for error messages.
    std::string AcceptedValues() const;
    // True when the stored value equals the declared default.
    bool IsDefault(const TPersistent& obj) const;
};

class TClassInfo {
public:
    TClassInfo(std::string name, const TClassInfo* parent, const std::function<void(TClassInfo&)>& define);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    bool InheritsFrom(const TClassInfo& other) const;

    // Published properties in declared order: the parent's first; a property
    // that a class declares again (to publish it with another default)
    // replaces the parent's entry in place.
    const std::vector<TPropInfo>& Properties() const { return FProperties; }
    // Lookup ignoring case; nullptr when there is none.
    const TPropInfo* Find(std::string_view name) const;

    void Add(TPropInfo info);
    // Removes an inherited property from this class's published list.
    void Hide(std::string_view name);

private:
    std::string FName;
    const TClassInfo* FParent;
    std::vector<TPropInfo> FProperties;
};

// Text of a value by kind.
std::string BoolToText(bool value);
bool TextToBool(const TPropInfo& info, std::string_view text);
int TextToEnum(const TPropInfo& info, std::string_view text);
uint64_t TextToSet(const TPropInfo& info, std::string_view text);
std::string SetToText(const TPropInfo& info, uint64_t bits);

// Property access by name or dotted path ("Formats.DateFormat").
// Unknown names fail with EPropertyError 'Unknown property "<path>" of <class>'.
const TPropInfo& GetPropInfo(const TPersistent& obj, std::string_view name);
// The object that holds the last name of a dotted path, reached through
// its sub-object properties; the last name goes into `last`. None when a
// name on the way is not a sub-object property of its holder.
TPersistent* FindPropHolder(TPersistent& obj, std::string_view path, std::string_view& last);
const TPersistent* FindPropHolder(const TPersistent& obj, std::string_view path, std::string_view& last);
std::string GetPropText(const TPersistent& obj, std::string_view path);
void SetPropText(TPersistent& obj, std::string_view path, std::string_view value);
// The object behind a string-list or sub-object property.
TPersistent& GetPropObject(TPersistent& obj, std::string_view path);

// Copies every published property of `source` into `dest` (same class or a
// descendant of dest's class): values through their setters, string lists
// and sub-objects with Assign.
void AssignPublished(TPersistent& dest, const TPersistent& source);

// All published properties as (dotted name, text) pairs, sub-objects
// flattened; string lists give their lines joined by "\n".
std::vector<std::pair<std::string, std::string>> ListProperties(const TPersistent& obj);

// Typed registration helpers. Getters and setters are member functions (or
// any callables taking the object). String lists and sub-objects name an
// accessor that serves both const and non-const objects:
//   b.Strings("Header", [](auto& o) -> auto& { return o.Header(); });
template <class C>
class TPropertyBuilder {
public:
    explicit TPropertyBuilder(TClassInfo& info) : FInfo(info) {}

    template <class G, class S>
    TPropertyBuilder& Int(const std::string& name, G get, S set, std::optional<long long> def = std::nullopt) {
        TPropInfo p = Base(name, TPropKind::Integer, "Integer");
        if (def) p.Default = std::to_string(*def);
        p.Get = [get](const TPersistent& o) { return std::to_string(static_cast<long long>(std::invoke(get, Self(o)))); };
        using V = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<const C&>()))>;
        p.Set = [set, name](TPersistent& o, std::string_view t) {
            std::invoke(set, Self(o), static_cast<V>(ParseInt(name, t)));
        };
        FInfo.Add(std::move(p));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Float(const std::string& name, G get, S set, std::optional<double> def = std::nullopt) {
        TPropInfo p = Base(name, TPropKind::Float, "Double");
        if (def) p.Default = FloatText(*def);
        p.Get = [get](const TPersistent& o) { return FloatText(std::invoke(get, Self(o))); };
        p.Set = [set, name](TPersistent& o, std::string_view t) { std::invoke(set, Self(o), ParseFloat(name, t)); };
        FInfo.Add(std::move(p));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Char(const std::string& name, G get, S set, std::optional<char> def = std::nullopt) {
        TPropInfo p = Base(name, TPropKind::Char, "Char");
        if (def) p.Default = std::string(1, *def);
        p.Get = [get](const TPersistent& o) { return std::string(1, std::invoke(get, Self(o))); };
        p.Set = [set, name](TPersistent& o, std::string_view t) { std::invoke(set, Self(o), ParseChar(name, t)); };
        FInfo.Add(std::move(p));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& Bool(const std::string& name, G get, S set, std::optional<bool> def = std::nullopt) {
        TPropInfo p = Base(name, TPropKind::Boolean, "Boolean");
        p.Values = {"False", "True"};
        if (def) p.Default = BoolToText(*def);
        p.Get = [get](const TPersistent& o) { return BoolToText(std::invoke(get, Self(o))); };
        p.Set = MakeSetter(name, [set](TPersistent& o, const TPropInfo& info, std::string_view t) {
            std::invoke(set, Self(o), TextToBool(info, t));
        });
        FInfo.Add(std::move(p));
        return *this;
    }

    template <class G, class S>
    TPropertyBuilder& String(const std::string& name, G get, S set, std::optional<std::string> def = std::string()) {
        TPropInfo p = Base(name, TPropKind::String, "String");
        p.Default = std::move(def);
        p.Get = [get](const TPersistent& o) { return std::string(std::invoke(get, Self(o))); };
        p.Set = [set](TPersistent& o, std::string_view t) { std::invoke(set, Self(o), std::string(t)); };
        FInfo.Add(std::move(p));
        return *this;
    }

    // Enumeration stored as its ordinal; `names` in ordinal order.
    template <class G, class S>
    TPropertyBuilder& Enum(const std::string& name, const std::string& typeName, std::vector<std::string> names,
                           G get, S set, std::optional<int> def = std::nullopt) {
        using E = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<const C&>()))>;
        TPropInfo p = Base(name, TPropKind::Enum, typeName);
        p.Values = std::move(names);
        if (def && *def >= 0 && *def < static_cast<int>(p.Values.size())) p.Default = p.Values[*def];
        auto values = p.Values;
        p.Get = [get, values](const TPersistent& o) {
            int v = static_cast<int>(std::invoke(get, Self(o)));
            return v >= 0 && v < static_cast<int>(values.size()) ? values[v] : std::to_string(v);
        };
        p.Set = MakeSetter(name, [set](TPersistent& o, const TPropInfo& info, std::string_view t) {
            std::invoke(set, Self(o), static_cast<E>(TextToEnum(info, t)));
        });
        FInfo.Add(std::move(p));
        return *this;
    }

    // Set of enumeration members stored as a bit mask (bit i = member i);
    // getter and setter exchange uint64_t masks.
    template <class G, class S>
    TPropertyBuilder& Set(const std::string& name, const std::string& typeName, std::vector<std::string> names,
                          G get, S set, std::optional<uint64_t> def = std::nullopt) {
        TPropInfo p = Base(name, TPropKind::Set, typeName);
        p.Values = std::move(names);
        if (def) p.Default = SetToText(p, *def);
        auto values = p.Values;
        p.Get = [get, values](const TPersistent& o) {
            TPropInfo tmp;
            tmp.Values = values;
            return SetToText(tmp, static_cast<uint64_t>(std::invoke(get, Self(o))));
        };
        p.Set = MakeSetter(name, [set](TPersistent& o, const TPropInfo& info, std::string_view t) {
            std::invoke(set, Self(o), TextToSet(info, t));
        });
        FInfo.Add(std::move(p));
        return *this;
    }

    // Colour (32-bit, red in the low byte) in the colour text form.
    template <class G, class S>
    TPropertyBuilder& Color(const std::string& name, G get, S set, std::optional<int32_t> def = std::nullopt);

    // An owned string list; `access` returns a reference to it, const for a
    // const object.
    template <class A>
    TPropertyBuilder& Strings(const std::string& name, A access) {
        TPropInfo p = Base(name, TPropKind::StringList, "TStrings");
        p.Default = std::string();
        p.Get = [access](const TPersistent& o) {
            const TStringList& l = std::invoke(access, Self(o));
            std::string r;
            for (int i = 0; i < l.Count(); ++i) {
                if (i) r += '\n';
                r += l[i];
            }
            return r;
        };
        p.Set = [access](TPersistent& o, std::string_view t) { std::invoke(access, Self(o)).SetText(t); };
        SetObject(p, access);
        FInfo.Add(std::move(p));
        return *this;
    }

    // An owned sub-object with published properties of its own; `access`
    // as for Strings.
    template <class A>
    TPropertyBuilder& Object(const std::string& name, const std::string& typeName, A access) {
        TPropInfo p = Base(name, TPropKind::Object, typeName);
        SetObject(p, access);
        FInfo.Add(std::move(p));
        return *this;
    }

    // Hides an inherited published property.
    TPropertyBuilder& Hide(std::string_view name) {
        FInfo.Hide(name);
        return *this;
    }

private:
    template <class A>
    static void SetObject(TPropInfo& p, A access) {
        static_assert(std::is_invocable_v<A, const C&>,
                      "the accessor must serve const objects too: [](auto& o) -> auto& { return o.Part(); }");
        p.Object = [access](TPersistent& o) -> TPersistent* { return &std::invoke(access, Self(o)); };
        p.ConstObject = [access](const TPersistent& o) -> const TPersistent* { return &std::invoke(access, Self(o)); };
    }
    static C& Self(TPersistent& o) { return static_cast<C&>(o); }
    static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }
    static TPropInfo Base(const std::string& name, TPropKind kind, const std::string& typeName) {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        p.TypeName = typeName;
        return p;
    }
    // Binds the property's own info into the setter so that error messages
    // can name the accepted values.
    template <class F>
    static std::function<void(TPersistent&, std::string_view)> MakeSetter(const std::string& name, F f) {
        return [name, f](TPersistent& o, std::string_view t) { f(o, GetPropInfo(o, name), t); };
    }

    static long long ParseInt(const std::string& name, std::string_view text);
    static double ParseFloat(const std::string& name, std::string_view text);
    static char ParseChar(const std::string& name, std::string_view text);
    static std::string FloatText(double v);

    TClassInfo& FInfo;
};

// Non-template helpers the builder uses.
long long ParsePropInt(const std::string& name, std::string_view text);
double ParsePropFloat(const std::string& name, std::string_view text);
char ParsePropChar(const std::string& name, std::string_view text);
std::string PropFloatText(double v);
std::string PropColorText(int32_t color);
int32_t ParsePropColor(const std::string& name, std::string_view text);

template <class C>
long long TPropertyBuilder<C>::ParseInt(const std::string& name, std::string_view text) { return ParsePropInt(name, text); }
template <class C>
double TPropertyBuilder<C>::ParseFloat(const std::string& name, std::string_view text) { return ParsePropFloat(name, text); }
template <class C>
char TPropertyBuilder<C>::ParseChar(const std::string& name, std::string_view text) { return ParsePropChar(name, text); }
template <class C>
std::string TPropertyBuilder<C>::FloatText(double v) { return PropFloatText(v); }

template <class C>
template <class G, class S>
TPropertyBuilder<C>& TPropertyBuilder<C>::Color(const std::string& name, G get, S set, std::optional<int32_t> def) {
    TPropInfo p = Base(name, TPropKind::Color, "TColor");
    if (def) p.Default = PropColorText(*def);
    p.Get = [get](const TPersistent& o) { return PropColorText(static_cast<int32_t>(std::invoke(get, Self(o)))); };
    p.Set = [set, name](TPersistent& o, std::string_view t) { std::invoke(set, Self(o), ParsePropColor(name, t)); };
    FInfo.Add(std::move(p));
    return *this;
}

}  // namespace lumar
