#pragma once
// Vocabulary of the export engine: source kinds, column types, alignment,
// page orientation, special-character sets and event signatures.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rtl/Graphics.h"

namespace lumar {

class TLumar;

enum TLumarSource { esDataSet, esListView, esDBGrid, esStringGrid };
enum TLumarColType { ectInteger, ectFloat, ectCurrency, ectDate, ectTime, ectDateTime, ectString, ectBoolean, ectUnknown };
enum TLumarColAlign { ecaLeft, ecaCenter, ecaRight };
enum TLumarPageOrientation { poPortrait, poLandscape };

// Characters a format's NormalString rewrites (all 256 byte values).
using TSpecialCharacters = std::bitset<256>;

inline bool IsNumericColType(TLumarColType t) { return t == ectInteger || t == ectFloat || t == ectCurrency; }
inline bool IsStringColType(TLumarColType t) { return t == ectString; }

// Event signatures. `Sender` is the export component raising the event.
using TNotifyEvent = std::function<void(TLumar& Sender)>;
using TExportedRecordEvent = std::function<void(TLumar& Sender, int32_t RecNo)>;
using TGetExportTextEvent = std::function<void(TLumar& Sender, int32_t ColNo, std::string& Text)>;
using TGetCellParamsEvent = std::function<void(TLumar& Sender, int32_t RecNo, int32_t ColNo, const std::string& Value,
                                               TLumarColAlign& Align, TFont& AFont, TColor& Background)>;
using TLumarStopEvent = std::function<void(TLumar& Sender, bool& CanContinue)>;

}  // namespace lumar
