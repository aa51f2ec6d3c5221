#include "cli/PropertySettings.h"

#include <string>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace lumar::cli {

namespace {

[[noreturn]] void Unknown(const TPersistent& component, std::string_view path) {
    throw EPropertyError(Format("Unknown property \"%s\" of %s (--list-properties shows them)",
                                MessageValue(path).c_str(), component.ClassName().c_str()));
}

}  // namespace

void ApplySetting(TPersistent& component, std::string_view path, std::string_view utf8Value) {
    std::string_view rest;
    TPersistent* holder = FindPropHolder(component, path, rest);
    const TPropInfo* p = holder ? holder->ClassInfo().Find(rest) : nullptr;
    if (!p) Unknown(component, path);
    std::string value;
    // A value typed on the command line loses nothing without a word.
    if (Utf8ToAnsiAppend(utf8Value, value) != 0)
        throw Exception(Format("The value of %.*s holds characters that code page %d lacks (choose another with "
                               "--codepage, or leave it out for UTF-8)",
                               static_cast<int>(path.size()), path.data(), ActiveCodePage()));
    if (p->Kind == TPropKind::StringList)
        static_cast<TStringList*>(p->Object(*holder))->Add(value);
    else
        SetPropText(*holder, rest, value);
}

void ListPropertiesTo(const TPersistent& component, std::ostream& out) {
    for (const auto& [name, value] : ListProperties(component)) {
        // A string list comes back with its lines joined by "\n".
        if (value.find('\n') != std::string::npos) {
            out << name << " =\n";
            size_t start = 0;
            for (;;) {
                size_t nl = value.find('\n', start);
                out << "    " << AnsiToUtf8(std::string_view(value).substr(start, nl - start)) << "\n";
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
        } else {
            out << name << " = " << AnsiToUtf8(value) << "\n";
        }
    }
}

}  // namespace lumar::cli
