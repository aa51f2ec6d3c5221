/*
 * Implements the class lists, text conversion and path access behind published properties. Each
 * TClassInfo holds a flat list of TPropInfo entries, copied from its parent and then edited by its
 * own `define` callback. Reading or writing a dotted path walks through sub-objects to the holder
 * of the last name, and that entry's Get or Set does the typed work. The parsers below turn text
 * into values and throw EPropertyError, naming what was expected, when the text does not fit.
 */
#include "platform/rtl/Properties.h"

#include <charconv>
#include <type_traits>
#include <cstdlib>

#include "platform/rtl/Graphics.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

// The parent's list is copied before `define` runs, so Add and Hide there change this class alone.
// Entries added to the parent later would not appear here. The parent is also kept by pointer and
// must outlive this object.
TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, const std::function<void(TClassInfo&)>& define)
    : FName(std::move(name)), FParent(parent) {
    if (parent) FProperties = parent->FProperties;
    define(*this);
}

// Compares addresses, so it relies on one TClassInfo per class. A class counts as inheriting from
// itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->FParent)
        if (c == &other) return true;
    return false;
}

// The result points into the vector, so a later Add or Hide can leave it dangling.
const TPropInfo* TClassInfo::Find(std::string_view name) const {
    for (const auto& p : FProperties)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

// Names match without regard to case, so adding "color" replaces "Color" and the list never holds
// both.
void TClassInfo::Add(TPropInfo info) {
    for (auto& p : FProperties)
        if (SameText(p.Name, info.Name)) {
            p = std::move(info);
            return;
        }
    FProperties.push_back(std::move(info));
}

// An unknown name is ignored. A hidden property is also out of reach for Find, and so for path
// access and listing.
void TClassInfo::Hide(std::string_view name) {
    for (auto it = FProperties.begin(); it != FProperties.end(); ++it)
        if (SameText(it->Name, name)) {
            FProperties.erase(it);
            return;
        }
}

std::string TPropInfo::AcceptedValues() const {
    switch (Kind) {
        case TPropKind::Integer: return "an integer";
        case TPropKind::Float: return "a number";
        case TPropKind::Char: return "a single character";
        case TPropKind::Boolean: return "true or false";
        case TPropKind::Color: return "a colour name (clRed ...), $00BBGGRR or #RRGGBB";
        case TPropKind::String: return "any text";
        case TPropKind::StringList: return "lines of text";
        case TPropKind::Object: return "sub-properties (" + Name + ".Name=Value)";
        case TPropKind::Enum:
        case TPropKind::Set: {
            std::string r = Kind == TPropKind::Set ? "a comma-separated set of " : "one of ";
            for (size_t i = 0; i < Values.size(); ++i) {
                if (i) r += ", ";
                r += Values[i];
            }
            return r;
        }
    }
    return "";
}

bool TPropInfo::IsDefault(const TPersistent& obj) const {
    // The comparison is between text forms, so a default has to be spelled exactly as Get writes
    // the value. Without a default or a getter the answer is false.
    if (!Default || !Get) return false;
    return Get(obj) == *Default;
}

// Quotes the text as it was given, before trimming; MessageValue keeps long values and line breaks
// from spoiling the message.
static EPropertyError BadValue(const TPropInfo& info, std::string_view text) {
    return EPropertyError(Format("Invalid value \"%s\" for property %s: expected %s", MessageValue(text).c_str(),
                                 info.Name.c_str(), info.AcceptedValues().c_str()));
}

std::string BoolToText(bool value) { return value ? "True" : "False"; }

bool TextToBool(const TPropInfo& info, std::string_view text) {
    std::string t = Trim(text);
    if (SameText(t, "true") || SameText(t, "yes") || SameText(t, "on") || t == "1") return true;
    if (SameText(t, "false") || SameText(t, "no") || SameText(t, "off") || t == "0") return false;
    throw BadValue(info, text);
}

// The result is the position in Values, which therefore has to follow the ordinals of the
// enumeration.
int TextToEnum(const TPropInfo& info, std::string_view text) {
    std::string t = Trim(text);
    for (size_t i = 0; i < info.Values.size(); ++i)
        if (SameText(info.Values[i], t)) return static_cast<int>(i);
    throw BadValue(info, text);
}

// The brackets are optional and empty members are skipped, so "" and "[]" both give 0. With Values
// A, B, C the text "[A, C]" sets bits 0 and 2, giving 5. A repeated member sets the same bit
// again.
uint64_t TextToSet(const TPropInfo& info, std::string_view text) {
    std::string t = Trim(text);
    if (!t.empty() && t.front() == '[') t.erase(0, 1);
    if (!t.empty() && t.back() == ']') t.pop_back();
    uint64_t bits = 0;
    size_t start = 0;
    // For "A,C" `start` takes the values 0 and 2, then 4, which is past the size of 3 and ends the
    // loop.
    while (start <= t.size()) {
        size_t comma = t.find(',', start);
        if (comma == std::string::npos) comma = t.size();
        std::string member = Trim(std::string_view(t).substr(start, comma - start));
        if (!member.empty()) {
            bool found = false;
            // The mask has 64 bits, and shifting by 64 or more would be undefined.
            for (size_t i = 0; i < info.Values.size() && i < 64; ++i)
                if (SameText(info.Values[i], member)) {
                    bits |= uint64_t{1} << i;
                    found = true;
                }
            if (!found) throw BadValue(info, text);
        }
        start = comma + 1;
    }
    return bits;
}

// Members come out in the order of Values, so equal masks give equal text, which IsDefault depends
// on. Bits without a member are left out.
std::string SetToText(const TPropInfo& info, uint64_t bits) {
    std::string r = "[";
    bool first = true;
    for (size_t i = 0; i < info.Values.size() && i < 64; ++i)
        if (bits & (uint64_t{1} << i)) {
            if (!first) r += ",";
            r += info.Values[i];
            first = false;
        }
    return r + "]";
}

static const TPropInfo* FindOrNull(const TPersistent& obj, std::string_view name) { return obj.ClassInfo().Find(name); }

const TPropInfo& GetPropInfo(const TPersistent& obj, std::string_view name) {
    const TPropInfo* p = FindOrNull(obj, name);
    if (!p) throw EPropertyError(Format("Unknown property \"%s\" of %s", MessageValue(name).c_str(), obj.ClassName().c_str()));
    return *p;
}

namespace {

// The one walk down a dotted path, for const and non-const objects alike.
template <class P>
P* WalkPath(P& obj, std::string_view path, std::string_view& last) {
    // For "Formats.DateFormat" the walk steps from `obj` into Formats and leaves "DateFormat" in
    // `last`, without checking that it exists there. A path without a dot returns `obj` itself.
    // `last` is a view into `path`, so it is valid only as long as that text.
    P* cur = &obj;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            last = path.substr(start);
            return cur;
        }
        const TPropInfo* p = FindOrNull(*cur, path.substr(start, dot - start));
        // A string list also has an object, but the walk does not pass through it. `last` is not
        // set when the walk fails.
        if (!p || p->Kind != TPropKind::Object) return nullptr;
        // The constness of P picks the accessor, so a const walk never calls the mutable one.
        if constexpr (std::is_const_v<P>)
            cur = p->ConstObject(*cur);
        else
            cur = p->Object(*cur);
        start = dot + 1;
    }
}

