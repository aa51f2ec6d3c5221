#include "xls/XLSColors.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "xls/XLSFormatTypes.h"

namespace lumar {

std::string XLSClr2Str(TxlsColor color) {
    // A colour read back as a number from outside may not be one of the 40.
    if (color < 0 || color >= XLS_COLOR_COUNT)
        throw EConvertError(Format("%d is not a valid workbook colour", static_cast<int>(color)));
    return ColorToString(XLS_STANDART_PALETTE[color]);
}

TxlsColor NearestXLSColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    auto channel = [](TColor c, int shift) { return (static_cast<uint32_t>(c) >> shift) & 0xFF; };
    int best = clrBlack;
    long bestDistance = -1;
    for (int i = 0; i < XLS_COLOR_COUNT; ++i) {
        long distance = 0;
        for (int shift : {0, 8, 16}) {
            long d = static_cast<long>(channel(rgb, shift)) - static_cast<long>(channel(XLS_STANDART_PALETTE[i], shift));
            distance += d * d;
        }
        // The first of equally near colours wins, so an exact value always
        // finds its own colour.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<TxlsColor>(best);
}

TxlsColor Str2XLSClr(std::string_view text) {
    const std::string name = Trim(text);
    const auto& names = XlsColorNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) return static_cast<TxlsColor>(i);
    return NearestXLSColor(StringToColor(text));
}

}  // namespace lumar
