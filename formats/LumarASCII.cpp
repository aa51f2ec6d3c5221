#include "formats/LumarASCII.h"

#include "engine/LumarCommon.h"
#include "formats/FormatMessages.h"
#include "formats/FormulaText.h"
#include "formats/TextLines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

const std::vector<std::string> kASCIITypeNames = {"etTXT", "etCSV", "etDIF", "etSYLK"};

void AppendInt(std::string& out, int64_t value) { out += std::to_string(value); }

// DIF string values are enclosed in double quotes. Readers take the text
// between the first and the last quote of the line, so inner quotes stay
// as they are.
void AppendDIFString(std::string& out, std::string text) {
    FlattenLineBreaks(text);
    out += '"';
    out += text;
    out += "\"\r\n";
}

// In SYLK the semicolon separates the fields of a record; one inside a
// value is doubled, which is how the format escapes it.
void AppendSYLKValue(std::string& out, std::string text) {
    FlattenLineBreaks(text);
    for (char c : text) {
        if (c == ';') out += ';';
        out += c;
    }
}

}  // namespace

const TClassInfo& TLumarASCII::StaticClassInfo() {
    static const TClassInfo info("TLumarASCII", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarASCII> b(c);
        b.Enum("ExportType", "TLumarASCIIType", kASCIITypeNames, &TLumarASCII::ExportType,
               &TLumarASCII::SetExportType, etTXT);
        b.Char("CSVComma", &TLumarASCII::CSVComma, &TLumarASCII::SetCSVComma, ',');
        b.Bool("CSVQuoteStrings", &TLumarASCII::CSVQuoteStrings, &TLumarASCII::SetCSVQuoteStrings, true);
        b.Int("TXTSpacing", &TLumarASCII::TXTSpacing, &TLumarASCII::SetTXTSpacing, 1);
        b.Bool("EscapeFormulas", &TLumarASCII::EscapeFormulas, &TLumarASCII::SetEscapeFormulas, false);
        b.Bool("ByteOrderMark", &TLumarASCII::ByteOrderMark, &TLumarASCII::SetByteOrderMark, false);
        PublishDeclared(c, "AutoCalcColWidth", BoolToText(true));
        PublishDeclared(c, "ColumnsAlign");
        PublishDeclared(c, "ColumnsWidth");
    });
    return info;
}

TLumarASCII::TLumarASCII(TComponent* owner) : TLumarFormatText(owner) {
    FExportType = etTXT;
    FCSVComma = GetListSeparator();
    FCSVQuoteStrings = true;
    FTXTSpacing = 1;
    SetAutoCalcColWidth(true);
    FTupleCount = 0;
}

void TLumarASCII::SetExportType(TLumarASCIIType v) {
    if (v == FExportType) return;
    FExportType = v;
    if (v == etTXT) SetAutoCalcColWidth(true);
}

void TLumarASCII::RecordFetched(int32_t recNo) {
    if (OnFetchedRecord) OnFetchedRecord(*this, recNo);
}

// ------------------------------------------------------------ the run

void TLumarASCII::BeginExport() {
    if (FExportType == etTXT) CheckSpacing("TXTSpacing", FTXTSpacing);
    if (FExportType == etCSV && (FCSVComma == '"' || FCSVComma == '\r' || FCSVComma == '\n' || FCSVComma == '\0'))
        throw EConvertError(Format(LEM_CSVBadSeparator, MessageValue(std::string(1, FCSVComma)).c_str()));
    TLumarFormatText::BeginExport();
    // A DIF or SYLK file must start with its first record, or readers no
    // longer recognise it.
    if (FExportType == etCSV || FExportType == etTXT) WriteByteOrderMark();
    // Only TXT lines its columns up; the setting keeps this value after the
    // run.
    SetAutoCalcColWidth(AutoCalcColWidth() && FExportType == etTXT);
    switch (FExportType) {
        case etTXT: WriteTXTHeading(); break;
        case etCSV: break;
        case etDIF: WriteDIFHeader(); break;
        case etSYLK:
            GetWriter().WriteLn("ID;PVASCIIEXPORT");
            // A stop confirmed in OnBeginExport ends the run without
            // EndExport: close the file here, so that it stays readable.
            if (Aborted()) GetWriter().WriteLn("E");
            break;
    }
}

void TLumarASCII::WriteTXTHeading() {
    TLumarWriter& w = GetWriter();
    if (!Title().empty()) {
        w.WriteLn(Title());
        w.CharLine('-', 80);
        w.EmptyLine();
    }
    if (Header().Count() > 0) {
        for (const std::string& line : Header()) w.WriteLn(line);
        w.EmptyLine();
    }
}

