#include "formats/LumarDBF.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formats/FormatMessages.h"
#include "platform/data/Field.h"
#include "formats/UniqueNames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/LittleEndian.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {

namespace {

constexpr int kNameLength = 10;
constexpr int kMaxCharLength = 254;

// Decimal number text a numeric field can hold: an optional sign, digits
// and an optional fraction.
bool IsDecimalText(std::string_view s) {
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    return digits > 0 && i == s.size();
}

// Digits of an integer field: the widest value of the field's type with
// its sign. Fields of list views and string grids hold 32-bit integers.
uint8_t IntegerFieldWidth(const TField* field) {
    switch (field ? field->DataType() : ftInteger) {
        case ftSmallint: return 6;    // -32768
        case ftWord: return 5;        // 65535
        case ftLargeint: return 20;   // -9223372036854775808
        default: return 11;           // -2147483648
    }
}

// "%15.4f" with "." whatever the C library's locale, into `text`.
void FixedFour(double value, std::string& text) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4);
    const size_t length = r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0;
    text.assign(length < 15 ? 15 - length : 0, ' ');
    text.append(buf, length);
}

// Whether "%15.4f" of `value` is "%15.4f" of the double its 15-digit text
// reads back as: so for a nonzero value clear of a four-decimal tie. (Zero
// is left out: its text loses the sign of -0.)
bool FixedFourFollowsValue(double value) { return value != 0 && RoundsClearOfTie(std::fabs(value) * 1e4); }

}  // namespace

// ----------------------------------------------------- TDBFFieldDescriptor

std::array<uint8_t, 32> TDBFFieldDescriptor::Bytes() const {
    std::array<uint8_t, 32> b{};
    std::copy_n(Name.begin(), std::min<size_t>(Name.size(), kNameLength), b.begin());
    b[11] = static_cast<uint8_t>(FieldType);
    le::PutU32(&b[12], Offset);
    b[16] = Length;
    b[17] = Decimals;
    return b;
}

// ------------------------------------------------------------ TLDBFWriter

void TLDBFWriter::AddFieldDef(std::unique_ptr<TDBFFieldDescriptor> descriptor) {
    FFields.push_back(std::move(descriptor));
}

uint32_t TLDBFWriter::HeaderLength(int fields) { return 32 * (static_cast<uint32_t>(fields) + 1) + 1; }

void TLDBFWriter::CheckFieldCount(int fields) {
    if (HeaderLength(fields) > 65535)
        throw Exception(Format(LEM_DBFTooManyFields, fields, static_cast<int>(HeaderLength(fields))));
}

