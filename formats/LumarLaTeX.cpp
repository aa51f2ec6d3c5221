#include "formats/LumarLaTeX.h"

#include <array>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

// ---------------------------------------------------------- TLaTeXOptions

const TClassInfo& TLaTeXOptions::StaticClassInfo() {
    static const TClassInfo info("TLaTeXOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLaTeXOptions> b(c);
        b.Enum("LaTeXVersion", "TLaTeXVersion", {"LaTeX209", "LaTeX2e"}, &TLaTeXOptions::LaTeXVersion,
               &TLaTeXOptions::SetLaTeXVersion, LaTeX2e);
        b.Enum("DocumentStyle", "TLaTeXDocStyle", {"dsArticle", "dsBook"}, &TLaTeXOptions::DocumentStyle,
               &TLaTeXOptions::SetDocumentStyle, dsArticle);
        b.String("DocumentParams", &TLaTeXOptions::DocumentParams, &TLaTeXOptions::SetDocumentParams,
                 std::string("a4paper"));
        // The default is the code page active when the object is made, so
        // the value is always stored.
        b.Int("CodePage", &TLaTeXOptions::CodePage, &TLaTeXOptions::SetCodePage);
        b.String("Languages", &TLaTeXOptions::Languages, &TLaTeXOptions::SetLanguages, std::string("english"));
    });
    return info;
}

TLaTeXOptions::TLaTeXOptions() : FCodePage(ActiveCodePage()) {}

void TLaTeXOptions::SetCodePage(int32_t v) {
    FCodePage = v;
    if (FCodePage <= 0) FCodePage = ActiveCodePage();
}

void TLaTeXOptions::Assign(const TPersistent& source) {
    auto* o = dynamic_cast<const TLaTeXOptions*>(&source);
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    FDocumentStyle = o->FDocumentStyle;
    FDocumentParams = o->FDocumentParams;
    FLaTeXVersion = o->FLaTeXVersion;
    FLanguages = o->FLanguages;
    SetCodePage(o->FCodePage);
}

// ---------------------------------------------------------- TLLaTeXWriter

void TLLaTeXWriter::Finish() {
    while (!FOpenEnvs.empty()) EndEnv(FOpenEnvs.back());
}

void TLLaTeXWriter::BeginEnv(std::string_view name, std::string_view param) {
    std::string line = "\\begin{" + std::string(name) + "}";
    if (!param.empty()) line += "{" + std::string(param) + "}";
    WriteLn(line);
    FOpenEnvs.emplace_back(name);
}

void TLLaTeXWriter::EndEnv(std::string_view name) {
    if (!FOpenEnvs.empty() && FOpenEnvs.back() == name) FOpenEnvs.pop_back();
    WriteLn("\\end{" + std::string(name) + "}");
}

void TLLaTeXWriter::UsePackage(std::string_view name, std::string_view options) {
    WriteLn("\\usepackage[" + std::string(options) + "]{" + std::string(name) + "}");
}

// ------------------------------------------------------------ TLumarLaTeX

const TClassInfo& TLumarLaTeX::StaticClassInfo() {
    static const TClassInfo info("TLumarLaTeX", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarLaTeX> b(c);
        b.Object("Options", "TLaTeXOptions", [](auto& l) -> auto& { return l.Options(); });
        b.Strings("Preambula", [](auto& l) -> auto& { return l.Preambula(); });
    });
    return info;
}

std::string TLumarLaTeX::StyleToStr(TLaTeXDocStyle style) {
    switch (style) {
        case dsArticle: return "article";
        case dsBook: return "book";
    }
    return "";
}

void TLumarLaTeX::BeginExport() {
    TLumarFormatText::BeginExport();
    WriteDocumentStart();
}

void TLumarLaTeX::WriteDocumentStart() {
    TLLaTeXWriter& w = Writer();
    const std::string style = StyleToStr(FOptions.DocumentStyle());
    const std::string& params = FOptions.DocumentParams();
    // The table is a longtable, which breaks across pages (a tabular is
    // one box: rows past the page are lost, and a few thousand rows exceed
    // TeX's memory). LaTeX 2.09 takes the package as a style option.
    if (FOptions.LaTeXVersion() == LaTeX209) {
        const std::string options = params.empty() ? "longtable" : params + ",longtable";
        w.WriteLn("\\documentstyle[" + options + "]{" + style + "}");
    } else {
        w.WriteLn("\\documentclass" + (params.empty() ? "" : "[" + params + "]") + "{" + style + "}");
        w.UsePackage("inputenc", FOptions.CodePage() == kUtf8CodePage ? std::string("utf8")
                                                                       : "cp" + std::to_string(FOptions.CodePage()));
        w.UsePackage("babel", FOptions.Languages());
        w.WriteLn("\\usepackage{longtable}");
        if (!FPreambula.Empty()) {
            for (const std::string& line : FPreambula) w.WriteLn(line);
            w.EmptyLine();
        }
    }
    w.BeginEnv("document", "");
    if (AnsiUpperCase(FOptions.Languages()).find("RUSSIAN") != std::string::npos) w.WriteLn("\\Rus");
    w.EmptyLine();
    for (const std::string& line : Header()) w.WriteLn(line);
    w.WriteLn("\\par\\bigskip");
    w.BeginEnv(kTableEnv, TabularColumns());
    w.HLine();
    // What stands above \endhead starts every page: the top rule, and the
    // caption row when there is one (WriteCaptionRow ends the head then).
    if (!AllowCaptions()) w.EndHead();
}

