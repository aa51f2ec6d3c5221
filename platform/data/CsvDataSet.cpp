#include "platform/data/CsvDataSet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/data/CsvTypes.h"
#include "platform/data/TypedValues.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {
constexpr int kFieldSize = 255;
}

const TClassInfo& TCsvDataSet::StaticClassInfo() {
    static const TClassInfo info("TCsvDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TCsvDataSet> b(c);
        b.String("FileName", &TCsvDataSet::FileName, &TCsvDataSet::SetFileName);
    });
    return info;
}

TCsvDataSet::TCsvDataSet(TComponent* owner) : TStreamingDataSet(owner) {}

void TCsvDataSet::Fail(const std::string& what) const {
    throw EDatabaseError(Format("%s, line %lld: %s", FFileName.c_str(), static_cast<long long>(FRecordLine),
                                what.c_str()));
}

void TCsvDataSet::InternalOpen() {
    FFile.reset(std::fopen(FFileName.c_str(), "rb"));
    if (!FFile)
        throw EDatabaseError(Format("Cannot open CSV file \"%s\": %s", FFileName.c_str(), SysErrorMessage(errno).c_str()));
    struct stat st {};
    if (::fstat(fileno(FFile.get()), &st) == 0 && S_ISDIR(st.st_mode)) {
        InternalClose();
        throw EDatabaseError(Format("Cannot open CSV file \"%s\": it is a directory", FFileName.c_str()));
    }
    try {
        FLine = 1;
        // A byte-order mark is not part of the first name.
        std::FILE* f = FFile.get();
        int a = std::getc(f), b = std::getc(f), c = std::getc(f);
        if (!(a == 0xEF && b == 0xBB && c == 0xBF)) std::rewind(f);
        FUsed = FSeparator ? FSeparator : DetectSeparator();
        if (!ReadRecord()) {
            FRecordLine = 1;
            Fail("the file is empty; a CSV file starts with a row of column names");
        }
        std::vector<std::string> names;
        for (size_t i = 0; i < FValueCount; ++i) {
            // Kept as read (UTF-8): each name is converted when its field is added.
            names.push_back(FValues[i]);
        }
        FDataStart = ftello(f);
        if (FDataStart < 0) throw EDatabaseError(Format("Cannot read CSV file \"%s\": it cannot be read twice (a pipe?)", FFileName.c_str()));
        std::vector<TFieldType> types = FInferTypes ? ScanTypes(names.size()) : std::vector<TFieldType>(names.size(), ftString);
        FTyped.assign(names.size(), 0);
        for (size_t i = 0; i < names.size(); ++i) {
            auto add = [&](TFieldType type, int size) -> TField& {
                return names[i].empty() ? AddField("Column" + std::to_string(i + 1), type, size)
                                        : AddFieldFromUtf8(names[i], type, size);
            };
            if (types[i] == ftString) {
                add(ftString, kFieldSize).SetDisplayWidth(10);
            } else {
                FTyped[i] = 1;
                TField& field = add(types[i], 0);
                if (types[i] == ftLargeint) field.SetDisplayWidth(kIntegerDisplayWidth);
            }
        }
    } catch (...) {
        InternalClose();
        throw;
    }
}

char TCsvDataSet::DetectSeparator() {
    std::FILE* f = FFile.get();
    const int64_t start = ftello(f);
    size_t comma = 0, semicolon = 0, tab = 0;
    bool quoted = false, content = false;
    for (int ch = getc_unlocked(f); ch != EOF; ch = getc_unlocked(f)) {
        if (ch == '"') quoted = !quoted;   // a doubled quote toggles twice
        if (quoted) continue;
        if (ch == '\n' || ch == '\r') {
            if (content) break;   // the header row is over; empty lines before it are not
            continue;
        }
        content = true;
        comma += ch == ',';
        semicolon += ch == ';';
        tab += ch == '\t';
    }
    if (start < 0 || fseeko(f, start, SEEK_SET) != 0)
        throw EDatabaseError(Format("Cannot read CSV file \"%s\": it cannot be read twice (a pipe?)", FFileName.c_str()));
    if (semicolon > comma && semicolon >= tab) return ';';
    if (tab > comma && tab > semicolon) return '\t';
    return ',';
}

