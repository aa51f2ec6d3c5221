/*
 * Turns a TExportOptions into INI sections and back. Saving clears the INI object, writes the
 * shared sections, then hands over to WriteTypeSection for the section of o.Type; loading mirrors
 * this and ends in ReadTypeSection. The type is settled early on loading, because that last step
 * branches on it. Shared settings fall back on o.Defaults, type settings on the exporters in
 * TEmbeddedExports, and fonts on the values they already hold. CheckOptionsFile looks at the path
 * alone and is not called by the loader, so a caller that wants the check runs it first.
 */
#include "options/ExportOptionsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "engine/LumarCommon.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Graphics.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Section name prefixes, followed by an entry's caption. ReadXlsSections cuts them off by literal
// length (10, 11 and 10 characters), so a changed prefix needs those numbers changed too.
const char* const XlsFieldPrefix = "XLS_FIELD_";
const char* const XlsOptionPrefix = "XLS_OPTION_";
const char* const XlsStylePrefix = "XLS_STYLE_";

// ---- reading values

// A count or size: a value that is no number, or a negative one, gives the
// default.
int ReadCount(const TIniFile& ini, const char* section, const char* key, int def) {
    const int v = ini.ReadInteger(section, key, def);
    return v < 0 ? def : v;
}

// An ordinal of an enumeration with `count` members; anything else gives
// the default.
template <class E>
E ReadOrdinal(const TIniFile& ini, const char* section, const char* key, E def, int count) {
    // Callers pass the last member plus one as `count`: with poLandscape + 1 the highest ordinal
    // accepted is poLandscape itself. The range is tested on the int, so a number outside it is
    // not cast.
    const int v = ini.ReadInteger(section, key, static_cast<int>(def));
    return v >= 0 && v < count ? static_cast<E>(v) : def;
}

TColor ReadColor(const TIniFile& ini, const char* section, const char* key, TColor def) {
    // The default is turned into text and parsed like a value from the file, so a missing key
    // takes the same path as a present one.
    const std::string text = Trim(ini.ReadString(section, key, ColorToString(def)));
    try {
        return StringToColor(text);
    } catch (const EConvertError&) {
        // Thrown anew because the converter is given only the text; the key and section tell the
        // user which entry to correct. The type stays EConvertError, so handlers for it still
        // match.
        throw EConvertError(Format("Invalid colour \"%s\" for %s in section [%s]: expected a colour name (clRed ...), "
                                   "$00BBGGRR or #RRGGBB",
                                   MessageValue(text).c_str(), key, section));
    }
}

// The keys of a section (or their values) in file order.
std::vector<std::pair<std::string, std::string>> SectionPairs(const TIniFile& ini, const char* section) {
    std::vector<std::pair<std::string, std::string>> pairs;
    TStringList lines;
    ini.ReadSectionValues(section, lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const size_t eq = line.find('=');
        // Only the first '=' splits: "a=b=c" gives the key "a" and the value "b=c". A line without
        // '=' becomes a key with an empty value, since substr(0, npos) takes all of it.
        pairs.emplace_back(line.substr(0, eq), eq == std::string::npos ? std::string() : line.substr(eq + 1));
    }
    return pairs;
}

bool StartsWithText(const std::string& text, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && SameText(std::string_view(text).substr(0, n), prefix);
}

// A grid alignment as the grid shows it; anything else gives "Left".
std::string AlignValue(const std::string& text) {
    // Returns the constant and not the file's text, so the grid holds one spelling whatever case
    // or surrounding blanks the file has.
    for (const char* a : {LED_Align_Left, LED_Align_Center, LED_Align_Right})
        if (SameText(Trim(text), a)) return a;
    return LED_Align_Left;
}

// A column width as the grid's editor allows it (0 to 1000); anything else
// gives "0", the width the export works out itself.
std::string WidthValue(const std::string& text) {
    const std::string t = Trim(text);
    char* end = nullptr;
    // More than six characters are refused before strtol, which keeps the number far from
    // overflow; `end` then stays null and the result is "0".
    const long v = t.empty() || t.size() > 6 ? -1 : std::strtol(t.c_str(), &end, 10);
    // The whole text must be used up: "0120" gives "120", but "12px" stops at 'p' and gives "0",
    // as does "1001" for being out of range.
    return end && *end == 0 && v >= 0 && v <= 1000 ? std::to_string(v) : "0";
}

// ---- the RTF fonts

