#pragma once
// The column procedure: how a source and a component's per-column settings
// turn list position I into an export column, that is, which source column
// it reads and under which name, type, caption, width, picture, alignment,
// SQL type and length. The export's column list (TLumarColumns) runs it at
// the start of every run; the export dialog's column list runs the same
// rules over the dialog's own source references and settings:
//
//   auto source = MakeSourceAdapter(kind, refs);
//   TLumarColumnRules rules(*source, settings);
//   for (int i = 0; i < rules.PositionCount(); ++i) {
//       TLumarColumn column;
//       column.Number = rules.Number(i, TBlobFields::Listed);
//       if (column.Number == -1) continue;   // the later positions still count
//       rules.Describe(column);
//       ... take Name, Caption, ColType, Format, Width, Align ...
//   }

#include <cstdint>

#include "engine/LumarColumns.h"

namespace lumar {

class TLumarFormats;
class TLumarSourceAdapter;
class TStringList;

// The settings the procedure reads. Each list holds name=value lines keyed
// by column name, compared ignoring case, the first line of a name winning.
struct TLumarColumnSettings {
    const TStringList& ExportedFields;   // names to export, in order; empty: every column
    bool OnlyVisibleFields;
    bool AutoCalcStrType;                // guess list-view and string-grid types from their text
    const TLumarFormats& Formats;        // type pictures and Boolean texts
    const TStringList& Captions;
    const TStringList& UserFormats;
    const TStringList& ColumnsWidth;
    const TStringList& ColumnsAlign;
    const TStringList& ColumnsLength;
};

// Whether a large-object field gets a column when no names are exported:
// an export leaves it out; the dialog lists it, so that it can be chosen.
enum class TBlobFields { LeftOut, Listed };

class TLumarColumnRules {
public:
    // The source, and the objects the settings refer to, must outlive the
    // rules.
    TLumarColumnRules(const TLumarSourceAdapter& source, const TLumarColumnSettings& settings)
        : FSource(source), FSettings(settings) {}

    // List positions to walk: the exported names, else the source's columns.
    int PositionCount() const;
    // Source position for list position `i`, or -1 when it yields no column.
    int32_t Number(int i, TBlobFields blobs = TBlobFields::LeftOut) const;

    // Each step fills one attribute from the column's Number and the
    // attributes the steps before it set (the picture depends on the type,
    // a text column's SQL type on its width, the length on the type).
    void SetName(TLumarColumn& column) const;
    void SetType(TLumarColumn& column) const;
    void SetCaption(TLumarColumn& column) const;
    void SetWidth(TLumarColumn& column) const;
    void SetFormat(TLumarColumn& column) const;
    void SetAlign(TLumarColumn& column) const;
    void SetSQLType(TLumarColumn& column) const;
    void SetLength(TLumarColumn& column) const;
    // Every step, in that order.
    void Describe(TLumarColumn& column) const;

private:
    const TLumarSourceAdapter& FSource;
    TLumarColumnSettings FSettings;
};

}  // namespace lumar
