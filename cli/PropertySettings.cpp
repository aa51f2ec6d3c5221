/*
 * Sets and lists a component's properties by name through the registry's property descriptions.
 * Both directions convert text, since the caller works in UTF-8 and the properties hold text in
 * the active code page. Setting resolves a dotted path to the object that holds the last name,
 * while listing recurses through nested objects and builds the same dotted paths as it goes.
 */
#include "cli/PropertySettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace lumar::cli {

namespace {

// Marked as not returning, so the code after a call may rely on the property having been found.
[[noreturn]] void Unknown(const TPersistent& component, std::string_view path) {
    throw EPropertyError(Format("Unknown property \"%s\" of %s (--list-properties shows them)",
                                MessageValue(path).c_str(), component.ClassName().c_str()));
}

}  // namespace

void ApplySetting(TPersistent& component, std::string_view path, std::string_view utf8Value) {
    std::string_view rest;
    // For "Formats.DateFormat" the holder is the nested object and rest is left as "DateFormat". A
    // path that leads to no holder and a last name the holder lacks end in the same error.
    TPersistent* holder = FindPropHolder(component, path, rest);
    const TPropInfo* p = holder ? holder->ClassInfo().Find(rest) : nullptr;
    if (!p) Unknown(component, path);
    // The conversion comes before any change, so a value that cannot be represented leaves the
    // property as it was.
    std::string value;
    // A value typed on the command line loses nothing without a word.
    if (Utf8ToAnsiAppend(utf8Value, value) != 0)
        throw Exception(Format("The value of %.*s holds characters that code page %d lacks (choose another with "
                               "--codepage, or leave it out for UTF-8)",
                               static_cast<int>(path.size()), path.data(), ActiveCodePage()));
    // Add appends, so repeated settings of one list build up its lines in the order given.
    if (p->Kind == TPropKind::StringList)
        static_cast<TStringList*>(p->Object(*holder))->Add(value);
    else
        SetPropText(*holder, rest, value);
}

namespace {

// "# TLumarASCIIType: one of etTXT, etCSV, ...; default etTXT"
std::string Description(const TPropInfo& p) {
    std::string r = "# ";
    if (!p.TypeName.empty()) r += p.TypeName + ": ";
    r += p.AcceptedValues();
    if (p.Kind == TPropKind::StringList) r += ", one --set per line";
    // An empty default is spelled out as a word, since nothing would be visible after "default"; a
    // property without a default gets no such part.
    if (p.Default) r += "; default " + (p.Default->empty() ? std::string("empty") : AnsiToUtf8(*p.Default));
    return r;
}

// An object property gets no line of its own: its members are listed in its place, with its name
// and a dot added to the prefix.
void ListInto(const TPersistent& holder, const std::string& prefix, std::ostream& out) {
    for (const TPropInfo& p : holder.ClassInfo().Properties()) {
        const std::string name = prefix + p.Name;
        if (p.Kind == TPropKind::Object) {
            // Object wants a non-const holder; the cast is for that call, and the listing only
            // reads.
            ListInto(*p.Object(const_cast<TPersistent&>(holder)), name + ".", out);
            continue;
        }
        // The line is padded to 40 bytes but by at least two spaces: 12 bytes gain 28 spaces,
        // while 39 bytes grow to 41.
        std::string line = name + " =";
        std::vector<std::string> lines;
        if (p.Kind == TPropKind::StringList) {
            for (const std::string& l : *static_cast<TStringList*>(p.Object(const_cast<TPersistent&>(holder))))
                lines.push_back(AnsiToUtf8(l));
        } else {
            line += " " + AnsiToUtf8(p.Get(holder));
        }
        // The descriptions line up, as far as the values let them.
        line.resize(std::max<size_t>(line.size() + 2, 40), ' ');
        out << line << Description(p) << "\n";
        for (const std::string& l : lines) out << "    " << l << "\n";
    }
}

}  // namespace

void ListPropertiesTo(const TPersistent& component, std::ostream& out) { ListInto(component, "", out); }

}  // namespace lumar::cli
