#pragma once
// TLumarDBF: the rows of a source as a dBASE III table (.dbf, no memo
// file). The record count in the header is kept current after every record,
// so the file is a valid table at every record boundary.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarText.h"
#include "engine/LumarWriter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// One field of the table; written as a 32-byte descriptor.
struct TDBFFieldDescriptor {
    std::string Name;        // at most 10 characters
    char FieldType = 'C';    // 'C', 'N', 'D' or 'L'
    uint32_t Offset = 0;     // of the field's data after the deletion flag
    uint8_t Length = 0;
    uint8_t Decimals = 0;

    std::array<uint8_t, 32> Bytes() const;
};

// The table writer: header, descriptors and fixed-length records.
class TLDBFWriter : public TLumarWriter {
public:
    using TLumarWriter::TLumarWriter;

    // Appends a field; the writer owns it.
    void AddFieldDef(std::unique_ptr<TDBFFieldDescriptor> descriptor);
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    const TDBFFieldDescriptor& Field(int index) const { return *FFields.at(static_cast<size_t>(index)); }

    // Fails when `fields` descriptors would not fit the header, whose length
    // is a 16-bit number.
    static void CheckFieldCount(int fields);
    // Writes the header (today's date, no records), every descriptor and
    // the header terminator at the stream's position; the table's offsets
    // count from there.
    void CreateDBF();
    // The language-driver mark written into the header (0: none).
    void SetLanguageDriver(uint8_t mark) { FLanguageDriver = mark; }
    // Puts the text of field `index` into the current record: character
    // values left-aligned, numbers right-aligned, dates read as a
    // date-time and written yyyymmdd, booleans as T, F or a blank. An empty
    // value leaves the field blank. A value that cannot be converted, or a
    // value longer than its field, raises and leaves the record unwritten.
    void WriteData(int index, std::string_view value);
    // Puts a date into date field `index` of the current record.
    void WriteDate(int index, TDateTime value);
    // Writes the current record and brings the record count in the header
    // up to date; the next record starts blank.
    void PostRecord();
    // The end-of-file marker.
    void WriteEndMarker();
    uint32_t RecordCount() const { return FRecordCount; }

private:
    static uint32_t HeaderLength(int fields);
    static void PutDate(const TDBFFieldDescriptor& f, char* field, TDateTime value);

    std::vector<std::unique_ptr<TDBFFieldDescriptor>> FFields;
    std::array<uint8_t, 32> FHeader{};
    int64_t FHeaderStart = 0;
    uint32_t FRecordCount = 0;
    uint8_t FLanguageDriver = 0;
    std::string FRecord;   // deletion flag and the fields of the current record
};

class TLumarDBF : public TLumarText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarDBF(TComponent* owner = nullptr) : TLumarText(owner) {}

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarDBF); }
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLDBFWriter>; }
    void BeginExport() override;
    void BeforeExport() override;
    void AfterExport() override;
    void EndExport() override;
    void WriteDataRow() override;
    // Only character fields take any text; numeric, date and logical fields
    // hold their type's values alone.
    bool CanHoldText(int index) const override;

private:
    TLDBFWriter& Writer() const { return static_cast<TLDBFWriter&>(GetWriter()); }
    std::unique_ptr<TDBFFieldDescriptor> DescriptorFor(const TLumarColumn& column);
    bool TypedDate(int index, TDateTime& value) const;
    // A float cell's field text ("%15.4f") straight from its double, when
    // that is what its text would give.
    bool TypedFixedFour(int index, std::string& text) const;
    // Fails the run for a text longer than its character field, naming the
    // column, the row and the setting that widens the field.
    [[noreturn]] void TextTooLong(int index, const std::string& text) const;

    // "." as the decimal separator while the data is written.
    std::optional<TFormatSettingsGuard> FPointSeparator;
    std::string FCell;   // the text of the cell being written
};

// The language-driver mark of a code page, which tells readers the table's
// code page; 0 (none) for a code page without one.
uint8_t DBFLanguageDriver(int codePage);

// Field names from captions: upper case, at most 10 characters; a name
// that an earlier field already has ends in "_2", "_3", ... instead, and an
// empty one becomes FIELD<n>, so that readers see every field.
std::vector<std::string> DBFFieldNames(const std::vector<std::string>& captions);

}  // namespace lumar
