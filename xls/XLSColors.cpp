#include "xls/XLSColors.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

std::string XLSClr2Str(TxlsColor color) {
    // A colour read back as a number from outside may not be one of the 40.
    if (color < 0 || color >= XLS_COLOR_COUNT)
        throw EConvertError(Format("%d is not a valid workbook colour", static_cast<int>(color)));
    return ColorToString(XLS_STANDART_PALETTE[color]);
}

TxlsColor Str2XLSClr(std::string_view text) {
    TColor value = StringToColor(text);
    for (int i = 0; i < XLS_COLOR_COUNT; ++i)
        if (XLS_STANDART_PALETTE[i] == value) return static_cast<TxlsColor>(i);
    return clrBlack;
}

}  // namespace lumar
