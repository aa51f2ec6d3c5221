#pragma once
// String lists with the name=value convention: a line "Name=Value" has the
// name before the first '=', names compare ignoring case, and the first line
// with a name wins.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Classes.h"

namespace lumar {

class TStringList : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : FLines(lines) {}
    TStringList(const TStringList& other) : TPersistent(other), FLines(other.FLines) {}
    TStringList& operator=(const TStringList& other) { FLines = other.FLines; return *this; }

    int Count() const { return static_cast<int>(FLines.size()); }
    bool Empty() const { return FLines.empty(); }
    // Line `index`; EListError "List index out of bounds (n)" outside 0..Count-1.
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void Put(int index, std::string line);

    int Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear() { FLines.clear(); }
    void Exchange(int a, int b);
    void Move(int from, int to);

    // Index of the first line equal to `s` ignoring case, or -1.
    int IndexOf(std::string_view s) const;

    // Name and value of a line: the text before and after its first '='.
    // A line without '=' has an empty name and an empty value.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    // Index of the first line whose name equals `name` ignoring case, or -1.
    int IndexOfName(std::string_view name) const;
    // Value of the first line named `name`, empty when there is none.
    std::string Values(std::string_view name) const;
    // Replaces the value of the first line named `name`, or adds a line; an
    // empty value deletes the line.
    void SetValue(std::string_view name, std::string_view value);

    // All lines, each followed by CR LF.
    std::string Text() const;
    // Replaces the lines by those of `text`, split at CR LF, LF or CR.
    void SetText(std::string_view text);

    bool Equals(const TStringList& other) const { return FLines == other.FLines; }
    bool operator==(const TStringList& other) const { return FLines == other.FLines; }

    void Assign(const TPersistent& source) override;

    std::vector<std::string>::const_iterator begin() const { return FLines.begin(); }
    std::vector<std::string>::const_iterator end() const { return FLines.end(); }

private:
    void CheckIndex(int index) const;
    std::vector<std::string> FLines;
};

using TStrings = TStringList;

}  // namespace lumar