std::vector<TFieldType> TCsvDataSet::ScanTypes(size_t columns) {
    std::vector<TCsvColumnType> seen(columns);
    while (ReadRecord())
        for (size_t i = 0; i < std::min(columns, FValueCount); ++i) seen[i].Add(FValues[i]);
    Rewind();
    std::vector<TFieldType> types;
    for (const auto& c : seen) types.push_back(c.FieldType());
    return types;
}

void TCsvDataSet::InternalClose() {
    FFile.reset();
}

void TCsvDataSet::Rewind() {
    if (fseeko(FFile.get(), FDataStart, SEEK_SET) != 0)
        throw EDatabaseError(Format("Cannot read CSV file \"%s\": %s", FFileName.c_str(), SysErrorMessage(errno).c_str()));
    FLine = 2;
}

bool TCsvDataSet::ReadRecord() {
    std::FILE* f = FFile.get();
    const int sep = static_cast<unsigned char>(FUsed);
    int ch = getc_unlocked(f);
    // Empty lines hold no record.
    while (ch == '\n' || ch == '\r') {
        if (ch == '\r') {
            int next = getc_unlocked(f);
            if (next != '\n') ungetc(next, f);
        }
        ++FLine;
        ch = getc_unlocked(f);
    }
    if (ch == EOF) {
        if (std::ferror(f))
            throw EDatabaseError(Format("Cannot read CSV file \"%s\": %s", FFileName.c_str(), SysErrorMessage(errno).c_str()));
        return false;
    }
    FRecordLine = FLine;
    FValueCount = 0;
    for (;;) {
        if (FValueCount == FValues.size()) FValues.emplace_back();
        std::string& value = FValues[FValueCount++];
        value.clear();
        if (ch == '"') {
            // Quoted: runs to the quote that is not doubled.
            for (;;) {
                ch = getc_unlocked(f);
                if (ch == EOF) Fail("a quoted field is not closed before the end of the file");
                if (ch == '"') {
                    ch = getc_unlocked(f);
                    if (ch != '"') break;
                } else if (ch == '\n') {
                    ++FLine;
                }
                value.push_back(static_cast<char>(ch));
            }
            if (ch != sep && ch != '\n' && ch != '\r' && ch != EOF)
                Fail(sep == ',' ? "a quoted field is followed by text before the next comma"
                                : "a quoted field is followed by text before the next separator");
        } else {
            while (ch != sep && ch != '\n' && ch != '\r' && ch != EOF) {
                value.push_back(static_cast<char>(ch));
                ch = getc_unlocked(f);
            }
        }
        if (ch == sep) {
            ch = getc_unlocked(f);
            continue;
        }
        if (ch == '\r') {
            int next = getc_unlocked(f);
            if (next != '\n') ungetc(next, f);
        }
        if (ch != EOF) ++FLine;
        return true;
    }
}

bool TCsvDataSet::Advance() {
    if (!ReadRecord()) return false;
    if (FValueCount != static_cast<size_t>(FieldCount()))
        Fail(Format("the row has %zu fields, the header names %d", FValueCount, FieldCount()));
    return true;
}

void TCsvDataSet::LoadRow() {
    for (int i = 0; i < FieldCount(); ++i) {
        const std::string& value = FValues[static_cast<size_t>(i)];
        TField& field = *Fields(i);
        if (!FTyped[static_cast<size_t>(i)]) {
            field.SetTextFromUtf8(value);
        } else if (value.empty()) {
            field.SetNull();
        } else if (!SetValueFromText(field, ValueReaderFor(field.DataType()), value)) {
            // The first pass saw this value fit; the file changed since.
            ThrowValueDoesNotFit(FFileName, field.FieldName(), FRecordLine, value,
                                 ExpectedValue(ValueReaderFor(field.DataType())));
        }
    }
}

}  // namespace lumar
