#pragma once
// Shared helpers of the export engine and its dialogs.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/LumarTypes.h"

namespace lumar {

class TControl;
class TDataSet;
class TDBGrid;
class TIniFile;
class TListView;
class TStringGrid;
class TStringList;

// The locale's list separator; "," when the locale has none.
char GetListSeparator();
int32_t MinimumInt(int32_t a, int32_t b);
int32_t MaximumInt(int32_t a, int32_t b);
// `s` with every occurrence of `oldPattern` replaced by `newPattern`,
// matching ignoring case, left to right, without overlaps.
std::string Replace(std::string_view s, std::string_view oldPattern, std::string_view newPattern);
// Erases every section of the INI file.
void ClearIniFile(TIniFile& iniFile);
// Width in pixels of `text` for a control: on its published canvas when it
// has one, otherwise 8 pixels per character; 0 for no control or no text.
int GetTextWidth(TControl* control, std::string_view text);
// Width in pixels of `text` drawn in `font` on the screen.
int GetDisplayTextWidth(std::string_view text, const TFont& font);

// Raises LEM_ExportSourceNotAssigned when the object that the source kind
// needs is missing.
void CheckLumarSource(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                      TStringGrid* stringGrid);
// Fills `available` with the source's column names not in `fields` and
// `exported` with the names of `fields` that the source has, in order.
void GetLumarColumns(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                     TStringGrid* stringGrid, const TStringList& fields, TStringList& available,
                     TStringList& exported);
// The column type that a text looks like.
TLumarColType CalcStringType(std::string_view s, std::string_view trueText, std::string_view falseText);

}  // namespace lumar