void TLDBFWriter::CreateDBF() {
    CheckFieldCount(FieldCount());
    const uint32_t headerLength = HeaderLength(FieldCount());
    uint32_t recordLength = 1;
    for (const auto& f : FFields) recordLength += f->Length;
    // Both lengths are 16-bit numbers in the header; larger tables would
    // be misread, so they are refused before anything is written.
    if (recordLength > 65535) throw Exception(Format(LEM_DBFRecordTooLong, static_cast<int>(recordLength)));

    int year, month, day;
    DecodeDate(Date(), year, month, day);
    FHeader.fill(0);
    FHeader[0] = 0x03;
    FHeader[1] = static_cast<uint8_t>((year - 1900) & 0xFF);
    FHeader[2] = static_cast<uint8_t>(month);
    FHeader[3] = static_cast<uint8_t>(day);
    FRecordCount = 0;
    // Both checked above to fit their 16 bits.
    le::PutU16(&FHeader[8], static_cast<uint16_t>(headerLength));
    le::PutU16(&FHeader[10], static_cast<uint16_t>(recordLength));
    FHeader[29] = FLanguageDriver;

    FHeaderStart = Stream().Position();
    std::string head(reinterpret_cast<const char*>(FHeader.data()), FHeader.size());
    for (const auto& f : FFields) {
        auto bytes = f->Bytes();
        head.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    head += '\x0D';
    Write(head);
    FRecord.assign(recordLength, ' ');
}

void TLDBFWriter::WriteData(int index, std::string_view value) {
    const TDBFFieldDescriptor& f = Field(index);
    // Record positions: the deletion flag, then the fields in order.
    char* field = FRecord.data() + 1 + f.Offset;
    std::fill_n(field, f.Length, ' ');
    if (value.empty()) return;
    switch (f.FieldType) {
        case 'C':
            // Cutting a text would lose its end without a word: refuse.
            if (value.size() > f.Length)
                throw EConvertError(Format(LEM_DBFTextTooLong, static_cast<int>(value.size()),
                                           static_cast<int>(f.Length), MessageValue(f.Name).c_str()));
            std::copy(value.begin(), value.end(), field);
            break;
        case 'D': PutDate(f, field, StrToDateTime(value)); break;
        case 'L': {
            std::string upper = AnsiUpperCase(value);
            if (upper.find("TRUE") != std::string::npos)
                *field = 'T';
            else if (upper.find("FALSE") != std::string::npos)
                *field = 'F';
            break;
        }
        case 'N': {
            std::string number = Trim(value);
            if (!IsDecimalText(number)) throw EConvertError(Format(LEM_DBFNotANumber, MessageValue(value).c_str()));
            // Cutting a number would write another number: refuse instead.
            if (number.size() > f.Length)
                throw EConvertError(Format(LEM_DBFValueTooLong, MessageValue(number).c_str(), f.Length,
                                           MessageValue(f.Name).c_str()));
            std::copy(number.begin(), number.end(), field + (f.Length - number.size()));
            break;
        }
    }
}

void TLDBFWriter::WriteDate(int index, TDateTime value) {
    const TDBFFieldDescriptor& f = Field(index);
    PutDate(f, FRecord.data() + 1 + f.Offset, value);
}

void TLDBFWriter::PutDate(const TDBFFieldDescriptor& f, char* field, TDateTime value) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    if (year < 1 || year > 9999) {
        std::string text = std::to_string(year);
        throw EConvertError(Format(LEM_DBFValueTooLong, text.c_str(), f.Length, MessageValue(f.Name).c_str()));
    }
    // yyyymmdd
    for (int i = 3; i >= 0; --i, year /= 10) field[i] = static_cast<char>('0' + year % 10);
    field[4] = static_cast<char>('0' + month / 10);
    field[5] = static_cast<char>('0' + month % 10);
    field[6] = static_cast<char>('0' + day / 10);
    field[7] = static_cast<char>('0' + day % 10);
}

void TLDBFWriter::PostRecord() {
    Write(FRecord);
    ++FRecordCount;
    le::PutU32(&FHeader[4], FRecordCount);
    TStream& s = Stream();
    int64_t end = s.Position();
    s.Seek(FHeaderStart + 4, TSeekOrigin::soBeginning);
    s.WriteBuffer(&FHeader[4], 4);
    s.Seek(end, TSeekOrigin::soBeginning);
    std::fill(FRecord.begin(), FRecord.end(), ' ');
}

void TLDBFWriter::WriteEndMarker() { Write("\x1A"); }

// ------------------------------------------------------ language driver

uint8_t DBFLanguageDriver(int codePage) {
    // The marks dBASE, FoxPro and the readers that follow them give the
    // Windows and DOS code pages.
    static const struct {
        int CodePage;
        uint8_t Mark;
    } marks[] = {
        {437, 0x01},  {850, 0x02},  {1252, 0x03}, {10000, 0x04}, {865, 0x66},  {852, 0x64},  {866, 0x65},
        {861, 0x67},  {737, 0x6A},  {857, 0x6B},  {863, 0x1C},   {860, 0x24},  {874, 0x7C},  {1255, 0x7D},
        {1256, 0x7E}, {1250, 0xC8}, {1251, 0xC9}, {1254, 0xCA},  {1253, 0xCB}, {1257, 0xCC}, {10007, 0x96},
        {10029, 0x97}, {10006, 0x98},
    };
    for (const auto& m : marks)
        if (m.CodePage == codePage) return m.Mark;
    return 0;
}

