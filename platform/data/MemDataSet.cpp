/*
 * Serves records from a vector of rows through the cursor hooks of TDataSet. Opening turns the
 * definitions into fields in order, so a value's position in its row is also its field's index.
 * First, next and go-to all pass through Load, which moves the cursor and copies one row into the
 * fields. SetValue changes the stored row alone; the fields take the new value when that row is
 * next loaded.
 */
#include "platform/data/MemDataSet.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TMemDataSet::StaticClassInfo() {
    static const TClassInfo info("TMemDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

// The reference points into FDefs, so another call may reallocate the vector and leave it
// dangling; finish setting label, width and visibility first.
TMemFieldDef& TMemDataSet::AddFieldDef(std::string name, TFieldType type, int size) {
    TMemFieldDef def;
    def.Name = std::move(name);
    def.DataType = type;
    def.Size = size;
    FDefs.push_back(std::move(def));
    return FDefs.back();
}

void TMemDataSet::AppendRecord(std::vector<TMemValue> values) {
    if (values.size() > FDefs.size())
        throw EDatabaseError(Format("Record has %zu values but the dataset has %zu fields", values.size(), FDefs.size()));
    // Default values have the kind Null: two values under three definitions gain a null third,
    // which Load needs as it indexes the row by field.
    values.resize(FDefs.size());
    FRows.push_back(std::move(values));
}

void TMemDataSet::SetValue(int64_t recNo, int fieldIndex, TMemValue value) {
    if (recNo < 0 || recNo >= RecordCount() || fieldIndex < 0 || fieldIndex >= static_cast<int>(FDefs.size()))
        throw EListError(Format("List index out of bounds (%lld)", static_cast<long long>(recNo)));
    FRows[static_cast<size_t>(recNo)][static_cast<size_t>(fieldIndex)] = std::move(value);
}

void TMemDataSet::InternalOpen() {
    for (const auto& def : FDefs) {
        TField& f = AddField(def.Name, def.DataType, def.Size);
        f.SetDisplayLabel(def.DisplayLabel);
        if (def.DisplayWidth > 0) f.SetDisplayWidth(def.DisplayWidth);
        f.SetVisible(def.Visible);
    }
}

bool TMemDataSet::Load(int64_t recNo) {
    // Leaves FCursor alone on failure: with 3 rows, Load(3) returns false and the cursor stays at
    // 2.
    if (recNo < 0 || recNo >= RecordCount()) return false;
    FCursor = recNo;
    const auto& row = FRows[static_cast<size_t>(recNo)];
    for (int i = 0; i < FieldCount(); ++i) {
        TField& f = *Fields(i);
        const TMemValue& v = row[static_cast<size_t>(i)];
        switch (v.Kind) {
            case TMemValue::Null: f.SetNull(); break;
            case TMemValue::Text: f.SetText(v.Str); break;
            case TMemValue::Integer: f.SetInteger(v.Int); break;
            case TMemValue::Float: f.SetFloat(v.Num); break;
            case TMemValue::DateTime: f.SetDateTime(v.Num); break;
            case TMemValue::Boolean: f.SetBoolean(v.Int != 0); break;
        }
    }
    return true;
}

bool TMemDataSet::InternalFirst() { return Load(0); }
bool TMemDataSet::InternalNext() { return Load(FCursor + 1); }
bool TMemDataSet::InternalGotoRecord(int64_t recNo) { return Load(recNo); }

}  // namespace lumar