template <class P>
P& Resolve(P& obj, std::string_view path, std::string_view& last) {
    // The same walk with an exception in place of null; the message shows the whole path and the
    // class it started from.
    P* holder = WalkPath(obj, path, last);
    if (!holder)
        throw EPropertyError(Format("Unknown property \"%s\" of %s", MessageValue(path).c_str(), obj.ClassName().c_str()));
    return *holder;
}

}  // namespace

TPersistent* FindPropHolder(TPersistent& obj, std::string_view path, std::string_view& last) {
    return WalkPath(obj, path, last);
}

const TPersistent* FindPropHolder(const TPersistent& obj, std::string_view path, std::string_view& last) {
    return WalkPath(obj, path, last);
}

std::string GetPropText(const TPersistent& obj, std::string_view path) {
    std::string_view last;
    const TPersistent& holder = Resolve(obj, path, last);
    const TPropInfo& p = GetPropInfo(holder, last);
    // The builder gives sub-objects no getter, so they end here, while string lists do have a text
    // form.
    if (!p.Get) throw EPropertyError(Format("Property %s has no text value; use its sub-properties", p.Name.c_str()));
    return p.Get(holder);
}

void SetPropText(TPersistent& obj, std::string_view path, std::string_view value) {
    std::string_view last;
    TPersistent& holder = Resolve(obj, path, last);
    const TPropInfo* p = FindOrNull(holder, last);
    // Unlike GetPropInfo, this reports the full path and the starting class rather than the last
    // name and its holder.
    if (!p) throw EPropertyError(Format("Unknown property \"%s\" of %s", MessageValue(path).c_str(), obj.ClassName().c_str()));
    if (!p->Set) throw EPropertyError(Format("Property %s cannot be set as text; use its sub-properties (%s.Name=Value)", p->Name.c_str(), p->Name.c_str()));
    p->Set(holder, value);
}