std::string TLumarLaTeX::TabularColumns() const {
    std::string columns = "|";
    for (int i = 0; i < Columns().Count(); ++i) {
        columns += Columns()[i].IsNumeric() ? 'r' : 'l';
        columns += '|';
    }
    return columns;
}

void TLumarLaTeX::EndExport() {
    TLLaTeXWriter& w = Writer();
    w.EndEnv(kTableEnv);
    w.EmptyLine();
    for (const std::string& line : Footer()) w.WriteLn(line);
    w.EndEnv("document");
    TLumarFormatText::EndExport();
}

TSpecialCharacters TLumarLaTeX::GetSpecialCharacters() const {
    TSpecialCharacters set;
    for (unsigned char c : {'#', '$', '%', '&', '\\', '^', '_', '{', '}', '~'}) set.set(c);
    return set;
}

namespace {

// What each byte becomes in LaTeX text; empty: copied as it is.
const std::array<const char*, 256>& Replacements() {
    static const std::array<const char*, 256> table = [] {
        std::array<const char*, 256> t{};
        t['#'] = "\\#";
        t['$'] = "\\$";
        t['%'] = "\\%";
        t['&'] = "\\&";
        t['_'] = "\\_";
        t['{'] = "\\{";
        t['}'] = "\\}";
        // The text-mode commands print these characters; "\backslash",
        // "\^" and "\~" would be a math symbol and two accents.
        t['\\'] = "\\textbackslash{}";
        t['^'] = "\\textasciicircum{}";
        t['~'] = "\\textasciitilde{}";
        // In the default font these positions hold other glyphs.
        t['<'] = "$<$";
        t['>'] = "$>$";
        t['|'] = "\\textbar{}";
        // Control characters have no glyph and stop pdflatex; tabs and
        // line ends are blanks in a table cell anyway.
        for (int c = 0; c < 0x20; ++c) t[c] = " ";
        t[0x7F] = " ";
        return t;
    }();
    return table;
}

}  // namespace

std::string TLumarLaTeX::NormalString(const std::string& s) {
    const auto& repl = Replacements();
    std::string out;
    out.reserve(s.size());
    // Runs of plain characters are copied whole; most values have nothing
    // to escape.
    const bool utf8 = IsUtf8Active();
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto b = static_cast<unsigned char>(s[i]);
        const char* r = repl[b];
        if (!r && b >= 0x80 && utf8) {
            // A whole UTF-8 character stays; an invalid byte would stop inputenc.
            size_t next = i;
            NextChar(s, next);
            if (next > i + 1) {
                i = next - 1;
                continue;
            }
        } else if (!r && (b < 0x80 || AnsiCharToUnicode(b) != 0xFFFD)) {
            continue;
        }
        out.append(s, start, i - start);
        start = i + 1;
        // A byte the code page leaves undefined would stop inputenc.
        out += r ? r : "?";
    }
    out.append(s, start, std::string::npos);
    return out;
}

std::string TLumarLaTeX::GetColCaption(int index) { return TLumarFormatText::GetColCaption(index) + " & "; }

std::string TLumarLaTeX::GetColData(int index, bool needFormat) {
    std::string text = TLumarFormatText::GetColData(index, needFormat);
    // The engine escapes formatted numbers, dates and strings. Null texts,
    // booleans, unknown types and unformatted values are escaped here: a
    // value is data, never LaTeX commands.
    TLumarColType type = Columns()[index].ColType;
    if (!needFormat || type == ectBoolean || type == ectUnknown || ColIsNull(index)) text = NormalString(text);
    return text + " & ";
}

namespace {
// Drops the " & " that follows the last cell.
std::string WithoutLastSeparator(std::string row) {
    if (row.size() >= 3) row.resize(row.size() - 3);
    return row;
}
}  // namespace

std::string TLumarLaTeX::GetCaptionRow() { return WithoutLastSeparator(TLumarFormatText::GetCaptionRow()); }

std::string TLumarLaTeX::GetDataRow(bool needFormat) {
    return WithoutLastSeparator(TLumarFormatText::GetDataRow(needFormat));
}

void TLumarLaTeX::WriteRow(const std::string& cells) {
    TLLaTeXWriter& w = Writer();
    w.WriteLn(cells);
    w.NewLine();
    w.HLine();
}

void TLumarLaTeX::WriteCaptionRow() {
    WriteRow(GetCaptionRow());
    Writer().EndHead();
}

void TLumarLaTeX::WriteDataRow() { WriteRow(GetDataRow(true)); }

}  // namespace lumar
