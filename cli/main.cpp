// lumar-export: exports a SQLite or PostgreSQL table or query, or a CSV
// file, to one of the library's formats, from the command line.

#include <csignal>
#include <cstdio>
#include <iostream>

#include "cli/CommandClipboard.h"
#include "cli/CommandLine.h"
#include "cli/ExportSource.h"
#include "cli/FormatTable.h"
#include "cli/InputOutput.h"
#include "cli/OptionsFile.h"
#include "cli/Progress.h"
#include "cli/PropertySettings.h"
#include "cli/SourceDefaults.h"
#include "cli/StreamOutput.h"
#include "cli/XlsStyle.h"
#include "engine/LumarText.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/Clipboard.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SignalCleanup.h"

using namespace lumar;
using namespace lumar::cli;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr size_t kMessageLength = 1000;

const TFormatEntry& ChooseFormat(const TOptions& o) {
    if (!o.Format.empty()) {
        const TFormatEntry* f = FindFormat(o.Format);
        if (!f) throw TUsageError{"unknown format \"" + o.Format + "\"; the formats are " + FormatNames()};
        return *f;
    }
    if (o.Output.empty()) throw TUsageError{"give --format NAME or an output file with -o FILE"};
    const TFormatEntry* f = FindFormatForFile(o.Output);
    if (!f && IsStreamTarget(o.Output))
        throw TUsageError{"give --format NAME to write to \"" + o.Output + "\" (" + FormatNames() + ")"};
    if (!f)
        throw TUsageError{"cannot tell the format from \"" + o.Output + "\"; give --format (" + FormatNames() + ")"};
    return *f;
}

// An HTML export writes its style sheet or its numbered pages beside the
// page; a stream has no beside.
void CheckStreamable(const TLumar& exporter, const std::string& output) {
    const auto* html = dynamic_cast<const TLumarHTML*>(&exporter);
    if (!html) return;
    if (html->UsingCSS() == usExternal)
        throw TUsageError{"an HTML page written to \"" + output + "\" keeps its style sheet inside: drop UsingCSS=usExternal or give -o FILE"};
    if (html->MaxRecords() > 0)
        throw TUsageError{"HTML pages of MaxRecords rows each need -o FILE"};
}

// A message is one line on standard error, whatever text from outside it
// carries: no line of its own, no terminal control, no megabytes.
std::string Shown(std::string_view message) { return VisibleText(message, kMessageLength); }

// A classic code page turns characters it lacks into '?'; the user hears
// which columns (names and values) lost how many.
void WarnAboutReplacedChars(const TLumar& exporter, const TDataSet& source) {
    auto warn = [](const char* what, const std::string& name, int64_t count) {
        std::cerr << "lumar-export: warning: " << what << " \"" << Shown(AnsiToUtf8(name)) << "\": " << count;
        // In UTF-8 only bytes that are no UTF-8 are replaced, by U+FFFD.
        if (ActiveCodePage() == kUtf8CodePage)
            std::cerr << (count == 1 ? " byte sequence" : " byte sequences")
                      << " that are not valid UTF-8 written as U+FFFD, the replacement character\n";
        else
            std::cerr << (count == 1 ? " character" : " characters") << " not in code page " << ActiveCodePage()
                      << " written as '?' (--codepage " << kUtf8CodePage << " keeps every character)\n";
    };
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& f = *source.Fields(i);
        if (f.NameReplacedChars() != 0)
            warn("the name of column", f.FieldName(), static_cast<int64_t>(f.NameReplacedChars()));
    }
    for (int i = 0; i < exporter.Columns().Count(); ++i) {
        const TLumarColumn& c = exporter.Columns().Items(i);
        if (c.ReplacedChars != 0) warn("column", c.Name, c.ReplacedChars);
    }
}

// One line per column whose values did not all fit its type.
void WarnAboutMisfits(const TLumar& exporter) {
    for (const TColumnWarning& w : exporter.Warnings().Items())
        std::cerr << "lumar-export: warning: " << Shown(ColumnWarningText(w)) << "\n";
}

// The clipboard of the desktop session, for an export to the clipboard.
void UseCommandClipboard() {
    auto backend = FindCommandClipboard();
    if (!backend)
        throw Exception("No clipboard is available: run in a desktop session with xclip (X11) or wl-copy "
                        "(Wayland) installed");
    Clipboard().SetBackend(std::move(backend));
}

// An external style sheet named by an options file is written beside the
// output, under its own file name only: a path from the file must not pick
// where lumar-export writes.
void KeepStyleSheetBesideOutput(TLumar& exporter, const std::string& output) {
    auto* html = dynamic_cast<TLumarHTML*>(&exporter);
    if (!html || html->UsingCSS() != usExternal || html->CSSFileName().empty()) return;
    const std::string& css = html->CSSFileName();
    if (css.find('/') != std::string::npos || css == "." || css == "..")
        throw Exception("The style sheet \"" + css + "\" of the options file names a folder; lumar-export writes "
                        "the style sheet beside the output, give a file name only");
    const size_t slash = output.find_last_of('/');
    if (slash != std::string::npos) html->SetCSSFileName(output.substr(0, slash + 1) + css);
}

// An external style sheet is written like the output and must not be one of
// the run's inputs either.
void RefuseStyleSheetThatIsAnInput(const TLumar& exporter, const TOptions& o) {
    const auto* html = dynamic_cast<const TLumarHTML*>(&exporter);
    if (html && html->UsingCSS() == usExternal) RefuseWritingAnInput(o, html->StyleSheetFileName(), "the style sheet");
}

