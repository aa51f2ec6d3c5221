/*
 * Helpers for text, INI files, pixel widths, column lists and type guessing, none of which keeps
 * state between calls. The source functions pack their object pointers into TLumarSourceRefs and
 * let MakeSourceAdapter choose by kind, so no branch on the source kind is needed here.
 * GetLumarColumns relies on CheckLumarSource to stop a call whose source object is missing.
 */
#include "engine/LumarCommon.h"

#include <cmath>

#include "engine/LumarConsts.h"
#include "engine/LumarConvert.h"
#include "engine/sources/LumarSource.h"
#include "platform/data/Controls.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {

char GetListSeparator() {
    char c = FormatSettings().ListSeparator;
    return c ? c : ',';
}

int32_t MinimumInt(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t MaximumInt(int32_t a, int32_t b) { return a > b ? a : b; }

std::string Replace(std::string_view s, std::string_view oldPattern, std::string_view newPattern) {
    if (s.empty() || oldPattern.empty()) return std::string(s);
    // The search runs on upper-case copies, but the kept pieces are cut from s at the same
    // offsets, so unmatched text keeps its case.
    std::string upperS = AnsiUpperCase(s);
    std::string upperOld = AnsiUpperCase(oldPattern);
    std::string result;
    size_t pos = 0;
    for (;;) {
        size_t hit = upperS.find(upperOld, pos);
        if (hit == std::string::npos) break;
        result.append(s.substr(pos, hit - pos));
        result.append(newPattern);
        // Resuming behind the match keeps inserted text from being searched again: "aa" to "b"
        // turns "aaa" into "ba".
        pos = hit + oldPattern.size();
    }
    result.append(s.substr(pos));
    return result;
}

void ClearIniFile(TIniFile& iniFile) {
    TStringList sections;
    // The names are collected before the first erase, so the loop does not depend on a file that
    // is changing.
    iniFile.ReadSections(sections);
    for (const auto& name : sections) iniFile.EraseSection(name);
}

int GetTextWidth(TControl* control, std::string_view text) {
    if (!control || text.empty()) return 0;
    TCanvas* canvas = control->PublishedCanvas();
    if (canvas) return canvas->TextWidth(text);
    return static_cast<int>(DisplayColumns(text)) * 8;
}

int GetDisplayTextWidth(std::string_view text, const TFont& font) { return MeasureTextWidth(text, font); }

void CheckLumarSource(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                      TStringGrid* stringGrid) {
    const TLumarSourceRefs refs{dataSet, dbGrid, listView, stringGrid};
    if (!MakeSourceAdapter(source, refs)->IsAssigned())
        throw Exception(Format(LEM_ExportSourceNotAssigned, LumarSourceAsString(source).c_str()));
}

void GetLumarColumns(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                     TStringGrid* stringGrid, const TStringList& fields, TStringList& available,
                     TStringList& exported) {
    // Runs before the lists are cleared: when it throws, both still hold their old contents.
    // `fields` must be a separate list, since it is read after the clearing.
    CheckLumarSource(source, dataSet, dbGrid, listView, stringGrid);
    available.Clear();
    exported.Clear();
    const TLumarSourceRefs refs{dataSet, dbGrid, listView, stringGrid};
    MakeSourceAdapter(source, refs)->ListColumnNames(available);
    for (const auto& name : fields)
        if (available.IndexOf(name) >= 0) exported.Add(name);
    // Goes backwards so that a deletion shifts only entries already visited. It must follow the
    // loop above, which looks names up in the full list: columns A, B, C with fields C, X, A give
    // exported C, A and available B.
    for (int i = available.Count() - 1; i >= 0; --i)
        if (fields.IndexOf(available[i]) >= 0) available.Delete(i);
}

TLumarColType CalcStringType(std::string_view s, std::string_view trueText, std::string_view falseText) {
    if (s.empty()) return ectString;
    // Tested before the numbers, so that with "1" and "0" as the Boolean texts a "1" is Boolean,
    // not an integer.
    if (SameText(s, trueText) || SameText(s, falseText)) return ectBoolean;
    int32_t i;
    // Integers come before floats because their text parses as a float too. A whole number beyond
    // 32 bits, such as 3000000000, fails here and becomes a float.
    if (TryStrToInt(s, i)) return ectInteger;
    double d;
    if (TryStrToFloat(s, d)) return ectFloat;
    TDateTime dt;
    if (TryStrToDateTime(s, dt)) {
        // The whole part counts days and the fraction is the time of day: 2.0 is a date, 0.75 a
        // time, 2.75 both.
        double day = std::trunc(dt);
        // Exact midnight: a pure date; day 0 carries a pure time.
        if (dt - day == 0) return ectDate;
        if (day == 0) return ectTime;
        return ectDateTime;
    }
    return ectString;
}

}  // namespace lumar
