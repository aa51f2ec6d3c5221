#pragma once
// Widths of the worksheet's columns, in characters. A width given for a
// column is kept; a column without one is sized to its caption, its
// declared width and the widest cell written into it, so that names are not
// cut off and dates and numbers do not show as "###". Cells are measured as
// they are written (a length, or the least and greatest number), which
// costs a comparison per cell; numbers and dates are rendered only once per
// column, at the end.

#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarTypes.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// Widest column a worksheet holds, in characters.
inline constexpr int XLS_MAX_COLUMN_WIDTH = 255;

class TxlsColumnWidths {
public:
    struct TColumn {
        std::string Picture;              // what the text exports render the values with
        TLumarColType Type = ectString;
        int Given = 0;                    // a width given for the column, 0 for none
        int Least = 0;                    // caption and declared width
    };

    // Starts a run over `columns`.
    void Reset(std::vector<TColumn> columns);

    void MeasureText(int col, std::string_view text);
    void MeasureNumber(int col, double value);
    void MeasureDateTime(int col);
    void MeasureChars(int col, int chars);

    // The width of column `col` for the COLINFO record: the given one, or
    // the widest of caption, declared width and cells plus one character of
    // room; at most 255.
    int Width(int col, const TFormatSettings& fs) const;
    int Count() const { return static_cast<int>(FColumns.size()); }

private:
    struct TMeasured {
        int Chars = 0;
        bool AnyNumber = false, AnyDate = false;
        double Least = 0, Greatest = 0;
    };
    std::vector<TColumn> FColumns;
    std::vector<TMeasured> FMeasured;
};

}  // namespace lumar
