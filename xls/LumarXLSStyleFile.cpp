/*
 * Moves a spreadsheet's page texts, strip style and cell formats between a TLumarSpreadsheet and
 * INI sections. Loading reads the general section first, then goes over the section names twice:
 * once for option formats, once for field and strip formats. Saving writes the formats through
 * TxlsFieldFormat, so their sections share one set of keys. The prefixes and the table of option
 * parts serve both directions, so changing one alters what is read as well as what is written.
 */
#include "xls/LumarXLSStyleFile.h"

#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

constexpr const char* kGeneralSection = "XLS";
constexpr std::string_view kFieldPrefix = "XLS_FIELD_", kOptionPrefix = "XLS_OPTION_", kStylePrefix = "XLS_STYLE_";

// A name that is nothing but the prefix passes too and leaves the caller an empty remainder.
bool HasPrefix(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && SameText(name.substr(0, prefix.size()), prefix);
}

// Pairs a section suffix with the accessor of its format, held as a member function pointer so
// that one loop can reach every part.
struct TOptionPart {
    const char* Name;
    TxlsFormat& (TXLSOptions::*Format)();
};

constexpr TOptionPart kOptionParts[] = {
    {"HEADER", &TXLSOptions::HeaderFormat},       {"CAPTION", &TXLSOptions::CaptionsFormat},
    {"AGGREGATE", &TXLSOptions::AggregateFormat}, {"FOOTER", &TXLSOptions::FooterFormat},
    {"DATA", &TXLSOptions::DataFormat},
};

// The list that the current StripStyle selects, still owned by `xls`; null for ssNone, which makes
// saving write no style sections.
TxlsFormats* StripStyles(TLumarSpreadsheet& xls) {
    switch (xls.StripStyle()) {
        case ssCol: return &xls.ColStyles();
        case ssRow: return &xls.RowStyles();
        case ssNone: break;
    }
    return nullptr;
}

}  // namespace

void LoadXLSStyleSections(TLumarSpreadsheet& xls, const TIniFile& ini) {
    TXLSOptions& options = xls.Options();
    // The current value is passed as the default, so a missing key leaves the setting as it was.
    options.SetPageHeader(ini.ReadString(kGeneralSection, "PageHeader", options.PageHeader()));
    options.SetPageFooter(ini.ReadString(kGeneralSection, "PageFooter", options.PageFooter()));
    options.SetSheetTitle(Trim(ini.ReadString(kGeneralSection, "SheetTitle", options.SheetTitle())));
    int strip = ini.ReadInteger(kGeneralSection, "StripStyle", xls.StripStyle());
    // Checked while still an int, so that only a declared ordinal reaches the cast below.
    if (strip < ssNone || strip > ssRow)
        throw EConvertError(Format("Invalid value %d for StripStyle in section [XLS]: expected 0 (none), 1 (columns) "
                                   "or 2 (rows)",
                                   strip));
    xls.SetStripStyle(static_cast<TxlsStripStyle>(strip));

    TStringList sections;
    ini.ReadSections(sections);
    // Option formats first: a field format added below starts as a copy of
    // the data format.
    for (const std::string& section : sections) {
        if (!HasPrefix(section, kOptionPrefix)) continue;
        std::string_view part = std::string_view(section).substr(kOptionPrefix.size());
        // A suffix that matches no entry is passed over without an error.
        for (const auto& p : kOptionParts)
            if (SameText(part, p.Name)) (options.*p.Format)().LoadFromIniFile(ini, section);
    }
    // The strip styles become both the column and the row styles: which of
    // them apply is StripStyle's choice, which may be made after the file
    // is read (by the command line's --set, say).
    bool stylesCleared = false;
    for (const std::string& section : sections) {
        if (HasPrefix(section, kFieldPrefix)) {
            std::string name = section.substr(kFieldPrefix.size());
            int k = xls.FieldFormats().IndexByName(name);
            TxlsFieldFormat& f = k >= 0 ? xls.FieldFormats()[k] : xls.FieldFormats().Add();
            // Only a new format takes its name from the section; an existing one keeps the
            // spelling it has.
            if (k < 0) f.SetFieldName(name);
            f.LoadFromIniFile(ini, section);
        } else if (HasPrefix(section, kStylePrefix)) {
            // Cleared at the first style section only: later ones append, and a file without any
            // keeps the present strips.
            if (!stylesCleared) {
                xls.ColStyles().Clear();
                xls.RowStyles().Clear();
            }
            stylesCleared = true;
            TxlsFormat& style = xls.ColStyles().Add();
            style.LoadFromIniFile(ini, section);
            xls.RowStyles().Add().Assign(style);
        }
    }
}

void SaveXLSStyleSections(TLumarSpreadsheet& xls, TIniFile& ini) {
    TXLSOptions& options = xls.Options();
    ini.WriteString(kGeneralSection, "PageHeader", options.PageHeader());
    ini.WriteString(kGeneralSection, "PageFooter", options.PageFooter());
    ini.WriteString(kGeneralSection, "SheetTitle", options.SheetTitle());
    ini.WriteInteger(kGeneralSection, "StripStyle", xls.StripStyle());
    for (int k = 0; k < xls.FieldFormats().Count(); ++k) {
        const TxlsFieldFormat& f = xls.FieldFormats()[k];
        // A field named "Price" is written to XLS_FIELD_PRICE; loading still finds it because
        // names compare ignoring case.
        f.SaveToIniFile(ini, std::string(kFieldPrefix) + AnsiUpperCase(f.FieldName()));
    }
    // Option formats are written as field formats, whose sections carry an
    // Aggregate key as well, so that the dialog reads them unchanged.
    for (const auto& p : kOptionParts) {
        TxlsFieldFormat f;
        f.Assign((options.*p.Format)());
        f.SaveToIniFile(ini, std::string(kOptionPrefix) + p.Name);
    }
    if (TxlsFormats* styles = StripStyles(xls))
        for (int i = 0; i < styles->Count(); ++i) {
            TxlsFieldFormat f;
            f.Assign((*styles)[i]);
            // Numbers run from 0 in list order. Loading ignores the number and takes the strips in
            // the order of their sections.
            f.SaveToIniFile(ini, std::string(kStylePrefix) + std::to_string(i));
        }
}

}  // namespace lumar