void WriteFont(TIniFile& ini, const char* prefix, const TFont& font) {
    // The prefix keeps the two fonts apart within [RTF]: "DefFont" gives keys such as DefFontName,
    // "HeaderFont" gives HeaderFontName.
    const std::string p = prefix;
    ini.WriteString("RTF", p + "Name", font.Name());
    ini.WriteBool("RTF", p + "Bold", HasStyle(font.Style(), fsBold));
    ini.WriteBool("RTF", p + "Italic", HasStyle(font.Style(), fsItalic));
    ini.WriteBool("RTF", p + "Underline", HasStyle(font.Style(), fsUnderline));
    ini.WriteBool("RTF", p + "StrikeOut", HasStyle(font.Style(), fsStrikeOut));
    ini.WriteInteger("RTF", p + "Size", font.Size());
    ini.WriteString("RTF", p + "Color", ColorToString(font.Color()));
    ini.WriteInteger("RTF", p + "Charset", font.Charset());
}

// Each attribute falls back on what `font` already holds, so a file without font keys leaves the
// font as it was before the load.
void ReadFont(const TIniFile& ini, const char* prefix, TFont& font) {
    const std::string p = prefix;
    font.SetName(ini.ReadString("RTF", p + "Name", font.Name()));
    const std::pair<const char*, TFontStyle> styles[] = {
        {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}, {"StrikeOut", fsStrikeOut}};
    for (const auto& [key, style] : styles) {
        const bool on = ini.ReadBool("RTF", p + key, HasStyle(font.Style(), style));
        // Sets or clears one style and keeps the others, so the four keys are independent of each
        // other and of their order.
        font.SetStyle(on ? font.Style() | FontStyle(style) : font.Style() & ~FontStyle(style));
    }
    const int size = ini.ReadInteger("RTF", p + "Size", font.Size());
    // A size outside 1 to 1638 is ignored and the current one stays; it is not moved to the
    // nearest limit. The charset below is treated the same way, with 0 to 255.
    if (size > 0 && size <= 1638) font.SetSize(size);
    font.SetColor(ReadColor(ini, "RTF", (p + "Color").c_str(), font.Color()));
    const int charset = ini.ReadInteger("RTF", p + "Charset", font.Charset());
    if (charset >= 0 && charset <= 255) font.SetCharset(static_cast<TFontCharset>(charset));
}

// ---- the HTML keys and the state members they stand for

struct THTMLColorKey {
    // The key in [HTML], paired with a pointer to the state member it stands for. Writing and
    // reading both walk this table, so the two sides cannot differ in a key's name.
    const char* Key;
    TColor TLumarDialogState::*Member;
};
// In THTMLColor order.
const THTMLColorKey HTMLColorKeys[] = {
    {"BackgroundColor", &TLumarDialogState::HTMLBackgroundColor},
    {"FontColor", &TLumarDialogState::HTMLFontColor},
    {"HeadBackgroundColor", &TLumarDialogState::HTMLHeadBackgroundColor},
    {"HeadFontColor", &TLumarDialogState::HTMLHeadFontColor},
    {"OddRowBackgroundColor", &TLumarDialogState::HTMLOddRowBackgroundColor},
    {"EvenRowBackgroundColor", &TLumarDialogState::HTMLEvenRowBackgroundColor},
    {"DataFontColor", &TLumarDialogState::HTMLDataFontColor},
    {"LinkColor", &TLumarDialogState::HTMLLinkColor},
    {"VLinkColor", &TLumarDialogState::HTMLVLinkColor},
    {"ALinkColor", &TLumarDialogState::HTMLALinkColor},
};

