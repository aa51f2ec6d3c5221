/*
 * Builds the small XML parts around the worksheet and checks the sheet's name. The parts refer to
 * each other by name and id: the package relationships lead to the workbook, whose sheet element
 * points through rId1 to the worksheet, and the content types name both along with the styles.
 * XLSXSheetName runs before the rows, and its UTF-8 result goes into XLSXWorkbookPart at the end.
 */
#include "xlsx/XLSXPackage.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarSpreadsheet.h"
#include "xls/XLSSheetNames.h"
#include "xlsx/XLSXText.h"

namespace lumar {

namespace {

constexpr const char* kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

}  // namespace

// Unlike WorksheetName, which repairs a title, this refuses one that cannot be kept, with an error
// giving the reason; just an empty title is replaced.
std::string XLSXSheetName(std::string_view title) {
    // 65001 is the UTF-8 code page, where the title needs no conversion.
    const std::string name = ActiveCodePage() == 65001 ? std::string(title) : AnsiToUtf8(title);
    if (name.empty()) return "Sheet1";
    auto refuse = [&](const char* why) {
        return EXLSError(Format("The sheet title \"%s\" cannot name a worksheet: %s", std::string(title).c_str(), why));
    };
    size_t units = 0;
    // DecodeUtf8 moves i past the character, so the loop has no step of its own.
    for (size_t i = 0; i < name.size();) {
        const char32_t c = DecodeUtf8(name, i);
        // The limit counts UTF-16 units, so 16 characters beyond U+FFFF make 32 and are refused.
        units += c >= 0x10000 ? 2 : 1;
        switch (c) {
            case '/': case '\\': case ':': case '?': case '*': case '[': case ']':
                throw refuse("it holds one of / \\ : ? * [ ]");
            default:
                if (c < 0x20 || c == 0x7F) throw refuse("it holds a control character");
        }
    }
    if (units > XLS_MAX_SHEET_NAME) throw refuse("it is longer than 31 characters");
    if (name.front() == '\'' || name.back() == '\'') throw refuse("it starts or ends with an apostrophe");
    if (SameText(name, "History")) throw refuse("the name is reserved");
    return name;
}

std::string XLSXContentTypesPart() {
    return std::string(kXmlDecl) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
           "<Override PartName=\"/" + XLSX_SHEET_PART + "\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
           "<Override PartName=\"/" + XLSX_STYLES_PART + "\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
           "</Types>";
}

std::string XLSXPackageRelsPart() {
    return std::string(kXmlDecl) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + kRelTypes + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
           "</Relationships>";
}

// Targets are relative to xl/ and must name the same parts as XLSX_SHEET_PART and
// XLSX_STYLES_PART; a changed id for the sheet must change in XLSXWorkbookPart too.
std::string XLSXWorkbookRelsPart() {
    return std::string(kXmlDecl) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" + kRelTypes + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" + kRelTypes + "/styles\" Target=\"styles.xml\"/>"
           "</Relationships>";
}

std::string XLSXWorkbookPart(std::string_view sheetNameUtf8, std::string_view filterRange) {
    std::string s = std::string(kXmlDecl) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelTypes + "\">" +
                    "<bookViews><workbookView/></bookViews><sheets><sheet name=\"";
    AppendXmlUtf8(s, sheetNameUtf8);
    s += "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
    if (!filterRange.empty()) {
        // The filter's range under the name spreadsheet programs look for.
        std::string quoted = "'";
        // An apostrophe inside a quoted sheet name is doubled: Year's becomes 'Year''s'!.
        for (char c : sheetNameUtf8) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        quoted += "'!";
        // localSheetId counts sheets from 0, unlike the sheetId above.
        s += "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">";
        AppendXmlUtf8(s, quoted);
        // Appended unescaped, as a range such as $C$5:$J$100 holds nothing that XML reserves.
        s += filterRange;
        s += "</definedName></definedNames>";
    }
    // The aggregate formulas carry the values we computed; a reader that
    // calculates computes them afresh on opening.
    s += "<calcPr fullCalcOnLoad=\"1\"/></workbook>";
    return s;
}

}  // namespace lumar
