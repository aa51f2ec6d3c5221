#pragma once
// A small table of every column type, nulls included, for the harnesses
// whose input shapes an export rather than its data.

#include <memory>

#include "platform/data/MemDataSet.h"

namespace lumar::fuzz {

inline std::unique_ptr<TMemDataSet> SmallTable() {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Id", ftInteger);
    ds->AddFieldDef("Name", ftString, 20);
    ds->AddFieldDef("Price", ftFloat);
    ds->AddFieldDef("Amount", ftCurrency);
    ds->AddFieldDef("Day", ftDate);
    ds->AddFieldDef("At", ftDateTime);
    ds->AddFieldDef("Paid", ftBoolean);
    ds->AddFieldDef("Note", ftString, 40);
    ds->AppendRecord({1, "O'Hara \"x\"", 3.5, 1234.5, TMemValue::Date(45000), TMemValue::Date(45000.75), true,
                      "a;b,c\r\nd"});
    ds->AppendRecord({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    ds->AppendRecord({-2147483647, "=1+2", -1e300, -0.005, TMemValue::Date(1), TMemValue::Date(2958465.99), false,
                      "<&>{}\\"});
    ds->Open();
    return ds;
}

}  // namespace lumar::fuzz