// Writes the section of o.Type alone; what the state holds for other types does not reach the
// file. A key added here needs its counterpart in ReadTypeSection.
void WriteTypeSection(const TExportOptions& o, TIniFile& ini) {
    const TLumarDialogState& s = o.State;
    switch (o.Type) {
        case aeXLS: {
            ini.WriteString("XLS", "PageHeader", s.XLSPageHeader);
            ini.WriteString("XLS", "PageFooter", s.XLSPageFooter);
            ini.WriteString("XLS", "SheetTitle", s.XLSSheetTitle);
            ini.WriteInteger("XLS", "StripStyle", s.XLSStripStyle);
            const std::pair<const std::vector<TXlsEntry>*, const char*> lists[] = {
                {&o.XlsFields, XlsFieldPrefix}, {&o.XlsOptions, XlsOptionPrefix}, {&o.XlsStyles, XlsStylePrefix}};
            // Each entry gets a section of its own: a field captioned "Price" goes to
            // [XLS_FIELD_PRICE]. Loading compares captions without regard to case, so upper-casing
            // does not keep the field from being found again.
            for (const auto& [list, prefix] : lists)
                for (const TXlsEntry& e : *list) e.Format->SaveToIniFile(ini, prefix + AnsiUpperCase(e.Caption));
            break;
        }
        case aeWord:
        case aeRTF:
            // Word and RTF exports use the same state members and both write to [RTF].
            // ReadTypeSection pairs the same two cases, and they must stay in step.
            WriteFont(ini, "DefFont", o.RTFDefaultFont);
            WriteFont(ini, "HeaderFont", o.RTFHeaderFont);
            ini.WriteInteger("RTF", "PageOrientation", s.RTFPageOrientation);
            break;
        case aeHTML:
            ini.WriteString("HTML", "Title", s.HTMLTitle);
            ini.WriteInteger("HTML", "CSS", s.HTMLUsingCSS);
            ini.WriteString("HTML", "CSSFile", s.HTMLCSSFileName);
            ini.WriteInteger("HTML", "FileRecCount", s.HTMLFileRecCount);
            ini.WriteBool("HTML", "GenerateIndex", s.HTMLGenerateIndex);
            ini.WriteString("HTML", "FontName", s.HTMLFontName);
            ini.WriteString("HTML", "BackgroundFile", s.HTMLBackground);
            ini.WriteString("HTML", "BodyAdvanced", s.HTMLBodyAdvanced);
            ini.WriteInteger("HTML", "CellPadding", s.HTMLCellPadding);
            ini.WriteInteger("HTML", "CellSpacing", s.HTMLCellSpacing);
            ini.WriteInteger("HTML", "BorderWidth", s.HTMLBorderWidth);
            ini.WriteString("HTML", "TableAdvanced", s.HTMLTableAdvanced);
            for (const THTMLColorKey& c : HTMLColorKeys) ini.WriteString("HTML", c.Key, ColorToString(s.*c.Member));
            break;
        case aeXML:
            ini.WriteBool("XML", "Standalone", s.XMLStandalone);
            ini.WriteString("XML", "Encoding", s.XMLEncoding);
            break;
        case aeTXT:
            ini.WriteBool("TXT", "AutoCalcColWidth", s.TXTAutoCalcColWidth);
            ini.WriteInteger("TXT", "Spacing", s.TXTSpacing);
            break;
        case aeCSV:
            ini.WriteBool("CSV", "QuoteStrings", s.CSVQuoteStrings);
            // The separator is a single character but the file holds strings, so it goes out as a
            // string of length one.
            ini.WriteString("CSV", "Comma", std::string(1, s.CSVComma));
            break;
        case aeSQL:
            ini.WriteString("SQL", "TableName", s.SQLTableName);
            ini.WriteBool("SQL", "CreateTable", s.SQLCreateTable);
            ini.WriteInteger("SQL", "CommitRecCount", s.SQLCommitRecCount);
            ini.WriteBool("SQL", "CommitAfterScript", s.SQLCommitAfterScript);
            ini.WriteString("SQL", "CommitStatement", s.SQLCommitStatement);
            ini.WriteString("SQL", "StatementTerm", s.SQLStatementTerm);
            break;
        default: break;   // DBF, DIF, SYLK, LaTeX and the clipboard have none
    }
}

void ReadXlsSections(const TIniFile& ini, TExportOptions& o) {
    // Fields and options that have no section in the file keep what this reset gives them.
    ResetAllXlsEntries(o);
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& name = sections[i];
        TXlsEntry* target = nullptr;
        // `prefix` is a length, not a text: for "XLS_FIELD_PRICE" and 10, the part compared with
        // the captions is "PRICE". The result points into the vector, so it holds only until that
        // vector grows.
        auto find = [&name](std::vector<TXlsEntry>& list, size_t prefix) -> TXlsEntry* {
            for (TXlsEntry& e : list)
                if (SameText(e.Caption, std::string_view(name).substr(prefix))) return &e;
            return nullptr;
        };
        if (StartsWithText(name, XlsFieldPrefix)) {
            target = find(o.XlsFields, 10);
        } else if (StartsWithText(name, XlsOptionPrefix)) {
            target = find(o.XlsOptions, 11);
        } else if (StartsWithText(name, XlsStylePrefix)) {
            // Styles are not looked up: each style section makes a new one, and the order of
            // sections is the order of styles. SetDefault gives the format a defined state before
            // the section is loaded over it.
            auto format = std::make_shared<TxlsFieldFormat>();
            format->SetDefault();
            o.XlsStyles.push_back({name.substr(10), format});
            // Taken after push_back, which may move the elements, and used only in this pass of
            // the loop.
            target = &o.XlsStyles.back();
        }
        // A section of another kind, or one for a field or part that is not in the lists, leaves
        // `target` null and is skipped.
        if (target) target->Format->LoadFromIniFile(ini, name);
    }
}