void TLumarASCII::WriteDIFHeader() {
    TLumarWriter& w = GetWriter();
    FTupleCount = 0;
    w.WriteLn("TABLE");
    w.WriteLn("0,1");
    w.WriteLn("\"" + Title() + "\"");
    w.WriteLn("VECTORS");
    w.WriteLn("0," + std::to_string(Columns().Count()));
    w.WriteLn("\"\"");
    w.WriteLn("TUPLES");
    CountDIFTuples();
    // A stop confirmed during the count ends the run without EndExport:
    // finish the file here as an empty table, so that it stays readable.
    if (Aborted()) FTupleCount = 0;
    w.WriteLn("0," + std::to_string(FTupleCount));
    w.WriteLn("\"\"");
    w.WriteLn("DATA");
    w.WriteLn("0,0");
    w.WriteLn("\"\"");
    if (Aborted()) WriteDIFEnd();
}

// Walks the rows that the data loop will write, from the first one, to
// announce their number in the header. A stop confirmed during the walk
// leaves the source where it stopped.
void TLumarASCII::CountDIFTuples() {
    int32_t walked = 0;
    PrePass(nullptr,
            [this, &walked] {
                ++walked;
                RecordFetched(RecordCounter());
            },
            TAfterStop::StayThere);
    FTupleCount = walked;
}

void TLumarASCII::WriteDIFEnd() {
    GetWriter().WriteLn("-1,0");
    GetWriter().WriteLn("EOD");
}

void TLumarASCII::EndExport() {
    TLumarWriter& w = GetWriter();
    switch (FExportType) {
        case etTXT:
            w.EmptyLine();
            for (const std::string& line : Footer()) w.WriteLn(line);
            break;
        case etCSV: break;
        case etDIF: WriteDIFEnd(); break;
        case etSYLK: w.WriteLn("E"); break;
    }
    TLumarFormatText::EndExport();
}

void TLumarASCII::WriteCaptionRow() {
    std::string row = GetCaptionRow();
    if (!row.empty()) GetWriter().Write(row);
}

void TLumarASCII::WriteDataRow() { GetWriter().Write(DataRow(true)); }

// ------------------------------------------------------------ rendering

namespace {

// Whether a value holds a double quote. Most values are short: a plain loop
// beats the library's search, whose call costs more than the scan.
bool HasQuote(std::string_view s) {
    if (s.size() > 32) return s.find('"') != std::string_view::npos;
    for (char c : s)
        if (c == '"') return true;
    return false;
}

}  // namespace

std::string TLumarASCII::NormalString(const std::string& s) {
    std::string r;
    AppendNormalString(TLumarFormatText::NormalString(s), r);
    return r;
}

void TLumarASCII::AppendNormalString(std::string_view s, std::string& out) {
    if (FExportType != etCSV) {
        out += s;
        return;
    }
    std::string escaped;
    if (FEscapeFormulas && StartsLikeAFormula(s)) {
        // Inside the quotes, where a reader looks for the formula.
        escaped = s;
        EscapeFormula(escaped);
        s = escaped;
    }
    if (s.empty() || !FCSVQuoteStrings) {
        out += s;
        return;
    }
    out += '"';
    if (!HasQuote(s)) {
        // The common case: nothing to double.
        out += s;
    } else {
        for (char c : s) {
            if (c == '"') out += '"';
            out += c;
        }
    }
    out += '"';
}

std::string TLumarASCII::GetCaptionRow() {
    std::string row = TLumarFormatText::GetCaptionRow();
    if (FExportType == etTXT || FExportType == etCSV) row += "\r\n";
    return row;
}

void TLumarASCII::AppendDataRow(bool needFormat, std::string& row) {
    AppendCells(needFormat, row);
    if (FExportType == etTXT || FExportType == etCSV) row += "\r\n";
}

void TLumarASCII::AppendTXTField(int index, std::string& text, std::string& out) const {
    const TLumarColumn& c = Columns().Items(index);
    FlattenLineBreaks(text);
    TLumarWriter::AppendPadded(out, text, ' ', c.Width, c.Align);
    if (FTXTSpacing > 0) out.append(static_cast<size_t>(FTXTSpacing), ' ');
}

void TLumarASCII::DIFCell(int index, TDIFCellKind kind, std::string& text) const {
    std::string cell;
    if (index == 0) cell = "-1,0\r\nBOT\r\n";
    if (kind == TDIFCellKind::Empty) {
        // What spreadsheet programs write for an empty cell; a numeric
        // line without a number makes readers fail the cell or lose the
        // rest of the table.
        cell += "1,0\r\n\"\"\r\n";
    } else if (kind == TDIFCellKind::String) {
        cell += "1,0\r\n";
        AppendDIFString(cell, std::move(text));
    } else {
        FlattenLineBreaks(text);
        cell += "0,";
        cell += text;
        cell += "\r\nV\r\n";
    }
    text = std::move(cell);
}

