#include "formats/html/LumarHTMLStyleSheet.h"

#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The font-family and font-size lines of a rule, indented by `indent`
// blanks; the attributes named in DefaultOptions are left to the browser.
void AddFontLines(const THTMLOptions& html, int indent, TStringList& lines) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    if (!HasDefaultOption(html.DefaultOptions(), doFontName))
        lines.Add(pad + "font-family: " + html.TextFont().Name() + ";");
    if (!HasDefaultOption(html.DefaultOptions(), doFontSize))
        lines.Add(pad + Format("font-size: %dpt;", html.TextFont().Size()));
}

// A row rule: background and text colour, then the font lines.
void AddRowRule(const THTMLOptions& html, const char* selector, TColor background, TColor text,
                const char* extraLine, TStringList& lines) {
    lines.Add(std::string("  ") + selector + " { background-color: " + HTMLColor(background) + "; " +
              " color: " + HTMLColor(text) + ";");
    if (extraLine) lines.Add(extraLine);
    AddFontLines(html, 12, lines);
    lines.Add("  }");
}

}  // namespace

void BuildStyleSheet(const THTMLOptions& html, const TTableOptions& table, bool allowCaptions, TStringList& lines) {
    lines.Clear();
    lines.Add("  BODY { background: " + HTMLColor(html.BackgroundColor()) + ";" + " color: " +
              HTMLColor(html.TextFont().Color()) + ";");
    AddFontLines(html, 9, lines);
    if (!html.BackgroundFileName().empty()) lines.Add("background-image: url(" + html.BackgroundFileName() + ")");
    lines.Add("  }");
    lines.Add("  A:link { color: " + HTMLColor(html.LinkColor()) + " }");
    lines.Add("  A:visited { color: " + HTMLColor(html.VLinkColor()) + " }");
    lines.Add("  A:active { color: " + HTMLColor(html.ALinkColor()) + " }");
    if (allowCaptions)
        AddRowRule(html, ".ThRows", table.HeadersRowBgColor(), table.HeadersRowFontColor(),
                   "            font-weight: bold; text-align: center;", lines);
    AddRowRule(html, ".TrRows", table.TableBgColor(), table.TableFontColor(), nullptr, lines);
    AddRowRule(html, ".TrOdd ", table.OddRowBgColor(), table.TableFontColor(), nullptr, lines);
    if (HasTableFrame(table)) lines.Add("  .TrBC { background-color: " + HTMLColor(table.BorderColor()) + " }");
}

}  // namespace lumar
