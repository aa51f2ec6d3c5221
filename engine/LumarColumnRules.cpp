/*
 * Fills in a column's description by combining what the source adapter reports with the
 * component's settings. PositionCount and Number turn positions in the export into source column
 * numbers, and Describe then completes a column whose Number is already set. The per-column
 * settings are lists of Name=Value lines looked up by the column's name; a matching line overrides
 * what the source or the type would give. Nothing is cached here: each step reads the settings and
 * the source again and writes its result into the column passed in.
 */
#include "engine/LumarColumnRules.h"

#include <algorithm>

#include "engine/LumarConsts.h"
#include "engine/LumarFormats.h"
#include "engine/sources/ColumnSizes.h"
#include "engine/sources/LumarSource.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

int TLumarColumnRules::PositionCount() const {
    const int exported = FSettings.ExportedFields.Count();
    return exported > 0 ? exported : FSource.ColumnCount();
}

// With ExportedFields filled, i indexes that list and the name is looked up in the source, so the
// list sets the column order and `blobs` plays no part. Otherwise i is itself the source's column
// number, and -1 marks a column to leave out.
int32_t TLumarColumnRules::Number(int i, TBlobFields blobs) const {
    if (FSettings.ExportedFields.Count() > 0)
        return FSource.FindColumn(FSettings.ExportedFields[i], FSettings.OnlyVisibleFields);
    return FSource.IsListed(i, FSettings.OnlyVisibleFields, blobs == TBlobFields::LeftOut) ? i : -1;
}

void TLumarColumnRules::SetName(TLumarColumn& column) const { column.Name = FSource.ColumnName(column.Number); }

void TLumarColumnRules::SetType(TLumarColumn& column) const {
    const TLumarFormats& fm = FSettings.Formats;
    // The configured true and false texts go along with AutoCalcStrType, for a source that works
    // out the type of string data.
    const TLumarTypeGuess guess{FSettings.AutoCalcStrType, fm.BooleanTrue(), fm.BooleanFalse()};
    column.ColType = FSource.ColumnType(column.Number, guess);
}

void TLumarColumnRules::SetCaption(TLumarColumn& column) const {
    const int line = FSettings.Captions.IndexOfName(column.Name);
    column.Caption = line >= 0 ? FSettings.Captions.ValueFromIndex(line) : FSource.ColumnCaption(column.Number);
}

void TLumarColumnRules::SetWidth(TLumarColumn& column) const {
    const int line = FSettings.ColumnsWidth.IndexOfName(column.Name);
    if (line < 0) {
        // A declared size is the source's word, not a setting: a huge one is
        // only padding, and is cut to what a reader takes.
        column.Width = std::min(FSource.ColumnWidth(column.Number), kMaxTextWidth);
        return;
    }
    int32_t w;
    // A value that is not a number gives width 0, not the source's width: "Name=12" yields 12,
    // "Name=wide" yields 0.
    column.Width = TryStrToInt(FSettings.ColumnsWidth.ValueFromIndex(line), w) ? w : 0;
    // Unlike a source's width, which is cut to the limit, a configured one above it stops with an
    // error naming the column.
    if (column.Width > kMaxTextWidth)
        throw EPropertyError(Format(LEM_ColumnWidthTooLarge, column.Width, MessageValue(column.Name).c_str(), kMaxTextWidth));
}

void TLumarColumnRules::SetFormat(TLumarColumn& column) const {
    const TLumarFormats& fm = FSettings.Formats;
    switch (column.ColType) {
        case ectInteger: column.Format = fm.IntegerFormat(); break;
        case ectFloat: column.Format = fm.FloatFormat(); break;
        case ectCurrency: column.Format = fm.CurrencyFormat(); break;
        case ectDate: column.Format = fm.DateFormat(); break;
        case ectTime: column.Format = fm.TimeFormat(); break;
        case ectDateTime: column.Format = fm.DateTimeFormat(); break;
        case ectString:
        case ectBoolean:
        case ectUnknown: column.Format.clear(); break;
    }
    // A UserFormats line replaces the type's picture whatever the type, so string and Boolean
    // columns can get one too.
    const int line = FSettings.UserFormats.IndexOfName(column.Name);
    if (line >= 0) column.Format = FSettings.UserFormats.ValueFromIndex(line);
}

void TLumarColumnRules::SetAlign(TLumarColumn& column) const {
    const int line = FSettings.ColumnsAlign.IndexOfName(column.Name);
    if (line < 0) {
        column.Align = column.IsNumeric() ? ecaRight : column.ColType == ectBoolean ? ecaCenter : ecaLeft;
        return;
    }
    // Only the first letter counts: Center, center and c all centre.
    const std::string value = FSettings.ColumnsAlign.ValueFromIndex(line);
    // An empty value becomes a space and so falls through to left, as does any letter other than C
    // or R, even for a number column.
    const char first = value.empty() ? ' ' : AnsiUpperChar(value[0]);
    column.Align = first == 'C' ? ecaCenter : first == 'R' ? ecaRight : ecaLeft;
}

void TLumarColumnRules::SetSQLType(TLumarColumn& column) const { column.SQLType = FSource.ColumnSQLType(column); }

void TLumarColumnRules::SetLength(TLumarColumn& column) const {
    column.Length = 0;
    if (!column.IsString()) return;
    // ColumnsLength holds for every source: a declared size is no promise
    // about the data (SQLite does not enforce it), so the host must be able
    // to widen a field.
    const int line = FSettings.ColumnsLength.IndexOfName(column.Name);
    if (line < 0) {
        column.Length = FSource.StringLength(column.Number);
        return;
    }
    int32_t n;
    // Unreadable text gives the largest length here, where SetWidth falls back to 0.
    column.Length = TryStrToInt(FSettings.ColumnsLength.ValueFromIndex(line), n) ? n : kMaxStringLength;
}

// The order matters: the name comes first because the later lookups use it, and the type comes
// before the format, alignment and length, which depend on it.
void TLumarColumnRules::Describe(TLumarColumn& column) const {
    SetName(column);
    SetType(column);
    SetCaption(column);
    SetWidth(column);
    SetFormat(column);
    SetAlign(column);
    SetSQLType(column);
    SetLength(column);
}

}  // namespace lumar