// Apart from the fonts, a missing key gives what the exporter in `x` is set to, not the value the
// state held before.
void ReadTypeSection(const TIniFile& ini, TExportOptions& o, const TEmbeddedExports& x) {
    TLumarDialogState& s = o.State;
    switch (o.Type) {
        case aeXLS:
            s.XLSPageHeader = ini.ReadString("XLS", "PageHeader", x.XLSExp.Options().PageHeader());
            s.XLSPageFooter = ini.ReadString("XLS", "PageFooter", x.XLSExp.Options().PageFooter());
            s.XLSSheetTitle = ini.ReadString("XLS", "SheetTitle", x.XLSExp.Options().SheetTitle());
            s.XLSStripStyle = ReadOrdinal(ini, "XLS", "StripStyle", x.XLSExp.StripStyle(), ssRow + 1);
            ReadXlsSections(ini, o);
            break;
        case aeWord:
        case aeRTF:
            ReadFont(ini, "DefFont", o.RTFDefaultFont);
            ReadFont(ini, "HeaderFont", o.RTFHeaderFont);
            s.RTFPageOrientation = ReadOrdinal(ini, "RTF", "PageOrientation",
                                               x.RTFExp.Options().PageOrientation(), poLandscape + 1);
            break;
        case aeHTML: {
            const TLumarHTML& h = x.HTMLExp;
            s.HTMLTitle = ini.ReadString("HTML", "Title", h.Title());
            s.HTMLUsingCSS = ReadOrdinal(ini, "HTML", "CSS", h.UsingCSS(), usExternal + 1);
            s.HTMLCSSFileName = ini.ReadString("HTML", "CSSFile", h.CSSFileName());
            s.HTMLFileRecCount = ReadCount(ini, "HTML", "FileRecCount", h.MaxRecords());
            s.HTMLGenerateIndex = ini.ReadBool("HTML", "GenerateIndex", h.GenerateIndex());
            s.HTMLFontName = ini.ReadString("HTML", "FontName", h.HTMLOptions().TextFont().Name());
            s.HTMLBackground = ini.ReadString("HTML", "BackgroundFile", h.HTMLOptions().BackgroundFileName());
            s.HTMLBodyAdvanced = ini.ReadString("HTML", "BodyAdvanced", h.HTMLOptions().AdvancedAttributes().Text());
            s.HTMLCellPadding = ReadCount(ini, "HTML", "CellPadding", h.TableOptions().CellPadding());
            s.HTMLCellSpacing = ReadCount(ini, "HTML", "CellSpacing", h.TableOptions().CellSpacing());
            s.HTMLBorderWidth = ReadCount(ini, "HTML", "BorderWidth", h.TableOptions().Border());
            s.HTMLTableAdvanced =
                ini.ReadString("HTML", "TableAdvanced", h.TableOptions().AdvancedAttributes().Text());
            // The default colours are gathered once and then picked by index. HTMLColorKeys and
            // HTMLTemplatePlaces are walked together, so entry i must mean the same colour in
            // both; a swap in one would give a missing key another colour's default.
            const THTMLTemplateColors colors = TemplateColorsOf(h.HTMLOptions(), h.TableOptions());
            for (int i = 0; i < HTMLColorCount; ++i)
                s.*HTMLColorKeys[i].Member =
                    ReadColor(ini, "HTML", HTMLColorKeys[i].Key, colors.*HTMLTemplatePlaces[i]);
            break;
        }
        case aeXML:
            s.XMLStandalone = ini.ReadBool("XML", "Standalone", x.XMLExp.Options().StandAlone());
            s.XMLEncoding = ini.ReadString("XML", "Encoding", x.XMLExp.Options().Encoding());
            break;
        case aeTXT:
            s.TXTAutoCalcColWidth = ini.ReadBool("TXT", "AutoCalcColWidth", x.ASCIIExp.AutoCalcColWidth());
            s.TXTSpacing = ReadCount(ini, "TXT", "Spacing", x.ASCIIExp.TXTSpacing());
            break;
        case aeCSV: {
            s.CSVQuoteStrings = ini.ReadBool("CSV", "QuoteStrings", x.ASCIIExp.CSVQuoteStrings());
            const std::string comma = ini.ReadString("CSV", "Comma", std::string(1, x.ASCIIExp.CSVComma()));
            // The test for empty comes before the indexing, and an empty value is stored as '\0'.
            // Of a longer text such as ";;" only the first character counts.
            s.CSVComma = comma.empty() ? '\0' : comma[0];
            break;
        }
        case aeSQL:
            s.SQLTableName = ini.ReadString("SQL", "TableName", x.SQLExp.TableName());
            s.SQLCreateTable = ini.ReadBool("SQL", "CreateTable", x.SQLExp.CreateTable());
            s.SQLCommitRecCount = ReadCount(ini, "SQL", "CommitRecCount", x.SQLExp.CommitRecCount());
            s.SQLCommitAfterScript = ini.ReadBool("SQL", "CommitAfterScript", x.SQLExp.CommitAfterScript());
            s.SQLCommitStatement = ini.ReadString("SQL", "CommitStatement", x.SQLExp.CommitStatement());
            // The exporter holds the terminator as one character while the state holds text, hence
            // the conversion of the default.
            s.SQLStatementTerm =
                ini.ReadString("SQL", "StatementTerm", std::string(1, x.SQLExp.StatementTerm()));
            break;
        default: break;
    }
}

}  // namespace

