/*
 * Turns the argument list into a TOptions in one pass from left to right, and holds the help text
 * for it. Each argument runs through a chain of tests, the source options first, and three small
 * lambdas fetch values and apply the rules for repeats and missing values. A mistake leaves as a
 * TUsageError, so the caller gets no half-filled result. Rules that span several options wait
 * until the loop is over.
 */
#include "cli/CommandLine.h"

#include <charconv>

#include "platform/rtl/Locale.h"

namespace lumar::cli {

// The text is kept by hand, apart from the source options spliced in between the two literals: an
// option added to ParseCommandLine must be described here too.
std::string UsageText() {
    return std::string(R"(Usage: lumar-export [SOURCE] [--format NAME] [-o FILE] [--set NAME=VALUE ...]

Exports a table, a query or a CSV file to a file, to standard output or to
the clipboard.

)") + SourceOptionsUsage() + R"(
Output:
  --format NAME      the format (default: from the extension of -o)
  -o, --output FILE  the file to write; - (or /dev/stdout, or a pipe) writes
                     to standard output, as --format without -o does
  --plain            values as plain data for other programs: ISO 8601 dates
                     and times (2024-03-15 13:45:00), numbers with every
                     digit and no grouping or currency sign, true/false,
                     empty nulls; --set options come after it
  --strict           stop at the first value that does not fit its column's
                     type (text in a DATE or INTEGER column); without it such
                     a value is written as its text, with a warning for each
                     column, where the format can hold text there
  --set NAME=VALUE   sets a property of the format's component, for example
                     ExportRecCount=100, CSVComma=;, Formats.DateFormat=yyyy-mm-dd,
                     EscapeFormulas=true (cells a spreadsheet would run as
                     formulas start with an apostrophe); for a list property
                     each --set adds one line
  --xls-style FILE   reads the cell formats of an xls or xlsx export from an
                     INI file (UTF-8) before the --set options: [XLS] with PageHeader,
                     PageFooter, SheetTitle, StripStyle (0 none, 1 columns,
                     2 rows); [XLS_FIELD_<field>], [XLS_OPTION_<part>] (part
                     HEADER, CAPTION, DATA, AGGREGATE or FOOTER) and
                     [XLS_STYLE_<n>] with FontName, FontSize, FontColor,
                     FontBold, FontItalic, FontStrikeOut, FontUnderline,
                     HorAlignment, VertAlignment, Border<Side>[Color],
                     FillPattern, FillBackground, FillForeground and, for
                     fields, Aggregate (1 SUM, 2 AVG, 3 MIN, 4 MAX); colours
                     as names (clNavy, clrTan), $00BBGGRR or #RRGGBB, shown
                     as the nearest of the workbook's 40 colours
  --options FILE     runs the export an options file of the export dialog
                     (lumar-dialog, "Save Export Options...") describes: its
                     type, fields, formats, captions and the options of its
                     type; -o, --set and --xls-style apply after the file,
                     and --format is not given. The file is read in the code
                     page of --codepage; the export opens and prints nothing
                     unless --set ShowFile=true or PrintFile=true asks
  --list-properties  prints the properties of the format: value, type,
                     accepted values and default
  --list-formats     prints the formats, one a line, with their file extensions
  --codepage N       code page of the text written: 65001 (UTF-8) or a
                     classic code page such as 1252 (default: the locale's
                     character set, UTF-8 on most systems and in the C locale)
  --quiet            no progress line
  -h, --help         this text
  --version          the program's version
)";
}

namespace {

// Callers rely on this not returning: next, for one, reads args[++i] right after its bounds check.
[[noreturn]] void Usage(std::string message) { throw TUsageError{std::move(message)}; }

}  // namespace

TOptions ParseCommandLine(const std::vector<std::string>& args) {
    TOptions o;
    // next() advances i as well, so a value given as a separate argument is not taken for an
    // option on the following pass.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Cut at the first "=", so "--set=CSVComma=;" becomes "--set" with the value
            // "CSVComma=;". Short options are not cut: "-o=x" is refused as unknown.
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        // Takes the following argument whatever it looks like. That lets "-o -" name standard
        // output, but also makes "-o --quiet" write to a file called "--quiet".
        auto next = [&]() -> std::string {
            if (hasInlineValue) return value;
            if (i + 1 >= args.size()) Usage("option " + arg + " needs a value");
            return args[++i];
        };
        // An empty slot means "not given yet". An empty value is therefore refused: it would look
        // like a missing option and let a second one through.
        auto once = [&](std::string& slot) {
            if (!slot.empty()) Usage("option " + arg + " is given twice");
            slot = next();
            if (slot.empty()) Usage("option " + arg + " needs a value");
        };
        // Unlike once, a flag may be repeated without harm; "--quiet=1" is an error.
        auto flag = [&](bool& slot) {
            if (hasInlineValue) Usage("option " + arg + " takes no value");
            slot = true;
        };
        // The returned pointer is the slot inside o.Source to fill; null hands the argument on to
        // the next test.
        if (std::string* source = SourceOptionField(arg, o.Source)) once(*source);
        else if (bool* sourceFlag = SourceOptionFlag(arg, o.Source)) flag(*sourceFlag);
        else if (arg == "--format") once(o.Format);
        else if (arg == "-o" || arg == "--output") once(o.Output);
        else if (arg == "--xls-style") once(o.XlsStyle);
        else if (arg == "--options") once(o.OptionsFile);
        else if (arg == "--set") {
            std::string s = next();
            size_t eq = s.find('=');
            // The name must not be empty but the value may be, and it can hold further "=" signs:
            // "A=b=c" gives "A" and "b=c".
            if (eq == std::string::npos || eq == 0) Usage("--set needs NAME=VALUE, got \"" + s + "\"");
            // Settings keep their order and their duplicates, which list properties need to gain
            // one line per --set.
            o.Settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (arg == "--codepage") {
            std::string s = next();
            auto r = std::from_chars(s.data(), s.data() + s.size(), o.CodePage);
            // The number must use up the whole text, so "1252x" fails, as do a leading space or
            // plus sign and a number too large for the type. Zero is refused because
            // ChosenCodePage reads it as "not given". When the option is repeated, the last one
            // counts.
            if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || o.CodePage <= 0)
                Usage("--codepage needs a code page number, got \"" + s + "\"");
        } else if (arg == "--list-properties") flag(o.ListProperties);
        else if (arg == "--list-formats") flag(o.ListFormats);
        else if (arg == "--quiet" || arg == "-q") flag(o.Quiet);
        else if (arg == "--plain") flag(o.Plain);
        else if (arg == "--strict") flag(o.Strict);
        else if (arg == "--help" || arg == "-h") flag(o.Help);
        else if (arg == "--version") flag(o.Version);
        else if (!arg.empty() && arg[0] == '-') Usage("unknown option " + arg);
        // A connection string typed without quotes arrives in pieces; a
        // piece may be its password.
        else Usage("unexpected argument \"" + RedactSourcePasswords(arg, arg) + "\"");
    }
    // Options may come in any order, so these checks can only run once all arguments are read.
    CheckSourceOptions(o.Source);
    if (!o.OptionsFile.empty() && !o.Format.empty())
        Usage("--options takes the format from the options file; leave out --format");
    return o;
}

// Falls back to the locale at the time of the call, so o.CodePage itself stays 0 and still tells
// that no code page was asked for.
int ChosenCodePage(const TOptions& o) { return o.CodePage != 0 ? o.CodePage : LocaleCodePage(); }

}  // namespace lumar::cli
