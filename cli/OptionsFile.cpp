/*
 * Builds a ready export component from an options file. The order matters: dialog defaults are
 * filled in from the source's fields, the file is loaded over them, the command line's output name
 * and the script settings override the result, and only then is everything copied into the
 * component. The options and the components live together in the returned object.
 */
#include "cli/OptionsFile.h"

#include "options/ExportOptionsFile.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace lumar::cli {

std::unique_ptr<TOptionsExport> LoadOptionsExport(const std::string& fileName, TDataSet& source,
                                                  const std::string& output) {
    CheckOptionsFile(fileName, true);
    // The references below point into this heap object, and handing the unique_ptr to the caller
    // does not move it.
    auto run = std::make_unique<TOptionsExport>();
    TEmbeddedExports& x = run->Exports;
    TExportOptions& o = run->Options;

    // A dialog with the component's defaults over this source: every
    // field a column, the first type (Excel) chosen.
    TLumarDialogState& d = o.Defaults;
    // This is only the dialog's starting value; it is switched off again after the file has been
    // loaded.
    d.ShowFile = true;
    d.GoToFirstRecord = true;
    d.AllowCaptions = true;
    const TLumarFormats formats;
    d.IntegerFmt = formats.IntegerFormat();
    d.FloatFmt = formats.FloatFormat();
    d.DateFmt = formats.DateFormat();
    d.TimeFmt = formats.TimeFormat();
    d.DateTimeFmt = formats.DateTimeFormat();
    d.CurrencyFmt = formats.CurrencyFormat();
    d.BooleanTrue = formats.BooleanTrue();
    d.BooleanFalse = formats.BooleanFalse();
    d.NullString = formats.NullString();
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField* f = source.Fields(i);
        o.Columns.push_back({f->FieldName(), f->IsBlob(), ecaLeft, 0});
        // The field name is given twice, and both lists are filled in field order, so index i
        // means the same field in each.
        o.Grid.push_back({f->FieldName(), f->FieldName(), {}, {}});
    }
    o.Type = aeXLS;
    // The state is a copy, so the defaults must be complete by now: a later change to d would not
    // reach it.
    o.State = d;
    o.ResetGridColumns();
    o.RTFDefaultFont = x.RTFExp.Options().DefaultFont();
    o.RTFHeaderFont = x.RTFExp.Options().HeaderFont();
    FillXlsEntries(o, x.XLSExp);

    const TIniFile ini(fileName);
    const TOptionsLoadResult loaded = LoadExportOptions(ini, o, x);
    // A missing type and a type out of range are told apart, because the second message can quote
    // the number that was read.
    if (!loaded.TypeGiven)
        throw Exception(Format("The options file \"%s\" names no export type: [GENERAL] ExportType is a number "
                               "from 0 to %d",
                               fileName.c_str(), AllowedExportCount - 1));
    if (!loaded.TypeOffered)
        throw Exception(Format("The options file \"%s\" names export type %d, which is none (0 to %d)",
                               fileName.c_str(), loaded.ExportType, AllowedExportCount - 1));
    // Set after loading, so it wins over the file's own destination, and before the copy below, so
    // the component receives it.
    if (!output.empty()) o.State.FileName = output;
    // A run from a script opens and prints nothing unless --set asks.
    o.State.ShowFile = false;
    o.State.PrintFile = false;
    run->Export = &CopyToExport(o, x, false);
    return run;
}

}  // namespace lumar::cli