// ------------------------------------------------------------ saving

void SaveExportOptions(const TExportOptions& o, const std::string& fileName) {
    TIniFile ini(fileName, false);
    // Fills the INI object only; if it throws, UpdateFile below is not reached.
    SaveExportOptions(o, ini);
    ini.UpdateFile();
}

// Does not call UpdateFile, so a caller that passes its own `ini` decides when the file is
// written.
void SaveExportOptions(const TExportOptions& o, TIniFile& ini) {
    const TLumarDialogState& s = o.State;
    // Has to come first: keys this save does not write, such as the section of a type chosen
    // earlier, would otherwise remain from the old content and be read back.
    ClearIniFile(ini);
    ini.WriteInteger("GENERAL", "ExportType", o.Type);
    ini.WriteString("GENERAL", "FileName", s.FileName);
    ini.WriteBool("GENERAL", "ShowFile", s.ShowFile);
    ini.WriteBool("GENERAL", "PrintFile", s.PrintFile);
    ini.WriteBool("GENERAL", "GoToFirstRecord", s.GoToFirstRecord);
    ini.WriteBool("GENERAL", "CurrentRecordOnly", s.CurrentRecordOnly);
    ini.WriteInteger("GENERAL", "ExportRecCount", s.ExportRecCount);
    ini.WriteInteger("GENERAL", "SkipRecCount", s.SkipRecCount);
    ini.WriteBool("GENERAL", "AllowCaptions", s.AllowCaptions);

    // Formats are left out when their page is not shown. Loading reads [FORMATS] in any case, and
    // the missing keys then give the defaults.
    if (o.FormatsShown()) {
        ini.WriteString("FORMATS", "Integer", s.IntegerFmt);
        ini.WriteString("FORMATS", "Float", s.FloatFmt);
        ini.WriteString("FORMATS", "Date", s.DateFmt);
        ini.WriteString("FORMATS", "Time", s.TimeFmt);
        ini.WriteString("FORMATS", "DateTime", s.DateTimeFmt);
        ini.WriteString("FORMATS", "Currency", s.CurrencyFmt);
        ini.WriteString("FORMATS", "BooleanTrue", s.BooleanTrue);
        ini.WriteString("FORMATS", "BooleanFalse", s.BooleanFalse);
        ini.WriteString("FORMATS", "NullString", s.NullString);
        for (const auto& [field, format] : o.UserFormats) ini.WriteString("USER_FORMATS", field, format);
    }
    // The section exists even when no field is chosen.
    ini.WriteString("FIELDS", "field0", "");
    ini.DeleteKey("FIELDS", "field0");
    // The index makes the keys unique: three fields give field0, field1 and field2. Loading goes
    // by the order of the lines and ignores the number.
    for (size_t i = 0; i < o.Exported.size(); ++i) ini.WriteString("FIELDS", "field" + std::to_string(i), o.Exported[i]);
    if (o.HeaderFooterShown()) {
        // An empty line still gets its key, so its place among the others is recorded.
        for (size_t i = 0; i < o.Header.size(); ++i) ini.WriteString("HEADER", "line" + std::to_string(i), o.Header[i]);
        for (size_t i = 0; i < o.Footer.size(); ++i) ini.WriteString("FOOTER", "line" + std::to_string(i), o.Footer[i]);
    }
    if (o.CaptionsShown())
        for (const TCaptionRow& row : o.Grid) {
            ini.WriteString("CAPTIONS", row.Name, row.Caption);
            if (o.GridHasAlign()) ini.WriteString("ALIGN", row.Name, row.Align);
            if (o.GridHasWidth()) ini.WriteInteger("WIDTH", row.Name, StrToInt(row.Width));
        }
    WriteTypeSection(o, ini);
}

