// lumar-dialog: opens the export dialog on a SQLite, PostgreSQL,
// MariaDB/MySQL or ODBC table or query, a CSV file or the bundled sample
// database, so that a person can choose the format, fields, formats and
// options and export as often as he likes. The source options are lumar-export's (cli/SourceOptions.h).

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ExportSource.h"
#include "cli/SourceOptions.h"
#include "dialog/LumarDialog.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Locale.h"
#include "ui/QtClipboard.h"

using namespace lumar;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

void PrintUsage() {
    std::cout << "Usage: lumar-dialog [SOURCE] [--codepage N]\n\n"
                 "Opens the export dialog on a table, a query or a CSV file.\n\n"
              << cli::SourceOptionsUsage()
              << "\n"
                 "  --codepage N       code page of the text written (default: the locale's\n"
                 "                     character set, UTF-8 on most systems; 65001 is UTF-8,\n"
                 "                     which keeps every script)\n"
                 "  -h, --help         this text\n";
}

bool IsSourceOption(const std::string& arg) {
    const std::string name = arg.substr(0, arg.find('='));
    cli::TSourceOptions scratch;
    return cli::SourceOptionField(name, scratch) != nullptr || name == "--codepage";
}

bool IsSourceFlag(const std::string& arg) {
    cli::TSourceOptions scratch;
    return cli::SourceOptionFlag(arg, scratch) != nullptr;
}

// The source options, read and checked by lumar-export's parser; anything
// else is refused here.
cli::TOptions ParseArguments(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") return cli::ParseCommandLine({"--help"});
        if (IsSourceFlag(args[i])) continue;
        if (!IsSourceOption(args[i])) {
            if (!args[i].empty() && args[i][0] == '-') throw cli::TUsageError{"unknown option " + args[i]};
            // A connection string typed without quotes arrives in pieces;
            // a piece may be its password.
            throw cli::TUsageError{"unexpected argument \"" + cli::RedactSourcePasswords(args[i], args[i]) +
                                   "\""};
        }
        if (args[i].find('=') == std::string::npos) ++i;   // its value
    }
    return cli::ParseCommandLine(args);
}

// Qt needs a display unless its platform was chosen (offscreen, say).
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    cli::TOptions options;
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        cli::HideSourcePasswords(argc, argv);
        options = ParseArguments(args);
    } catch (const cli::TUsageError& e) {
        std::cerr << "lumar-dialog: " << e.Message << " (see --help)\n";
        return kUsage;
    }
    if (options.Help) {
        PrintUsage();
        return 0;
    }
    if (!HasDisplay()) {
        std::cerr << "lumar-dialog: no display to show the dialog on: run it in a desktop session "
                     "(DISPLAY or WAYLAND_DISPLAY), or set QT_QPA_PLATFORM\n";
        return kFailed;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("lumar-dialog"));
    try {
        SetActiveCodePage(cli::ChosenCodePage(options));
        // The locale's names and symbols are converted to the code page chosen.
        LoadLocaleFormatSettings();
        InstallQtClipboard();
        std::unique_ptr<TDataSet> source = cli::OpenSource(options.Source);
        TLumarDialog dialog;
        dialog.SetExportSource(esDataSet);
        dialog.SetDataSet(source.get());
        // The options file is how an export designed here is repeated by
        // lumar-export --options.
        dialog.SetSaveLoadButtons(true);
        dialog.Execute();
    } catch (const cli::TUsageError& e) {
        std::cerr << "lumar-dialog: " << e.Message << " (see --help)\n";
        return kUsage;
    } catch (const std::exception& e) {
        std::cerr << "lumar-dialog: " << e.what() << "\n";
        return kFailed;
    }
    return 0;
}
