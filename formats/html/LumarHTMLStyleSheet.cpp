/*
 * Turns the option objects into the lines of a style sheet. BuildStyleSheet writes the body, link
 * and frame rules itself and leaves the row rules to AddRowRule; body and row rules both take
 * their font lines from AddFontLines. Font names and the background file name pass through
 * CSSFontFamily and CSSUrl, which fall back on CSSString when the text is not plain. Nothing is
 * kept between calls: the result goes into the caller's list.
 */
#include "formats/html/LumarHTMLStyleSheet.h"

#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

std::string CSSString(std::string_view text) {
    std::string r = "\"";
    for (char c : text) {
        // Compared as unsigned, since a signed char from 0x80 up would be negative and count as a
        // control character; such bytes are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            r += '\\';
            r += c;
        } else if (u < 0x20 || u == 0x7F || c == '<' || c == '>') {
            // The blank ends the escape, so that a hexadecimal digit following it is not read as
            // part of it: "<b" becomes "\3C b".
            r += Format("\\%X ", u);
        } else {
            r += c;
        }
    }
    r += '"';
    return r;
}

std::string CSSUrl(std::string_view fileName) {
    // An empty name is not plain and gives url("").
    bool plain = !fileName.empty();
    for (char c : fileName) {
        const auto u = static_cast<unsigned char>(c);
        // Blanks, quotes, parentheses and backslashes are left out of the set because an unquoted
        // url() cannot hold them as they are: "img/a.png" gives url(img/a.png), but "my pic.png"
        // gives url("my pic.png").
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || u >= 0x80 ||
                          std::string_view("-_.~/:%+=&?#@,").find(c) != std::string_view::npos);
    }
    return "url(" + (plain ? std::string(fileName) : CSSString(fileName)) + ")";
}

namespace {

bool IsPlainFontWord(std::string_view word) {
    // An unquoted CSS name cannot start with a digit. A leading "-" is refused outright, which
    // costs only a pair of quotes.
    if (word.empty() || (word[0] >= '0' && word[0] <= '9') || word[0] == '-') return false;
    for (char c : word) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || u >= 0x80;
        if (!plain) return false;
    }
    return true;
}

// A family name that CSS reads as written: words of plain characters
// separated by single blanks.
bool IsPlainFontName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t blank = name.find(' ', start);
        // Two blanks in a row, or one at either end, produce an empty word, which is refused. The
        // name is then quoted, which keeps its blanks; unquoted, CSS would fold them into one.
        if (!IsPlainFontWord(name.substr(start, blank == std::string_view::npos ? blank : blank - start))) return false;
        if (blank == std::string_view::npos) return true;
        start = blank + 1;
    }
}

}  // namespace

std::string CSSFontFamily(std::string_view names) {
    std::string r;
    size_t start = 0;
    while (true) {
        const size_t comma = names.find(',', start);
        std::string name = Trim(names.substr(start, comma == std::string_view::npos ? comma : comma - start));
        // A name given in quotes is the name inside them.
        if (name.size() >= 2 && (name[0] == '"' || name[0] == '\'') && name.back() == name[0])
            name = name.substr(1, name.size() - 2);
        // After the first name `r` is never empty, as even an empty name adds a pair of quotes, so
        // this test skips the separator only once. The list 'Times New Roman', 3270 becomes Times
        // New Roman, "3270".
        if (!r.empty()) r += ", ";
        r += IsPlainFontName(name) ? name : CSSString(name);
        if (comma == std::string_view::npos) return r;
        start = comma + 1;
    }
}

namespace {

// The font-family and font-size lines of a rule, indented by `indent`
// blanks; the attributes named in DefaultOptions are left to the browser.
void AddFontLines(const THTMLOptions& html, int indent, TStringList& lines) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    if (!HasDefaultOption(html.DefaultOptions(), doFontName))
        lines.Add(pad + "font-family: " + CSSFontFamily(html.TextFont().Name()) + ";");
    if (!HasDefaultOption(html.DefaultOptions(), doFontSize))
        lines.Add(pad + Format("font-size: %dpt;", html.TextFont().Size()));
}

// A row rule: background and text colour, then the font lines.
void AddRowRule(const THTMLOptions& html, const char* selector, TColor background, TColor text,
                const char* extraLine, TStringList& lines) {
    // The rule stays open here; the extra line and the font lines must come before the closing
    // brace added at the end.
    lines.Add(std::string("  ") + selector + " { background-color: " + HTMLColor(background) + "; " +
              " color: " + HTMLColor(text) + ";");
    if (extraLine) lines.Add(extraLine);
    // Twelve blanks line up with the text after "  .ThRows { ": 2 + 7 + 3 characters. The body
    // rule uses 9 for "  BODY { " in the same way.
    AddFontLines(html, 12, lines);
    lines.Add("  }");
}

}  // namespace

void BuildStyleSheet(const THTMLOptions& html, const TTableOptions& table, bool allowCaptions, TStringList& lines) {
    lines.Clear();
    lines.Add("  BODY { background: " + HTMLColor(html.BackgroundColor()) + ";" + " color: " +
              HTMLColor(html.TextFont().Color()) + ";");
    AddFontLines(html, 9, lines);
    if (!html.BackgroundFileName().empty())
        lines.Add("background-image: " + CSSUrl(html.BackgroundFileName()));
    lines.Add("  }");
    lines.Add("  A:link { color: " + HTMLColor(html.LinkColor()) + " }");
    lines.Add("  A:visited { color: " + HTMLColor(html.VLinkColor()) + " }");
    // The three link rules weigh the same in CSS and the later one wins, so the active colour must
    // come last to show on a link being pressed.
    lines.Add("  A:active { color: " + HTMLColor(html.ALinkColor()) + " }");
    if (allowCaptions)
        AddRowRule(html, ".ThRows", table.HeadersRowBgColor(), table.HeadersRowFontColor(),
                   "            font-weight: bold; text-align: center;", lines);
    AddRowRule(html, ".TrRows", table.TableBgColor(), table.TableFontColor(), nullptr, lines);
    // Alternate rows differ from ordinary ones in background only; both take the table font
    // colour. The blank in the selector brings it to seven characters, matching the indent of the
    // font lines.
    AddRowRule(html, ".TrOdd ", table.OddRowBgColor(), table.TableFontColor(), nullptr, lines);
    if (HasTableFrame(table)) lines.Add("  .TrBC { background-color: " + HTMLColor(table.BorderColor()) + " }");
}

}  // namespace lumar
