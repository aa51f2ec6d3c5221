#include "platform/data/PgTypes.h"

namespace lumar {

namespace {
// What a number field shows by default (TField's width for ftBCD).
constexpr int kDefaultNumberWidth = 10;
}  // namespace

TPgColumnType PgColumnType(uint32_t oid, int modifier) {
    auto typed = [](TFieldType t) { return TPgColumnType{t, 0, ValueReaderFor(t)}; };
    switch (oid) {
        case pgoid::kInt2: return typed(ftSmallint);
        case pgoid::kInt4: return typed(ftInteger);
        case pgoid::kInt8: {
            TPgColumnType t = typed(ftLargeint);
            t.DisplayWidth = kIntegerDisplayWidth;
            return t;
        }
        case pgoid::kFloat4:
        case pgoid::kFloat8: return typed(ftFloat);
        case pgoid::kNumeric: {
            // The modifier of numeric(p,s) is (p << 16 | s) + 4: room for p
            // digits, a sign and a point, where that is more than usual.
            TPgColumnType t = typed(ftBCD);
            const int precision = modifier >= 4 ? ((modifier - 4) >> 16) & 0xffff : 0;
            if (precision + 2 > kDefaultNumberWidth) t.DisplayWidth = precision + 2;
            return t;
        }
        case pgoid::kMoney: return typed(ftCurrency);
        case pgoid::kBool: return typed(ftBoolean);
        case pgoid::kDate: return typed(ftDate);
        case pgoid::kTime: return typed(ftTime);
        case pgoid::kTimestamp:
        case pgoid::kTimestamptz: return typed(ftDateTime);
        case pgoid::kBytea: return typed(ftBlob);
        case pgoid::kVarchar:
        case pgoid::kBpchar:
            // The modifier of a sized string type is its length plus 4.
            return {ftString, modifier > 4 ? modifier - 4 : 0, TValueReader::Text};
        default: return {ftString, 0, TValueReader::Text};
    }
}

}  // namespace lumar
