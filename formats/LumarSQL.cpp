#include "formats/LumarSQL.h"

#include <charconv>
#include <cmath>

#include "formats/FormatMessages.h"
#include "formats/SqlText.h"
#include "platform/data/Field.h"
#include "platform/data/IsoDateTime.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TLumarSQL::StaticClassInfo() {
    static const TClassInfo info("TLumarSQL", &TLumarAdvancedText::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarSQL> b(c);
        b.String("TableName", &TLumarSQL::TableName, &TLumarSQL::SetTableName);
        b.Int("CommitRecCount", &TLumarSQL::CommitRecCount, &TLumarSQL::SetCommitRecCount, 0);
        b.Bool("CommitAfterScript", &TLumarSQL::CommitAfterScript, &TLumarSQL::SetCommitAfterScript, false);
        b.String("CommitStatement", &TLumarSQL::CommitStatement, &TLumarSQL::SetCommitStatement,
                 std::string("COMMIT WORK;"));
        b.Bool("CreateTable", &TLumarSQL::CreateTable, &TLumarSQL::SetCreateTable, false);
        b.Bool("ByteOrderMark", &TLumarSQL::ByteOrderMark, &TLumarSQL::SetByteOrderMark, false);
        b.Char("StatementTerm", &TLumarSQL::StatementTerm, &TLumarSQL::SetStatementTerm, ';');
    });
    return info;
}

namespace {

TIsoParts IsoParts(TLumarColType type) {
    return type == ectDate ? TIsoParts::Date : type == ectTime ? TIsoParts::Time : TIsoParts::DateTime;
}

}  // namespace

void TLumarSQL::BeginExport() {
    TLumarAdvancedText::BeginExport();
    RequireColumns();   // "INSERT INTO t () VALUES ()" runs nowhere
    WriteByteOrderMark();
    TLumarWriter& w = GetWriter();
    for (const std::string& line : Header()) w.WriteLn(line);

    // Names come from the source; one that is not a plain identifier is
    // quoted so that it cannot change the statements around it.
    const std::string table = SqlTableName(FTableName);
    if (FCreateTable && !FTableName.empty()) WriteCreateTable(table);

    FColumnList.clear();
    for (int i = 0; i < Columns().Count(); ++i) {
        if (i) FColumnList += ',';
        FColumnList += SqlIdentifier(Columns()[i].Name);
    }
    FInsertHead = "INSERT INTO " + table + "\r\n  (" + FColumnList + ")\r\nVALUES(";
    FRowsWritten = 0;
}

void TLumarSQL::WriteCreateTable(const std::string& table) {
    TLumarWriter& w = GetWriter();
    w.WriteLn("CREATE TABLE " + table + "(");
    std::string body;
    for (int i = 0; i < Columns().Count(); ++i) {
        if (i) body += ",\r\n";
        body += "  " + SqlIdentifier(Columns()[i].Name) + "  " + Columns()[i].SQLType;
    }
    body += ");";
    w.WriteLn(body);
    w.EmptyLine();
}

void TLumarSQL::AppendColData(int index, bool needFormat, std::string& out) {
    std::string& text = FCell;
    text.clear();
    bool null = ColIsNull(index);
    if (!needFormat && !null && TypedLiteral(index, text, null)) {
        // The text the engine would have made, made from the typed value;
        // the host's handler still sees it (or the null text) last.
        if (null) text = Formats().NullString();
        if (OnGetExportText) OnGetExportText(*this, index, text);
    } else {
        // Numbers in the script do not depend on the host's locale.
        TFormatSettingsGuard point(TDecimalSeparatorOnly{'.'});
        AppendColDataSt(index, needFormat, text);
        if (!needFormat && !null) IsoDateText(index, text);
    }
    AppendValue(index, text, null, out);
    out += ',';
}

bool TLumarSQL::TypedLiteral(int index, std::string& text, bool& null) const {
    const TLumarColumn& column = Columns()[index];
    const TField* field = CellField(index);
    if (!field) return false;
    int64_t integer;
    double number;
    std::string_view decimal;
    TDateTime dateTime;
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency:
            if (field->TypedInteger(integer)) {
                char digits[24];
                text.assign(digits, std::to_chars(digits, digits + sizeof digits, integer).ptr);
                return true;
            }
            // More digits than a double keeps: the exact text.
            if (field->TypedDecimal(decimal)) {
                text = decimal;
                return true;
            }
            if (!field->TypedNumber(number)) return false;
            // No SQL literal stands for these; the value is unknown.
            if (!std::isfinite(number)) {
                null = true;
                return true;
            }
            text = SqlFloatLiteral(number);
            return true;
        case ectDate:
        case ectTime:
        case ectDateTime:
            return field->TypedDateTime(dateTime) && TryDateTimeToIso(dateTime, IsoParts(column.ColType), text);
        default: return false;
    }
}

void TLumarSQL::IsoDateText(int index, std::string& text) const {
    // Dates that come as text (list views, string grids) are in the
    // locale's display form; scripts take ISO 8601. A text that is no date
    // stays as it is.
    TLumarColType type = Columns()[index].ColType;
    if (type != ectDate && type != ectTime && type != ectDateTime) return;
    TDateTime value;
    std::string iso;
    if (TryStrToDateTime(text, value) && TryDateTimeToIso(value, IsoParts(type), iso)) text = std::move(iso);
}

void TLumarSQL::AppendValue(int index, const std::string& text, bool null, std::string& out) {
    const TLumarColumn& column = Columns()[index];
    // The null text is a setting and goes out bare (NULL when it is empty);
    // a text the host's handler put in its place is a value like any other.
    if (null && text == Formats().NullString()) {
        out += text.empty() ? "NULL" : text;
        return;
    }
    switch (column.ColType) {
        case ectBoolean:
            // A value that is no Boolean keeps its text.
            if (ColIsMisfit(index)) break;
            out += SameText(Trim(text), "true") ? Formats().BooleanTrue() : Formats().BooleanFalse();
            return;
        case ectInteger:
        case ectFloat:
        case ectCurrency:
        case ectUnknown:
            // A number goes out bare; any other text in these columns would
            // be read as SQL, so it becomes a string literal.
            if (IsSqlNumericLiteral(text)) {
                out += text;
                return;
            }
            break;
        case ectDate:
        case ectTime:
        case ectDateTime:
        case ectString: break;
    }
    if (!AppendSqlStringLiteral(out, text))
        throw EConvertError(Format(LEM_SQLNulInValue, MessageValue(column.Name).c_str()));
}

void TLumarSQL::AppendDataRow(bool needFormat, std::string& row) {
    row += FInsertHead;
    AppendCells(needFormat, row);
    if (Columns().Count() > 0 && row.back() == ',') row.pop_back();
    row += ')';
    row += FStatementTerm;
}

void TLumarSQL::WriteDataRow() {
    TLumarWriter& w = GetWriter();
    w.WriteLn(DataRow(false));
    w.EmptyLine();
    ++FRowsWritten;
    if (FCommitRecCount > 0 && FRowsWritten % FCommitRecCount == 0 && !FCommitStatement.empty()) {
        w.WriteLn(FCommitStatement);
        w.EmptyLine();
    }
}

void TLumarSQL::EndExport() {
    TLumarWriter& w = GetWriter();
    if (FCommitAfterScript && !FCommitStatement.empty()) w.WriteLn(FCommitStatement);
    for (const std::string& line : Footer()) w.WriteLn(line);
    TLumarAdvancedText::EndExport();
}

}  // namespace lumar
