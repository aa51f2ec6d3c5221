#include "xls/XLSColumnWidths.h"

#include <algorithm>

#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FloatFormat.h"

namespace lumar {

namespace {

// Characters of the longest line of `text`.
int LongestLine(std::string_view text) {
    size_t longest = 0, start = 0;
    for (;;) {
        size_t end = text.find_first_of("\r\n", start);
        longest = std::max(longest, (end == std::string_view::npos ? text.size() : end) - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return static_cast<int>(std::min<size_t>(longest, XLS_MAX_COLUMN_WIDTH));
}

// The widest text `picture` gives a date-time: month and day names vary,
// so a week of days in every month is tried, late in the day.
int DateTimeWidth(const std::string& picture, const TFormatSettings& fs) {
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day) {
            const TDateTime value = EncodeDate(2000, month, day) + EncodeTime(23, 58, 58, 888);
            widest = std::max(widest, static_cast<int>(FormatDateTime(picture, value, fs).size()));
        }
    return widest;
}

}  // namespace

void TxlsColumnWidths::Reset(std::vector<TColumn> columns) {
    FColumns = std::move(columns);
    FMeasured.assign(FColumns.size(), TMeasured{});
}

void TxlsColumnWidths::MeasureText(int col, std::string_view text) { MeasureChars(col, LongestLine(text)); }

void TxlsColumnWidths::MeasureChars(int col, int chars) {
    int& widest = FMeasured[static_cast<size_t>(col)].Chars;
    if (chars > widest) widest = chars;
}

void TxlsColumnWidths::MeasureNumber(int col, double value) {
    TMeasured& m = FMeasured[static_cast<size_t>(col)];
    if (!m.AnyNumber) {
        m.AnyNumber = true;
        m.Least = m.Greatest = value;
    } else if (value < m.Least) {
        m.Least = value;
    } else if (value > m.Greatest) {
        m.Greatest = value;
    }
}

void TxlsColumnWidths::MeasureDateTime(int col) { FMeasured[static_cast<size_t>(col)].AnyDate = true; }

int TxlsColumnWidths::Width(int col, const TFormatSettings& fs) const {
    const TColumn& c = FColumns[static_cast<size_t>(col)];
    if (c.Given > 0) return std::min(c.Given, XLS_MAX_COLUMN_WIDTH);
    const TMeasured& m = FMeasured[static_cast<size_t>(col)];
    int widest = std::max(c.Least, m.Chars);
    if (m.AnyNumber) {
        // The extremes are the widest numbers but for grouping and
        // decimals, which the picture writes alike for both.
        for (double v : {m.Least, m.Greatest})
            widest = std::max(widest, static_cast<int>(FormatFloat(c.Picture, v, fs).size()));
    }
    if (m.AnyDate) widest = std::max(widest, DateTimeWidth(c.Picture, fs));
    return std::min(widest + 1, XLS_MAX_COLUMN_WIDTH);
}

}  // namespace lumar
