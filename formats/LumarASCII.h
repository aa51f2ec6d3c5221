#pragma once
// TLumarASCII: plain-text exports in four kinds. Fixed-width text (TXT),
// comma-separated values (CSV), Data Interchange Format (DIF) and Symbolic
// Link (SYLK). One component, because the kinds share the row hooks and
// differ only in what they put around each field.

#include <cstdint>
#include <string>

#include "engine/LumarText.h"

namespace lumar {

enum TLumarASCIIType { etTXT, etCSV, etDIF, etSYLK };

class TLumarASCII : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarASCII(TComponent* owner = nullptr);

    TLumarASCIIType ExportType() const { return FExportType; }
    // Switching to TXT turns the width pass back on (TXT needs it to line
    // the columns up; the other kinds switch it off when they run).
    void SetExportType(TLumarASCIIType v);
    char CSVComma() const { return FCSVComma; }
    void SetCSVComma(char v) { FCSVComma = v; }
    bool CSVQuoteStrings() const { return FCSVQuoteStrings; }
    void SetCSVQuoteStrings(bool v) { FCSVQuoteStrings = v; }
    int32_t TXTSpacing() const { return FTXTSpacing; }
    void SetTXTSpacing(int32_t v) { FTXTSpacing = v; }
    // Puts an apostrophe before every caption and value that a spreadsheet
    // program would run as a formula (FormulaText.h), in every kind.
    bool EscapeFormulas() const { return FEscapeFormulas; }
    void SetEscapeFormulas(bool v) { FEscapeFormulas = v; }

    // Number of data tuples announced in the header of the last DIF run.
    int32_t DIFTupleCount() const { return FTupleCount; }

    std::string GetCaptionRow() override;
    std::string GetColCaption(int index) override;
    void AppendColData(int index, bool needFormat, std::string& out) override;
    // CSV with CSVQuoteStrings: a non-empty text in double quotes, inner
    // double quotes doubled (after EscapeFormulas has had its say). Every
    // other kind: unchanged.
    std::string NormalString(const std::string& s) override;
    void AppendNormalString(std::string_view s, std::string& out) override;

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarASCII); }
    void BeginExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    // A TXT row is its padded cells: the width pass may keep them.
    bool DataRowsAreCellsOnly() const override { return FExportType == etTXT; }
    // Raises OnFetchedRecord for a row walked by a pre-pass.
    virtual void RecordFetched(int32_t recNo);

    // The data row, with its line end where the kind has one.
    void AppendDataRow(bool needFormat, std::string& row) override;

private:
    void WriteTXTHeading();
    void WriteDIFHeader();
    void CountDIFTuples();
    void WriteDIFEnd();
    // A TXT field padded to its column's width, with the spacing after it,
    // appended to `out`.
    void AppendTXTField(int index, std::string& text, std::string& out) const;
    void CSVField(int index, std::string& text) const;
    // A DIF cell: text in quotes, a number line with its value, or empty.
    enum class TDIFCellKind { String, Number, Empty };
    TDIFCellKind DIFCellKind(int index, const std::string& text);
    void DIFCell(int index, TDIFCellKind kind, std::string& text) const;
    void SYLKCell(int index, int32_t row, std::string& text) const;
    // A CSV value that the engine hands over as it stands (not through
    // NormalString): booleans, unknown types, nulls, unformatted values.
    bool CSVValueIsRaw(int index, bool needFormat);
    // A Boolean cell holding text that is no Boolean (SQLite does not hold
    // a BOOLEAN column to its type): it is quoted and escaped as text.
    bool IsForeignBooleanText(int index, bool needFormat);
    // Refuses a cell text holding a NUL character, naming column and row.
    void RefuseNul(int index, std::string_view text);

    TLumarASCIIType FExportType = etTXT;
    char FCSVComma = ',';
    bool FCSVQuoteStrings = true;
    int32_t FTXTSpacing = 1;
    bool FEscapeFormulas = false;
    int32_t FTupleCount = 0;
    std::string FCell;   // a cell's text before its kind's decoration
};

}  // namespace lumar
