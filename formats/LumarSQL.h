#pragma once
// TLumarSQL: the rows of a source as an SQL script, optionally preceded by
// a CREATE TABLE statement, one INSERT statement per row, with commit
// statements after every so many rows and at the end.

#include <cstdint>
#include <string>

#include "engine/LumarText.h"

namespace lumar {

class TLumarSQL : public TLumarAdvancedText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarSQL(TComponent* owner = nullptr) : TLumarAdvancedText(owner) {}

    const std::string& TableName() const { return FTableName; }
    void SetTableName(const std::string& v) { FTableName = v; }
    // Write CommitStatement after every this many rows; 0: never.
    int32_t CommitRecCount() const { return FCommitRecCount; }
    void SetCommitRecCount(int32_t v) { FCommitRecCount = v; }
    bool CommitAfterScript() const { return FCommitAfterScript; }
    void SetCommitAfterScript(bool v) { FCommitAfterScript = v; }
    // Written unchanged; empty writes no commits at all.
    const std::string& CommitStatement() const { return FCommitStatement; }
    void SetCommitStatement(const std::string& v) { FCommitStatement = v; }
    bool CreateTable() const { return FCreateTable; }
    void SetCreateTable(bool v) { FCreateTable = v; }
    // Ends every INSERT statement (CREATE TABLE always ends with ';').
    char StatementTerm() const { return FStatementTerm; }
    void SetStatementTerm(char v) { FStatementTerm = v; }

    // The value as it stands in VALUES(...), followed by a comma.
    void AppendColData(int index, bool needFormat, std::string& out) override;

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarSQL); }
    // One INSERT statement (three lines, no line end after the last).
    void AppendDataRow(bool needFormat, std::string& row) override;
    void BeginExport() override;
    void EndExport() override;
    void WriteDataRow() override;

private:
    void WriteCreateTable(const std::string& table);
    // The literal text of a typed value: numbers exactly (integers as
    // digits, doubles as the shortest text that reads back to the same
    // value), dates and times in ISO 8601. `null` is set for a value no
    // literal stands for (NaN, infinity). False when the value is not typed.
    bool TypedLiteral(int index, std::string& text, bool& null) const;
    void IsoDateText(int index, std::string& text) const;
    void AppendValue(int index, const std::string& text, bool null, std::string& out);

    std::string FTableName;
    int32_t FCommitRecCount = 0;
    bool FCommitAfterScript = false;
    std::string FCommitStatement = "COMMIT WORK;";
    bool FCreateTable = false;
    char FStatementTerm = ';';

    std::string FColumnList;    // the column names joined by ","
    std::string FInsertHead;    // "INSERT INTO <table>\r\n  (<columns>)\r\nVALUES("
    int64_t FRowsWritten = 0;   // rows of this run, for the commit interval
    std::string FCell;          // a cell's text before it becomes a literal
};

}  // namespace lumar