TPersistent& GetPropObject(TPersistent& obj, std::string_view path) {
    std::string_view last;
    TPersistent& holder = Resolve(obj, path, last);
    const TPropInfo& p = GetPropInfo(holder, last);
    if (!p.Object) throw EPropertyError(Format("Property %s is not an object", p.Name.c_str()));
    return *p.Object(holder);
}

void AssignPublished(TPersistent& dest, const TPersistent& source) {
    for (const auto& p : dest.ClassInfo().Properties()) {
        const TPropInfo* sp = source.ClassInfo().Find(p.Name);
        // The list of `dest` decides what is copied; a name the source lacks, or has with another
        // kind, is skipped.
        if (!sp || sp->Kind != p.Kind) continue;
        if (p.IsObject()) {
            p.Object(dest)->Assign(*sp->ConstObject(source));
        } else if (p.Get && p.Set) {
            // The value travels as text, so the setter parses it just as it would a value given to
            // SetPropText.
            p.Set(dest, sp->Get(source));
        }
    }
}

// Each level adds its name and a dot to the prefix. String lists are not descended into; their
// getter supplies the text.
static void ListInto(const TPersistent& obj, const std::string& prefix, std::vector<std::pair<std::string, std::string>>& out) {
    for (const auto& p : obj.ClassInfo().Properties()) {
        if (p.Kind == TPropKind::Object) {
            ListInto(*p.ConstObject(obj), prefix + p.Name + ".", out);
        } else if (p.Get) {
            out.emplace_back(prefix + p.Name, p.Get(obj));
        }
    }
}

std::vector<std::pair<std::string, std::string>> ListProperties(const TPersistent& obj) {
    std::vector<std::pair<std::string, std::string>> out;
    ListInto(obj, "", out);
    return out;
}

// For parsers that know only the property's name. The `expected` texts repeat those of
// AcceptedValues, so change both together.
static EPropertyError BadKind(const std::string& name, std::string_view text, const char* expected) {
    return EPropertyError(Format("Invalid value \"%s\" for property %s: expected %s", MessageValue(text).c_str(), name.c_str(), expected));
}

long long ParsePropInt(const std::string& name, std::string_view text) {
    std::string t = Trim(text);
    long long v = 0;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars accepts a minus sign but no plus, so "+12" needs its sign skipped.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    // Stopping before the end refuses "12px". Parsing into a long long lets 2147483648 be read and
    // then refused by the range check.
    if (t.empty() || r.ec != std::errc() || r.ptr != e || v < INT32_MIN || v > INT32_MAX)
        throw BadKind(name, text, "an integer");
    return v;
}

double ParsePropFloat(const std::string& name, std::string_view text) {
    std::string t = Trim(text);
    char* end = nullptr;
    double v = t.empty() ? 0 : std::strtod(t.c_str(), &end);
    // Empty text is tested first because `end` is still null then. Trailing characters, as in
    // "1.5x", are refused.
    if (t.empty() || *end != 0) throw BadKind(name, text, "a number");
    return v;
}

// The text is not trimmed, because a single blank is a valid character. "#" alone is the character
// itself.
char ParsePropChar(const std::string& name, std::string_view text) {
    if (text.size() == 1) return text[0];
    // #nn names a character by its code, as in settings files.
    if (text.size() > 1 && text[0] == '#') {
        // "#44" gives a comma; "#256" or "#4x" falls through to the error.
        int code = 0;
        auto r = std::from_chars(text.data() + 1, text.data() + text.size(), code);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size() && code >= 0 && code < 256)
            return static_cast<char>(code);
    }
    throw BadKind(name, text, "a single character");
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, such
// as 0.1, and 64 bytes are ample for it.
std::string PropFloatText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string PropColorText(int32_t color) { return ColorToString(color); }

// Turns the conversion error into one that names the property; other exceptions pass through
// unchanged.
int32_t ParsePropColor(const std::string& name, std::string_view text) {
    try {
        return StringToColor(text);
    } catch (const EConvertError&) {
        throw BadKind(name, text, "a colour name (clRed ...), $00BBGGRR or #RRGGBB");
    }
}

}  // namespace lumar