// --options FILE: the export the options file describes, over the source.
int RunOptions(TOptions o) {
    SetActiveCodePage(ChosenCodePage(o));
    LoadLocaleFormatSettings();
    std::unique_ptr<TDataSet> source = OpenSource(o.Source);
    std::unique_ptr<TOptionsExport> run = LoadOptionsExport(o.OptionsFile, *source, o.Output);
    TLumar& exporter = *run->Export;
    if (!o.XlsStyle.empty()) ApplyXlsStyle(exporter, o.XlsStyle);
    for (const auto& [name, value] : o.Settings) ApplySetting(exporter, name, value);
    if (o.ListProperties) {
        ListPropertiesTo(exporter, std::cout);
        return 0;
    }
    if (auto* file = dynamic_cast<TLumarText*>(&exporter)) {
        // The destination is the caller's to give: a path inside a file
        // that may come from elsewhere does not choose what is overwritten.
        if (o.Output.empty())
            throw TUsageError{"give the output file with -o FILE (the destination in the options file is not used)"};
        if (IsStreamTarget(o.Output))
            throw TUsageError{"an export from an options file is written to a file: give -o FILE, not standard output or a pipe"};
        RefuseOutputThatIsAnInput(o);
        file->SetFileName(o.Output);
        file->SetKeepPartialFile(false);
        KeepStyleSheetBesideOutput(exporter, o.Output);
        RefuseStyleSheetThatIsAnInput(exporter, o);
    } else {
        if (!o.Output.empty()) throw TUsageError{"the options file exports to the clipboard, not to -o FILE"};
        UseCommandClipboard();
    }
    exporter.SetStrictTypes(o.Strict);
    exporter.SetExportSource(esDataSet);
    exporter.SetDataSet(source.get());
    TProgress progress(!o.Quiet && StdErrIsTerminal());
    progress.Attach(exporter);
    exporter.Execute();
    progress.Finish();
    WarnAboutReplacedChars(exporter, *source);
    WarnAboutMisfits(exporter);
    return 0;
}

int Run(const TOptions& o) {
    if (!o.OptionsFile.empty()) return RunOptions(o);
    SetActiveCodePage(ChosenCodePage(o));
    // The locale's names and symbols are converted to the code page chosen.
    LoadLocaleFormatSettings();
    const TFormatEntry& format = ChooseFormat(o);
    std::unique_ptr<TLumar> exporter = format.Create();
    if (o.Plain) exporter->Formats().UsePlainData();
    exporter->SetStrictTypes(o.Strict);
    if (!o.XlsStyle.empty()) ApplyXlsStyle(*exporter, o.XlsStyle);
    for (const auto& [name, value] : o.Settings) ApplySetting(*exporter, name, value);
    ApplySourceDefaults(*exporter, o);
    if (o.ListProperties) {
        ListPropertiesTo(*exporter, std::cout);
        return 0;
    }

    auto* file = dynamic_cast<TLumarText*>(exporter.get());
    // Without -o a file format goes to standard output, as a filter's does.
    const std::string output = o.Output.empty() ? "-" : o.Output;
    const bool toStream = file && IsStreamTarget(output);
    if (toStream) {
        CheckStreamable(*exporter, output);
    } else if (file) {
        RefuseOutputThatIsAnInput(o);
        file->SetFileName(output);
        // A failed run leaves the user's existing file as it was.
        file->SetKeepPartialFile(false);
        RefuseStyleSheetThatIsAnInput(*exporter, o);
    } else {
        if (!o.Output.empty()) throw TUsageError{"format " + format.Name + " writes to the clipboard, not to -o FILE"};
        UseCommandClipboard();
    }

    std::unique_ptr<TDataSet> source = OpenSource(o.Source);
    exporter->SetExportSource(esDataSet);
    exporter->SetDataSet(source.get());
    TProgress progress(!o.Quiet && StdErrIsTerminal());
    progress.Attach(*exporter);
    if (toStream) {
        // Like any filter, stop without a word when the reader goes away.
        std::signal(SIGPIPE, SIG_DFL);
        ExportToStreamTarget(*exporter, output, format.Seeks);
    } else {
        exporter->Execute();
    }
    progress.Finish();
    WarnAboutReplacedChars(*exporter, *source);
    WarnAboutMisfits(*exporter);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A clipboard tool that quits early must not kill us through the pipe.
    std::signal(SIGPIPE, SIG_IGN);
    // Ctrl-C, SIGTERM or a closed terminal leave no partial file behind, and
    // a file-size limit ends the run with a message.
    RemoveTemporaryFilesOnSignals();
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        HideSourcePasswords(argc, argv);
        TOptions o = ParseCommandLine(args);
        if (o.Help) {
            std::cout << UsageText();
            return 0;
        }
        if (o.Version) {
            std::cout << "lumar-export " LUMAR_VERSION "\n";
            return 0;
        }
        if (o.ListFormats) {
            for (const auto& f : FormatTable()) {
                std::cout << f.Name;
                for (const auto& e : f.Extensions) std::cout << ' ' << e;
                std::cout << '\n';
            }
            return 0;
        }
        return Run(o);
    } catch (const TUsageError& e) {
        std::cerr << "lumar-export: " << Shown(e.Message) << " (see --help)\n";
        return kUsage;
    } catch (const std::exception& e) {
        std::cerr << "lumar-export: " << Shown(e.what()) << "\n";
        return kFailed;
    }
}
