#pragma once
// A dataset over a CSV file (RFC 4180): the first record names the fields,
// every later record is a row. Fields are separated by commas and may be
// enclosed in double quotes, with inner quotes doubled; a quoted field may
// hold separators and line breaks. Records end with CR LF or LF; empty lines
// are passed over. The text is UTF-8 (a byte-order mark is allowed) and is
// converted to the active code page. Every field is a string field.
//
// The separator is a comma unless Separator names another; '\0' detects it
// from the header row: of comma, semicolon and tab, the one found most
// often outside quotes (a comma when none is).
//
// With InferTypes a first pass over the file gives each column the type
// its values share (CsvTypes.h): whole numbers, numbers, true/false, ISO
// dates, times, dates with times; an empty value of a typed column is
// null. Without it every field is a string field.
//
// Rows are read as the cursor moves, so memory does not grow with the size
// of the file; going back reads the file again from its first row.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/FieldTypes.h"
#include "platform/data/StreamingDataSet.h"

namespace lumar {

class TCsvDataSet : public TStreamingDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TCsvDataSet(TComponent* owner = nullptr);

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& v) { FFileName = v; }
    char Separator() const { return FSeparator; }
    void SetSeparator(char v) { FSeparator = v; }
    bool InferTypes() const { return FInferTypes; }
    void SetInferTypes(bool v) { FInferTypes = v; }
    // The separator of the open file (the detected one).
    char UsedSeparator() const { return FUsed; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void Rewind() override;
    bool Advance() override;
    void LoadRow() override;

private:
    // Reads the next record into FValues; false at the end of the file.
    bool ReadRecord();
    [[noreturn]] void Fail(const std::string& what) const;
    // The separator the header row uses most; the file is left where it was.
    char DetectSeparator();
    // The field types of the columns, from a pass over the data rows; the
    // file is left at the first row.
    std::vector<TFieldType> ScanTypes(size_t columns);

    struct TCloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::string FFileName;
    char FSeparator = ',';
    char FUsed = ',';
    bool FInferTypes = false;
    std::vector<uint8_t> FTyped;   // per column: 1 when not a string field
    std::unique_ptr<std::FILE, TCloseFile> FFile;   // while the dataset is open
    int64_t FDataStart = 0;      // offset of the first row
    int64_t FLine = 1;           // line the reader stands on
    int64_t FRecordLine = 1;     // line where the current record began
    std::vector<std::string> FValues;
    size_t FValueCount = 0;
};

}  // namespace lumar
