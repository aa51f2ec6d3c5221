#pragma once
// INI files: sections in brackets, Key=Value lines. Section and key names
// compare ignoring case. The file is read when the object is created (a
// missing file is empty) and every change is written back at once, so an
// INI file never holds half of a change. An INI file can also be read from
// a stream; its changes then stay in memory.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Strings.h"

namespace lumar {

class TStream;

class TIniFile {
public:
    explicit TIniFile(std::string fileName);
    // With `writeAtOnce` false, changes stay in memory until UpdateFile:
    // a file written as a whole (an options file) is then replaced in one
    // step, and a failure leaves the old file as it was.
    TIniFile(std::string fileName, bool writeAtOnce);
    // Reads the rest of `stream` (text in the active code page). Such an
    // INI file has no file name, and UpdateFile writes nothing.
    explicit TIniFile(TStream& stream);

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // "1"/"0" as written by WriteBool; also true/false, yes/no.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    void ReadSections(TStringList& sections) const;
    void ReadSection(std::string_view section, TStringList& keys) const;
    void ReadSectionValues(std::string_view section, TStringList& lines) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the file now (changes are written at once anyway). Fails with
    // EFCreateError when the file cannot be written.
    void UpdateFile() const;

private:
    struct TSection {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
    };
    const TSection* Find(std::string_view section) const;
    TSection& FindOrAdd(std::string_view section);
    // The sections by their upper-case names, so that a lookup costs the
    // same in a file of thousands of sections; rebuilt when the active code
    // page, which decides the case, has changed.
    void Reindex() const;
    void Load();
    void Parse(std::string_view text);

    void Changed();

    std::string FFileName;
    bool FInMemory = false;
    bool FWriteAtOnce = true;
    std::vector<TSection> FSections;
    mutable std::unordered_map<std::string, size_t> FIndex;
    mutable int FIndexCodePage = 0;
};

}  // namespace lumar
