/*
 * Builds the styles part as one string: number formats and fonts are written straight from their
 * tables, then each cell format becomes an xf record that refers to them by number. Fills and
 * borders have no table here, so their finished XML serves as the key under which TDistinct
 * numbers them. The xf records gather in a string of their own during that pass, because fills and
 * borders stand before them in the part yet are complete only when the last cell format has been
 * seen.
 */
#include "xlsx/XLSXStyles.h"

#include <unordered_map>
#include <vector>

#include "xls/XLSColors.h"
#include "xlsx/XLSXText.h"

namespace lumar {

namespace {

constexpr int kFirstUserNumberFormat = 164;

// Names of the border styles and fill patterns, by the ordinals the
// formatting model shares with the binary workbook.
constexpr const char* kBorderStyles[] = {
    "none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair", "mediumDashed", "dashDot",
    "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot",
};
constexpr const char* kPatterns[] = {
    "none", "solid", "mediumGray", "darkGray", "lightGray", "darkHorizontal", "darkVertical", "darkDown",
    "darkUp", "darkGrid", "darkTrellis", "lightHorizontal", "lightVertical", "lightDown", "lightUp",
    "lightGrid", "lightTrellis", "gray125", "gray0625",
};
constexpr const char* kHorizontal[] = {"general", "left", "center", "right", "fill"};
constexpr const char* kVertical[] = {"top", "center", "bottom", "justify"};
constexpr const char* kUnderline[] = {"none", "single", "double", "singleAccounting", "doubleAccounting"};

// An ordinal outside the table, negative ones included, gives the table's first name. For
// kVertical that is "top", not the bottom alignment that XLSXStylesPart leaves out as the default.
template <size_t N>
const char* Name(const char* const (&names)[N], int ordinal) {
    return ordinal >= 0 && static_cast<size_t>(ordinal) < N ? names[ordinal] : names[0];
}

// <color rgb="FFRRGGBB"/> of a palette colour; the palette holds 0x00BBGGRR.
std::string Color(const char* element, TxlsColor color) {
    const TColor c = XLS_STANDART_PALETTE[color];
    // Swaps the outer bytes and keeps the middle one: 0x00FF8040 has red 0x40, green 0x80 and blue
    // 0xFF, and is written as "FF4080FF", whose leading FF is the alpha.
    const unsigned rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    char buf[64];
    std::snprintf(buf, sizeof buf, "<%s rgb=\"FF%06X\"/>", element, rgb);
    return buf;
}

std::string FontXml(const TxlsFont& f) {
    std::string s = "<font>";
    if (f.Style().Contains(xfsBold)) s += "<b/>";
    if (f.Style().Contains(xfsItalic)) s += "<i/>";
    if (f.Style().Contains(xfsStrikeOut)) s += "<strike/>";
    if (f.Underline() != fulNone) s += std::string("<u val=\"") + Name(kUnderline, f.Underline()) + "\"/>";
    if (f.Script() == fscSuperscript) s += "<vertAlign val=\"superscript\"/>";
    if (f.Script() == fscSubscript) s += "<vertAlign val=\"subscript\"/>";
    s += "<sz val=\"";
    AppendInt(s, f.Size());
    s += "\"/>";
    s += Color("color", f.Color());
    s += "<name val=\"";
    AppendXmlText(s, f.Name());
    s += "\"/></font>";
    return s;
}

std::string FillXml(const TxlsFill& fill) {
    // The colours of a fill without a pattern are left out, so such fills give the same text and
    // share one number.
    if (fill.Pattern() == ptNone) return "<fill><patternFill patternType=\"none\"/></fill>";
    // The fill's Background colours a solid fill and a pattern's marks,
    // its Foreground the pattern's ground.
    return std::string("<fill><patternFill patternType=\"") + Name(kPatterns, fill.Pattern()) + "\">" +
           Color("fgColor", fill.Background()) + Color("bgColor", fill.Foreground()) + "</patternFill></fill>";
}

std::string BorderLine(const char* element, const TxlsBorder& b) {
    // A side without a line is still written, as an empty element and without its colour, so a
    // colour that would not show cannot make two borders distinct.
    if (!b.HasLine()) return std::string("<") + element + "/>";
    return std::string("<") + element + " style=\"" + Name(kBorderStyles, b.Style()) + "\">" + Color("color", b.Color()) +
           "</" + element + ">";
}

std::string BorderXml(const TxlsBorders& b) {
    std::string s = "<border";
    // The two flags choose which diagonals are drawn. Both share the single diagonal element
    // below, and when both have a line the down diagonal's style and colour win.
    if (b.DiagUp().HasLine()) s += " diagonalUp=\"1\"";
    if (b.DiagDown().HasLine()) s += " diagonalDown=\"1\"";
    s += '>';
    s += BorderLine("left", b.Left());
    s += BorderLine("right", b.Right());
    s += BorderLine("top", b.Top());
    s += BorderLine("bottom", b.Bottom());
    // One diagonal line style for both diagonals, as in the binary workbook.
    s += BorderLine("diagonal", b.DiagDown().HasLine() ? b.DiagDown() : b.DiagUp());
    s += "</border>";
    return s;
}

// Distinct texts numbered in order of first entry.
class TDistinct {
public:
    // The texts given here take the first numbers, from 0 upward, before any cell format asks for
    // one.
    explicit TDistinct(std::vector<std::string> first) {
        for (auto& s : first) Id(s);
    }
    int Id(const std::string& xml) {
        // The next free number is offered with the text, but emplace keeps the old entry if the
        // text is known. With two starting texts, the first new one gets 2, and asking for it
        // again returns 2 without growing FItems.
        auto [it, added] = FIds.emplace(xml, static_cast<int>(FItems.size()));
        if (added) FItems.push_back(xml);
        return it->second;
    }
    // The count is the number of texts entered so far, so this must come after the last call of
    // Id.
    void AppendTo(std::string& out, const char* element) const {
        out += std::string("<") + element + " count=\"" + std::to_string(FItems.size()) + "\">";
        for (const auto& s : FItems) out += s;
        out += std::string("</") + element + ">";
    }

private:
    std::unordered_map<std::string, int> FIds;
    std::vector<std::string> FItems;
};

void AppendAttr(std::string& s, const char* name, int value) {
    s += ' ';
    s += name;
    s += "=\"";
    AppendInt(s, value);
    s += '"';
}

}  // namespace

std::string XLSXStylesPart(const TxlsFont& standardFont, const TxlsTextFormatList& numberFormats,
                           const TxlsFontList& fonts, const TxlsXFormatList& cellFormats) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    if (numberFormats.Count() > 0) {
        s += "<numFmts count=\"" + std::to_string(numberFormats.Count()) + "\">";
        for (int i = 0; i < numberFormats.Count(); ++i) {
            const TxlsTextFormat& f = numberFormats[i];
            s += "<numFmt";
            // The first format after the built-in ones has index XLS_LAST_BUILTIN_FORMAT + 1 and
            // gets 164, the next 165. The cell formats below use the same sum, and the two must
            // stay alike or cells would refer to the wrong format.
            AppendAttr(s, "numFmtId", kFirstUserNumberFormat + f.FormatIndex - XLS_LAST_BUILTIN_FORMAT - 1);
            s += " formatCode=\"";
            AppendXmlText(s, f.Text);
            s += "\"/>";
        }
        s += "</numFmts>";
    }