TLumarASCII::TDIFCellKind TLumarASCII::DIFCellKind(int index, const std::string& text) {
    // A value that does not fit its column's type is text too.
    if (Columns().Items(index).ColType == ectString || ColIsMisfit(index)) return TDIFCellKind::String;
    // The null text stands for no value; a text the host's handler put in
    // its place is a value like any other.
    if (ColIsNull(index) && text == Formats().NullString()) return TDIFCellKind::Empty;
    return TDIFCellKind::Number;
}

void TLumarASCII::SYLKCell(int index, int32_t row, std::string& text) const {
    std::string cell = "C;X";
    AppendInt(cell, static_cast<int64_t>(index) + 1);
    cell += ";Y";
    AppendInt(cell, row);
    cell += ";K\"";
    AppendSYLKValue(cell, std::move(text));
    cell += "\"\r\n";
    text = std::move(cell);
}

void TLumarASCII::CSVField(int index, std::string& text) const {
    // The separator stands between fields: one before every field but the
    // first, so that readers see exactly the table's columns.
    if (index > 0) {
        text.insert(text.begin(), FCSVComma);
    } else if (text.empty() && Columns().Count() == 1) {
        // A row of one empty value would be a blank line, which readers
        // skip; the quoted empty text keeps the row.
        text = "\"\"";
    }
}

bool TLumarASCII::IsForeignBooleanText(int index, bool needFormat) {
    return needFormat && Columns().Items(index).ColType == ectBoolean && ColIsMisfit(index) && !ColIsNull(index);
}

bool TLumarASCII::CSVValueIsRaw(int index, bool needFormat) {
    const TLumarColType type = Columns().Items(index).ColType;
    return !needFormat || type == ectBoolean || type == ectUnknown || ColIsNull(index);
}

std::string TLumarASCII::GetColCaption(int index) {
    std::string text = TLumarFormatText::GetColCaption(index);
    // CSV captions had theirs in NormalString.
    if (FEscapeFormulas && FExportType != etCSV) EscapeFormula(text);
    switch (FExportType) {
        case etTXT: {
            std::string field;
            AppendTXTField(index, text, field);
            return field;
        }
        case etCSV: CSVField(index, text); break;
        case etDIF: DIFCell(index, TDIFCellKind::String, text); break;
        case etSYLK: SYLKCell(index, 1, text); break;
    }
    return text;
}

void TLumarASCII::RefuseNul(int index, std::string_view text) {
    static const char* const kNames[] = {"text", "CSV", "DIF", "SYLK"};
    if (text.find('\0') != std::string_view::npos)
        throw EConvertError(Format(LEM_TextNulInValue, MessageValue(Columns().Items(index).Name).c_str(),
                                   RecordCounter() + 1, kNames[FExportType]));
}

void TLumarASCII::AppendColData(int index, bool needFormat, std::string& out) {
    if (FExportType == etCSV && !FEscapeFormulas) {
        // The common case straight into the row: the separator, then the
        // value (see CSVField).
        if (index > 0) out += FCSVComma;
        const size_t start = out.size();
        AppendColDataSt(index, needFormat, out);
        if (IsForeignBooleanText(index, needFormat)) {
            FCell.assign(out, start);
            out.resize(start);
            AppendNormalString(FCell, out);
        }
        if (index == 0 && out.size() == start && Columns().Count() == 1) out += "\"\"";
        RefuseNul(index, std::string_view(out).substr(start));
        return;
    }
    std::string& text = FCell;
    text.clear();
    AppendColDataSt(index, needFormat, text);
    RefuseNul(index, text);
    TDIFCellKind difKind = FExportType == etDIF ? DIFCellKind(index, text) : TDIFCellKind::String;
    // An empty DIF cell does not carry the null text.
    const bool written = difKind != TDIFCellKind::Empty;
    if (FExportType == etCSV && IsForeignBooleanText(index, needFormat)) {
        // Quoted, and escaped when it starts like a formula, as text is.
        std::string quoted;
        AppendNormalString(text, quoted);
        text = std::move(quoted);
    } else if (FEscapeFormulas && written && StartsLikeAFormula(text) &&
               (FExportType != etCSV || CSVValueIsRaw(index, needFormat))) {
        // DIF would write a number line that holds no number: the escaped
        // text becomes a text cell.
        difKind = TDIFCellKind::String;
        EscapeFormula(text);
    }
    switch (FExportType) {
        case etTXT: AppendTXTField(index, text, out); return;
        case etCSV: CSVField(index, text); break;
        case etDIF: DIFCell(index, difKind, text); break;
        case etSYLK: {
            // Data rows follow the caption row when there is one.
            int64_t row = static_cast<int64_t>(RecordCounter()) + 1 + (AllowCaptions() ? 1 : 0);
            SYLKCell(index, static_cast<int32_t>(row), text);
            break;
        }
    }
    out += text;
}

}  // namespace lumar
