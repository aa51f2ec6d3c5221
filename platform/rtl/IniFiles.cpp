/*
 * Holds an INI file in memory as an ordered list of sections, each with its ordered key and value
 * pairs, and writes the whole of it back on change. Parsing keeps nothing but sections and pairs,
 * so comments do not reach the written file. Section lookups go through an index from upper-case
 * names to positions in the list, and code that moves sections must rebuild it. Methods that
 * modify the data end in Changed, which saves at once or leaves that to UpdateFile.
 */
#include "platform/rtl/IniFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) { Load(); }

TIniFile::TIniFile(std::string fileName, bool writeAtOnce)
    : FFileName(std::move(fileName)), FWriteAtOnce(writeAtOnce) {
    Load();
}

void TIniFile::Changed() {
    if (FWriteAtOnce) UpdateFile();
}

void TIniFile::Load() {
    std::ifstream in(FFileName, std::ios::binary);
    if (!in) return;   // a missing file is an empty one
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.view());
}

TIniFile::TIniFile(TStream& stream) : FInMemory(true) {
    // The clamp to zero keeps a position past the end from turning into a huge unsigned size.
    std::string text(static_cast<size_t>(std::max<int64_t>(0, stream.Size() - stream.Position())), '\0');
    stream.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    Parse(text);
}

void TIniFile::Parse(std::string_view text) {
    // A byte-order mark, as editors start UTF-8 files, is no part of the
    // first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Points into FSections, which may reallocate when a section is added; it stays valid because
    // each header assigns it anew.
    TSection* current = nullptr;
    while (!text.empty()) {
        // Lines end in CR LF, LF or a lone CR (as old Mac editors save).
        const size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[' && t.back() == ']') {
            // A leading [ and a trailing ] imply at least two characters, so size() - 2 cannot
            // wrap. A header seen before leads back to its existing section, which merges the two.
            current = &FindOrAdd(Trim(std::string_view(t).substr(1, t.size() - 2)));
            continue;
        }
        if (!current) continue;
        auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Cut from the raw line, not the trimmed one: the value keeps its blanks. Only the first =
        // splits, so a=b=c stores b=c under a. Repeated keys are all stored, and lookups take the
        // first.
        current->Values.emplace_back(Trim(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    }
}

void TIniFile::Reindex() const {
    FIndex.clear();
    FIndexCodePage = ActiveCodePage();
    for (size_t i = 0; i < FSections.size(); ++i) FIndex.emplace(AnsiUpperCase(FSections[i].Name), i);
}

const TIniFile::TSection* TIniFile::Find(std::string_view section) const {
    if (FIndexCodePage != ActiveCodePage()) Reindex();
    const auto it = FIndex.find(AnsiUpperCase(section));
    return it == FIndex.end() ? nullptr : &FSections[it->second];
}

TIniFile::TSection& TIniFile::FindOrAdd(std::string_view section) {
    // Find has brought the index up to date before the emplace below. Its const pointer is turned
    // into a position to reach the mutable section. The returned reference may stop being valid
    // once a section is added or erased.
    if (const TSection* s = Find(section)) return FSections[static_cast<size_t>(s - FSections.data())];
    FSections.push_back({std::string(section), {}});
    FIndex.emplace(AnsiUpperCase(section), FSections.size() - 1);
    return FSections.back();
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    if (const TSection* s = Find(section))
        for (const auto& kv : s->Values)
            if (SameText(kv.first, key)) return kv.second;
    return std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    std::string v = Trim(ReadString(section, key, ""));
    if (v.empty()) return def;
    char* end = nullptr;
    long long r;
    if (v.size() > 1 && (v[0] == '$')) {
        r = std::strtoll(v.c_str() + 1, &end, 16);
    } else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        r = std::strtoll(v.c_str() + 2, &end, 16);
    } else {
        r = std::strtoll(v.c_str(), &end, 10);
    }
    // Rejects trailing characters and values outside int: 12px and $FFFFFFFF, which is 4294967295,
    // both give def.
    if (!end || *end || r < INT32_MIN || r > INT32_MAX) return def;
    return static_cast<int>(r);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    std::string v = Trim(ReadString(section, key, ""));
    if (v.empty()) return def;
    if (SameText(v, "true") || SameText(v, "yes")) return true;
    if (SameText(v, "false") || SameText(v, "no")) return false;
    // Any number but zero is true, and text that is no number comes back as def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    TSection& s = FindOrAdd(section);
    bool found = false;
    for (auto& kv : s.Values)
        if (SameText(kv.first, key)) {
            kv.second = std::string(value);
            found = true;
            break;
        }
    if (!found) s.Values.emplace_back(std::string(key), std::string(value));
    Changed();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

// Tells a key with an empty value from a missing one, which ReadString with an empty default
// cannot.
bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    if (const TSection* s = Find(section))
        for (const auto& kv : s->Values)
            if (SameText(kv.first, key)) return true;
    return false;
}

void TIniFile::ReadSections(TStringList& sections) const {
    sections.Clear();
    for (const auto& s : FSections) sections.Add(s.Name);
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const {
    keys.Clear();
    if (const TSection* s = Find(section))
        for (const auto& kv : s->Values) keys.Add(kv.first);
}

void TIniFile::ReadSectionValues(std::string_view section, TStringList& lines) const {
    lines.Clear();
    if (const TSection* s = Find(section))
        for (const auto& kv : s->Values) lines.Add(kv.first + "=" + kv.second);
}

void TIniFile::EraseSection(std::string_view section) {
    for (auto it = FSections.begin(); it != FSections.end(); ++it)
        if (SameText(it->Name, section)) {
            FSections.erase(it);
            // Later sections have moved down one place, so their indexed positions are wrong until
            // this runs; it comes before Changed so that a failed save leaves the index right.
            Reindex();
            Changed();
            return;
        }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    // FindOrAdd would create a missing section, so its existence is checked first.
    if (!Find(section)) return;
    TSection& s = FindOrAdd(section);
    for (auto it = s.Values.begin(); it != s.Values.end(); ++it)
        if (SameText(it->first, key)) {
            s.Values.erase(it);
            Changed();
            return;
        }
}

void TIniFile::UpdateFile() const {
    if (FInMemory) return;
    // The text is complete before the file is opened, and Commit comes after all of it is written.
    // A blank line ends each section; Parse skips it on reading.
    std::string text;
    for (const auto& s : FSections) {
        text += "[" + s.Name + "]\r\n";
        for (const auto& kv : s.Values) text += kv.first + "=" + kv.second + "\r\n";
        text += "\r\n";
    }
    TFileOutput out(FFileName);
    out.WriteString(text);
    out.Commit();
}

}  // namespace lumar