    // The standard font is font 0 and is not in the list, hence the one added to the count.
    s += "<fonts count=\"" + std::to_string(fonts.Count() + 1) + "\">" + FontXml(standardFont);
    for (int i = 0; i < fonts.Count(); ++i) s += FontXml(fonts[i]);
    s += "</fonts>";

    // Fills 0 and 1 are the ones every workbook starts with.
    TDistinct fills({FillXml(TxlsFill()), "<fill><patternFill patternType=\"gray125\"/></fill>"});
    TDistinct borders({BorderXml(TxlsBorders())});
    // Record 0 is written by hand for cells in the default look, so the cell format at index i of
    // the list becomes record i + 1.
    std::string xfs = "<cellXfs count=\"" + std::to_string(cellFormats.Count() + 1) +
                      "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (int i = 0; i < cellFormats.Count(); ++i) {
        const TxlsXFormat& x = cellFormats[i];
        // A cell format without a number format of its own gets id 0, the built-in General.
        const int numFmt = x.TextFormat()
                               ? kFirstUserNumberFormat + x.TextFormat()->FormatIndex - XLS_LAST_BUILTIN_FORMAT - 1
                               : 0;
        // User fonts start right after the built-in ones: XLS_LAST_BUILTIN_FONT + 1 becomes font
        // 1, behind the standard font at 0.
        const int font = x.Font() ? x.Font()->FontIndex() - XLS_LAST_BUILTIN_FONT : 0;
        xfs += "<xf";
        AppendAttr(xfs, "numFmtId", numFmt);
        AppendAttr(xfs, "fontId", font);
        AppendAttr(xfs, "fillId", fills.Id(FillXml(x.Fill())));
        AppendAttr(xfs, "borderId", borders.Id(BorderXml(x.Borders())));
        xfs += " xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\" "
               "applyAlignment=\"1\"";
        // General and bottom are what a reader assumes when the attributes are missing, so only
        // other values are written, and a cell format with nothing to say gets no alignment
        // element.
        std::string alignment;
        if (x.Alignment().Horizontal() != halGeneral)
            alignment += std::string(" horizontal=\"") + Name(kHorizontal, x.Alignment().Horizontal()) + "\"";
        if (x.Alignment().Vertical() != valBottom)
            alignment += std::string(" vertical=\"") + Name(kVertical, x.Alignment().Vertical()) + "\"";
        if (x.Wrap()) alignment += " wrapText=\"1\"";
        xfs += alignment.empty() ? "/>" : "><alignment" + alignment + "/></xf>";
    }
    xfs += "</cellXfs>";
    // The schema fixes the order of these elements: fills, borders, cellStyleXfs, cellXfs,
    // cellStyles. The fills and borders are final only now that the loop has entered them all.
    fills.AppendTo(s, "fills");
    borders.AppendTo(s, "borders");
    // The one base style that xfId 0 of every cell format, and the Normal cell style below, refer
    // to.
    s += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    s += xfs;
    s += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    s += "</styleSheet>";
    return s;
}

}  // namespace lumar