namespace {

// Bytes of a character field that holds `chars` characters (four a
// character in UTF-8), at most the widest field.
size_t CharFieldBytes(int32_t chars) {
    return std::min<size_t>(BytesForChars(static_cast<size_t>(chars)), kMaxCharLength);
}

}  // namespace

// ---------------------------------------------------------------- names

std::vector<std::string> DBFFieldNames(const std::vector<std::string>& captions) {
    std::vector<std::string> names;
    names.reserve(captions.size());
    TUniqueNames given;
    // The number replaces the end of a name that would outgrow the field.
    auto numbered = [](const std::string& base, int n) {
        std::string suffix = "_" + std::to_string(n);
        const size_t room = kNameLength - std::min<size_t>(suffix.size(), kNameLength);
        return base.substr(0, WholeCharBytes(base, room)) + suffix;
    };
    for (size_t i = 0; i < captions.size(); ++i) {
        std::string base = AnsiUpperCase(captions[i]);
        base.resize(WholeCharBytes(base, kNameLength));
        if (base.empty()) base = "FIELD" + std::to_string(i + 1);
        names.push_back(given.Take(base, numbered));
    }
    return names;
}

// -------------------------------------------------------------- TLumarDBF

const TClassInfo& TLumarDBF::StaticClassInfo() {
    static const TClassInfo info("TLumarDBF", &TLumarText::StaticClassInfo(),
                                 [](TClassInfo& c) { PublishDeclared(c, "ColumnsLength"); });
    return info;
}

std::unique_ptr<TDBFFieldDescriptor> TLumarDBF::DescriptorFor(const TLumarColumn& column) {
    auto d = std::make_unique<TDBFFieldDescriptor>();
    switch (column.ColType) {
        case ectInteger: d->FieldType = 'N', d->Length = IntegerFieldWidth(ColumnField(column)); break;
        case ectFloat:
        case ectCurrency: d->FieldType = 'N', d->Length = 15, d->Decimals = 4; break;
        case ectDate:
        case ectTime:
        case ectDateTime: d->FieldType = 'D', d->Length = 8; break;
        case ectString:
            // The length is one byte; an unknown (0) length gets the widest
            // field rather than one that holds nothing. A length counts
            // characters, which take up to four bytes each in UTF-8.
            d->FieldType = 'C';
            d->Length = static_cast<uint8_t>(column.Length < 1 ? kMaxCharLength : CharFieldBytes(column.Length));
            break;
        case ectBoolean: d->FieldType = 'L', d->Length = 1; break;
        case ectUnknown: {
            // Ten characters unless ColumnsLength says otherwise.
            int line = ColumnsLength().IndexOfName(column.Name);
            int32_t n = 10;
            if (line >= 0 && !TryStrToInt(ColumnsLength().ValueFromIndex(line), n)) n = kMaxCharLength;
            d->FieldType = 'C';
            d->Length = static_cast<uint8_t>(CharFieldBytes(std::max(n, 1)));
            break;
        }
    }
    return d;
}

void TLumarDBF::BeginExport() {
    TLumarText::BeginExport();
    RequireColumns();   // a table without fields is no dBASE table
    // A table with more fields than the header holds is refused before its
    // field names are made.
    TLDBFWriter::CheckFieldCount(Columns().Count());
    std::vector<std::string> captions;
    for (int i = 0; i < Columns().Count(); ++i) captions.push_back(GetColCaption(i));
    std::vector<std::string> names = DBFFieldNames(captions);
    TLDBFWriter& w = Writer();
    // Readers take the table's code page from this mark.
    w.SetLanguageDriver(DBFLanguageDriver(ActiveCodePage()));
    uint32_t offset = 0;
    for (int i = 0; i < Columns().Count(); ++i) {
        auto d = DescriptorFor(Columns()[i]);
        d->Name = names[static_cast<size_t>(i)];
        d->Offset = offset;
        offset += d->Length;
        w.AddFieldDef(std::move(d));
    }
    w.CreateDBF();
}

