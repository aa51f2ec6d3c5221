/*
 * Turns a title into an acceptable worksheet name by cutting it, then replacing bytes in place.
 */
#include "xls/XLSSheetNames.h"

#include "platform/rtl/TextMeasure.h"

namespace lumar {

std::string WorksheetName(std::string_view title) {
    std::string name(title.substr(0, Utf16PrefixBytes(title, XLS_MAX_SHEET_NAME)));
    if (name.empty()) return "Sheet1";
    for (char& c : name) {
        switch (c) {
            case '/': case '\\': case ':': case '?': case '*': case '[': case ']': c = '_'; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) c = '_';
                break;
        }
    }
    // Checked after the cut, which can leave an apostrophe at the end that stood inside the title.
    if (name.front() == '\'') name.front() = '_';
    if (name.back() == '\'') name.back() = '_';
    return name;
}

}  // namespace lumar
