/*
 * Implements a list of text lines in one vector, which can also be read as name=value pairs. The
 * pair methods keep no index: they search the lines from the front at each call, so edits by
 * position and by name always agree. Names and whole lines are compared through SameText, ignoring
 * case. Indexes passed in are checked and raise EListError, while searches answer -1 for no match.
 */
#include "platform/rtl/Strings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TStringList::StaticClassInfo() {
    // Built on the first call, together with the parent's info that it points to, so the order in
    // which source files are initialised does not matter.
    static const TClassInfo info("TStrings", &TPersistent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
}

const std::string& TStringList::operator[](int index) const {
    CheckIndex(index);
    return FLines[static_cast<size_t>(index)];
}

void TStringList::Put(int index, std::string line) {
    CheckIndex(index);
    FLines[static_cast<size_t>(index)] = std::move(line);
}

int TStringList::Add(std::string line) {
    FLines.push_back(std::move(line));
    return Count() - 1;
}

void TStringList::Insert(int index, std::string line) {
    // Unlike CheckIndex this admits Count itself, which appends.
    if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", index));
    FLines.insert(FLines.begin() + index, std::move(line));
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    FLines.erase(FLines.begin() + index);
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(FLines[static_cast<size_t>(a)], FLines[static_cast<size_t>(b)]);
}

void TStringList::Move(int from, int to) {
    if (from == to) return;
    CheckIndex(from);
    CheckIndex(to);
    std::string line = std::move(FLines[static_cast<size_t>(from)]);
    FLines.erase(FLines.begin() + from);
    // `to` is the index the line has afterwards, counted with the line already taken out: moving 0
    // to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
    FLines.insert(FLines.begin() + to, std::move(line));
}

int TStringList::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FLines[static_cast<size_t>(i)], s)) return i;
    return -1;
}

// The result is a view into `line` and is valid only as long as that string is unchanged.
static std::string_view NamePart(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string_view() : std::string_view(line).substr(0, eq);
}

std::string TStringList::Names(int index) const { return std::string(NamePart((*this)[index])); }

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& line = (*this)[index];
    auto eq = line.find('=');
    // Only the first '=' divides, so "a=b=c" has the value "b=c".
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = FLines[static_cast<size_t>(i)];
        auto eq = line.find('=');
        // A line without '=' never matches, not even an empty name, although Names reports its
        // name as empty; "=x" does match one.
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        // Removes just the first match; a later line of the same name then becomes the one that
        // Values finds.
        if (i >= 0) Delete(i);
        return;
    }
    // The whole line is rebuilt, so the name takes the caller's spelling.
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0)
        FLines[static_cast<size_t>(i)] = std::move(line);
    else
        FLines.push_back(std::move(line));
}

std::string TStringList::Text() const {
    std::string r;
    for (const auto& line : FLines) {
        r += line;
        r += "\r\n";
    }
    return r;
}

void TStringList::SetText(std::string_view text) {
    // The old lines are destroyed before `text` is read, so `text` must not be a view into this
    // list.
    FLines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        FLines.emplace_back(text.substr(start, end - start));
        // CR and then LF are skipped as one break, but LF followed by CR counts as two. "a\r\n\nb"
        // gives "a", an empty line and "b". A break at the very end adds no empty line, so SetText
        // takes back what Text produces, provided no line contains a break itself.
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        start = end;
    }
}

void TStringList::Assign(const TPersistent& source) {
    if (auto* list = dynamic_cast<const TStringList*>(&source)) {
        if (list != this) FLines = list->FLines;
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace lumar