// ------------------------------------------------------------ loading

void CheckOptionsFile(const std::string& fileName, bool mustExist) {
    // An options file is a few kilobytes; anything near this is not one.
    constexpr off_t maxSize = 16 * 1024 * 1024;
    // stat follows symbolic links, so a link to a regular file is judged by its target.
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) {
        // Only "no such file" is excused by `mustExist` being false; a folder without access, for
        // example, is still reported.
        if (errno == ENOENT && !mustExist) return;
        throw Exception("Cannot read the options file \"" + fileName + "\": " + SysErrorMessage(errno));
    }
    // Tested before the open below, because opening a fifo for reading waits until something opens
    // it for writing.
    if (!S_ISREG(st.st_mode)) throw Exception("The options file \"" + fileName + "\" is not a regular file");
    // The limit itself passes: 16777216 bytes are accepted, one more is refused.
    if (st.st_size > maxSize)
        throw Exception("The options file \"" + fileName + "\" is too large for an options file (" +
                        std::to_string(st.st_size) + " bytes)");
    // Opened only to try read access, since stat also succeeds on a file the process may not read.
    // The stream closes on return.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("Cannot read the options file \"" + fileName + "\": " + SysErrorMessage(errno));
}

TOptionsLoadResult LoadExportOptions(const TIniFile& ini, TExportOptions& o, const TEmbeddedExports& x) {
    // A dialog's file has a section per exported field and per workbook
    // style; tens of thousands are no options file, and would take minutes.
    TStringList sections;
    // Counted before `o` is touched, so that a refusal leaves it unchanged. 10000 sections pass,
    // 10001 do not.
    ini.ReadSections(sections);
    if (sections.Count() > MaxOptionsFileSections)
        throw Exception(Format("The options file \"%s\" holds %d sections, more than an options file has (at most %d)",
                               ini.FileName().c_str(), sections.Count(), MaxOptionsFileSections));
    TOptionsLoadResult result;
    TLumarDialogState& s = o.State;
    const TLumarDialogState& d = o.Defaults;
    s.FileName = ini.ReadString("GENERAL", "FileName", d.FileName);
    // A missing value or one that is no number gives back either default.
    result.TypeGiven = ini.ReadInteger("GENERAL", "ExportType", -1) == ini.ReadInteger("GENERAL", "ExportType", 0);
    // A missing type reads as 0 and is still offered to SetType below; TypeGiven is what tells the
    // two apart. A file that says -1 has TypeGiven true and TypeOffered false.
    result.ExportType = ini.ReadInteger("GENERAL", "ExportType", 0);
    // The range test guards the cast, and && keeps SetType from being called for a number out of
    // range. This must precede ReadTypeSection, which switches on o.Type; for a refused type it
    // reads the section of the type that stayed.
    result.TypeOffered = result.ExportType >= 0 && result.ExportType < AllowedExportCount &&
                         o.SetType(static_cast<TAllowedExport>(result.ExportType));
    // From here on a missing key takes its value from o.Defaults, not from the current state, so a
    // load does not mix with earlier choices.
    s.ShowFile = ini.ReadBool("GENERAL", "ShowFile", d.ShowFile);
    s.PrintFile = ini.ReadBool("GENERAL", "PrintFile", d.PrintFile);
    s.GoToFirstRecord = ini.ReadBool("GENERAL", "GoToFirstRecord", d.GoToFirstRecord);
    s.CurrentRecordOnly = ini.ReadBool("GENERAL", "CurrentRecordOnly", d.CurrentRecordOnly);
    s.ExportRecCount = ReadCount(ini, "GENERAL", "ExportRecCount", d.ExportRecCount);
    s.SkipRecCount = ReadCount(ini, "GENERAL", "SkipRecCount", d.SkipRecCount);
    s.AllowCaptions = ini.ReadBool("GENERAL", "AllowCaptions", d.AllowCaptions);

    s.IntegerFmt = ini.ReadString("FORMATS", "Integer", d.IntegerFmt);
    s.FloatFmt = ini.ReadString("FORMATS", "Float", d.FloatFmt);
    s.DateFmt = ini.ReadString("FORMATS", "Date", d.DateFmt);
    s.TimeFmt = ini.ReadString("FORMATS", "Time", d.TimeFmt);
    s.DateTimeFmt = ini.ReadString("FORMATS", "DateTime", d.DateTimeFmt);
    s.CurrencyFmt = ini.ReadString("FORMATS", "Currency", d.CurrencyFmt);
    s.BooleanTrue = ini.ReadString("FORMATS", "BooleanTrue", d.BooleanTrue);
    s.BooleanFalse = ini.ReadString("FORMATS", "BooleanFalse", d.BooleanFalse);
    s.NullString = ini.ReadString("FORMATS", "NullString", d.NullString);

    // An entry is kept only if its key names a column, compared without regard to case; the key is
    // stored in the file's spelling.
    o.UserFormats.clear();
    for (const auto& [key, value] : SectionPairs(ini, "USER_FORMATS"))
        for (const TOptionsColumn& c : o.Columns)
            if (SameText(c.Name, key)) o.UserFormats.emplace_back(key, value);

    // Every field back to the available list, then the file's fields in
    // its order; a name that matches no available field is skipped.
    o.Exported.clear();
    for (const auto& [key, value] : SectionPairs(ini, "FIELDS"))
        for (const TOptionsColumn& c : o.Columns) {
            // The value holds the field name; the key (field0 and so on) is not looked at.
            if (!SameText(c.Name, value)) continue;
            bool taken = false;
            for (const std::string& e : o.Exported) taken = taken || e == c.Name;
            // Goes on to the next column instead of giving up: with columns "ID" and "id", a file
            // naming "ID" twice yields "ID", then "id". If only one column matches, the second
            // mention is dropped.
            if (taken) continue;
            o.Exported.push_back(c.Name);
            break;
        }

    // Header and footer lines are taken by value in file order, so gaps in the numbering do not
    // matter.
    o.Header.clear();
    for (const auto& kv : SectionPairs(ini, "HEADER")) o.Header.push_back(kv.second);
    o.Footer.clear();
    for (const auto& kv : SectionPairs(ini, "FOOTER")) o.Footer.push_back(kv.second);

    // Finds a grid row by field name, ignoring case. Null means no such row, and the loops below
    // then skip the entry.
    auto rowNamed = [&o](const std::string& name) -> TCaptionRow* {
        for (TCaptionRow& row : o.Grid)
            if (SameText(row.Name, name)) return &row;
        return nullptr;
    };
    // Cleared first, so a row the file does not mention ends with an empty caption instead of an
    // old one. Widths and alignments are reset below for the same reason.
    for (TCaptionRow& row : o.Grid) row.Caption.clear();
    for (const auto& [key, value] : SectionPairs(ini, "CAPTIONS"))
        if (TCaptionRow* row = rowNamed(key)) row->Caption = value;
    if (o.GridHasWidth()) {
        for (TCaptionRow& row : o.Grid) row.Width = "0";
        for (const auto& [key, value] : SectionPairs(ini, "WIDTH"))
            if (TCaptionRow* row = rowNamed(key)) row->Width = WidthValue(value);
    }
    if (o.GridHasAlign()) {
        for (TCaptionRow& row : o.Grid) row.Align = LED_Align_Left;
        for (const auto& [key, value] : SectionPairs(ini, "ALIGN"))
            if (TCaptionRow* row = rowNamed(key)) row->Align = AlignValue(value);
    }
    // Left to the end: a colour that does not parse throws from here, when the shared settings are
    // already in place, and the caller then gets no TOptionsLoadResult.
    ReadTypeSection(ini, o, x);
    return result;
}

}  // namespace lumar
