#pragma once
// A dataset held in memory, filled by the host or a test: define the fields,
// append records, open.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "platform/data/DataSet.h"

namespace lumar {

// One stored value: null, text, integer, float, date-time or boolean.
struct TMemValue {
    enum TKind : uint8_t { Null, Text, Integer, Float, DateTime, Boolean };
    TKind Kind = Null;
    int64_t Int = 0;
    double Num = 0;
    std::string Str;

    TMemValue() = default;
    TMemValue(std::nullptr_t) {}
    TMemValue(const char* s) : Kind(Text), Str(s) {}
    TMemValue(std::string s) : Kind(Text), Str(std::move(s)) {}
    TMemValue(int v) : Kind(Integer), Int(v) {}
    TMemValue(int64_t v) : Kind(Integer), Int(v) {}
    TMemValue(double v) : Kind(Float), Num(v) {}
    TMemValue(bool v) : Kind(Boolean), Int(v ? 1 : 0) {}
    static TMemValue Date(double dateTime) {
        TMemValue v;
        v.Kind = DateTime;
        v.Num = dateTime;
        return v;
    }
};

struct TMemFieldDef {
    std::string Name;
    TFieldType DataType = ftString;
    int Size = 0;
    std::string DisplayLabel;
    int DisplayWidth = 0;   // 0: the type's default
    bool Visible = true;
};

class TMemDataSet : public TDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TMemDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}

    // Field definitions take effect at the next Open.
    TMemFieldDef& AddFieldDef(std::string name, TFieldType type, int size = 0);
    std::vector<TMemFieldDef>& FieldDefs() { return FDefs; }

    // Appends a record; missing trailing values are null, extra ones an error.
    void AppendRecord(std::vector<TMemValue> values);
    void ClearRecords() { FRows.clear(); }
    int64_t RecordCount() const { return static_cast<int64_t>(FRows.size()); }
    // Replaces one stored value (record and field by position).
    void SetValue(int64_t recNo, int fieldIndex, TMemValue value);

protected:
    void InternalOpen() override;
    void InternalClose() override {}
    bool InternalFirst() override;
    bool InternalNext() override;
    bool InternalGotoRecord(int64_t recNo) override;

private:
    bool Load(int64_t recNo);
    std::vector<TMemFieldDef> FDefs;
    std::vector<std::vector<TMemValue>> FRows;
    int64_t FCursor = 0;
};

}  // namespace lumar
