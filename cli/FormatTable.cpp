/*
 * Holds the fixed table of export formats and the lookups over it, by format name and by file
 * extension. Both lookups scan the table in order and return a pointer to an entry, or nullptr.
 * The table is a function-local static, so it is built on first use and those pointers stay valid
 * afterwards.
 */
#include "cli/FormatTable.h"

#include "formats/LumarASCII.h"
#include "formats/LumarClipboard.h"
#include "formats/LumarDBF.h"
#include "formats/html/LumarHTML.h"
#include "formats/LumarLaTeX.h"
#include "formats/rtf/LumarRTF.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarXLS.h"
#include "xlsx/LumarXLSX.h"

namespace lumar::cli {

namespace {

template <class E>
std::unique_ptr<TLumar> Make() {
    return std::make_unique<E>();
}

// One component class writes four of the formats, and the export type set here is what tells them
// apart.
std::unique_ptr<TLumar> ASCII(TLumarASCIIType kind) {
    auto e = std::make_unique<TLumarASCII>();
    e->SetExportType(kind);
    return e;
}

}  // namespace

// One line per format. A format with no extensions is chosen by name only.
const std::vector<TFormatEntry>& FormatTable() {
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Create. Entries without a trailing true keep Seeks at false.
    static const std::vector<TFormatEntry> table = {
        {"txt", {"txt"}, [] { return ASCII(etTXT); }},
        {"csv", {"csv"}, [] { return ASCII(etCSV); }},
        {"dif", {"dif"}, [] { return ASCII(etDIF); }},
        {"slk", {"slk", "sylk"}, [] { return ASCII(etSYLK); }},
        {"xls", {"xls"}, &Make<TLumarXLS>, true},
        {"xlsx", {"xlsx"}, &Make<TLumarXLSX>, true},
        {"sql", {"sql"}, &Make<TLumarSQL>},
        {"xml", {"xml"}, &Make<TLumarXML>},
        {"tex", {"tex", "latex"}, &Make<TLumarLaTeX>},
        {"dbf", {"dbf"}, &Make<TLumarDBF>, true},
        // The same RTF document under the name word processors know it by.
        {"rtf", {"rtf"}, &Make<TLumarRTF>, true},
        {"doc", {"doc"}, &Make<TLumarRTF>, true},
        {"html", {"html", "htm"}, &Make<TLumarHTML>},
        {"clipboard", {}, &Make<TLumarClipboard>},
    };
    return table;
}

const TFormatEntry* FindFormat(std::string_view name) {
    for (const auto& f : FormatTable())
        if (SameText(f.Name, name)) return &f;
    return nullptr;
}

const TFormatEntry* FindFormatForFile(std::string_view fileName) {
    size_t slash = fileName.rfind('/');
    // Only the last path part counts, so the dot in "out.d/report" is not taken for an extension.
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    size_t dot = base.rfind('.');
    // A name that merely starts with a dot, such as ".csv", has no extension. "a.b.XLSX" yields
    // "XLSX", which matches xlsx because case is ignored.
    if (dot == std::string_view::npos || dot == 0) return nullptr;
    std::string_view ext = base.substr(dot + 1);
    for (const auto& f : FormatTable())
        for (const auto& e : f.Extensions)
            if (SameText(e, ext)) return &f;
    return nullptr;
}

std::string FormatNames() {
    std::string r;
    for (const auto& f : FormatTable()) {
        if (!r.empty()) r += ", ";
        r += f.Name;
    }
    return r;
}

}  // namespace lumar::cli