void TLumarDBF::BeforeExport() {
    TLumarText::BeforeExport();
    // Numbers in the table use "."; the host's separator comes back when
    // the data is written, also when the run fails (EndExport runs then).
    FPointSeparator.emplace(TDecimalSeparatorOnly{'.'});
}

void TLumarDBF::AfterExport() {
    FPointSeparator.reset();
    TLumarText::AfterExport();
}

void TLumarDBF::EndExport() {
    FPointSeparator.reset();
    Writer().WriteEndMarker();
    TLumarText::EndExport();
}

bool TLumarDBF::CanHoldText(int index) const {
    const TLumarColType type = Columns()[index].ColType;
    return type == ectString || type == ectUnknown;
}

bool TLumarDBF::TypedFixedFour(int index, std::string& text) const {
    // The cell's text would be the field's 15-digit form, read back: the
    // double gives the same field without the trip where it safely can.
    if (!AppendsCells() || OnGetExportText) return false;
    const TField* field = CellField(index);
    std::string_view decimal;
    double value;
    if (!field || field->IsNull() || field->IsMisfit() || field->TypedDecimal(decimal) ||
        !field->TypedNumber(value) || !FixedFourFollowsValue(value))
        return false;
    FixedFour(value, text);
    return true;
}

bool TLumarDBF::TypedDate(int index, TDateTime& value) const {
    // The host's handler sees and may change every text; with one set,
    // every value goes the documented way through its text.
    if (OnGetExportText) return false;
    const TField* field = CellField(index);
    return field && field->TypedDateTime(value);
}

void TLumarDBF::TextTooLong(int index, const std::string& text) const {
    const std::string name = MessageValue(Columns()[index].Name);
    const int length = static_cast<int>(text.size());
    const int row = RecordCounter() + 1;
    const int field = Writer().Field(index).Length;
    if (length > kMaxCharLength)
        throw EConvertError(Format(LEM_DBFTextTooLongForDBF, name.c_str(), row, length, field,
                                   kMaxCharLength));
    throw EConvertError(Format(LEM_DBFTextTooLongForField, name.c_str(), row, length, field, name.c_str(), length));
}

void TLumarDBF::WriteDataRow() {
    TLDBFWriter& w = Writer();
    for (int i = 0; i < Columns().Count(); ++i) {
        TLumarColType type = Columns()[i].ColType;
        // A date held as a date-time needs no trip through the locale's
        // text form and back (a short date format without a year would
        // even lose it on the way).
        TDateTime date;
        if ((type == ectDate || type == ectTime || type == ectDateTime) && TypedDate(i, date)) {
            w.WriteDate(i, date);
            continue;
        }
        std::string& text = FCell;
        text.clear();
        if ((type == ectFloat || type == ectCurrency) && TypedFixedFour(i, text)) {
            w.WriteData(i, text);
            continue;
        }
        AppendCell(i, false, text);
        const TDBFFieldDescriptor& f = w.Field(i);
        // dBASE has no null: numbers, dates and booleans without a value
        // are blank; character fields carry the null text, or are blank
        // where it does not fit (it marks no value; nothing is lost).
        if (ColIsNull(i) && text == Formats().NullString() && (f.FieldType != 'C' || text.size() > f.Length))
            text.clear();
        if (f.FieldType == 'C' && text.size() > f.Length) TextTooLong(i, text);
        if (type == ectFloat || type == ectCurrency) {
            if (text.empty() && !ColIsNull(i)) text = "0";
            if (!text.empty()) FixedFour(StrToFloat(text), text);
        }
        w.WriteData(i, text);
    }
    w.PostRecord();
}

}  // namespace lumar
