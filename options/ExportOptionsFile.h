#pragma once
// The export options file: an INI file holding what the user chose in the
// export dialog, written from and read into TExportOptions.
//
//   [GENERAL]        ExportType, FileName, ShowFile, PrintFile,
//                    GoToFirstRecord, CurrentRecordOnly, ExportRecCount,
//                    SkipRecCount, AllowCaptions
//   [FORMATS]        the nine common pictures       (formats page shown)
//   [USER_FORMATS]   field=picture                  (formats page shown)
//   [FIELDS]         fieldN=name, the exported fields in order
//   [HEADER] [FOOTER]  lineN=text                   (header page shown)
//   [CAPTIONS] [ALIGN] [WIDTH]  field=value         (captions page shown)
//   the section of the type: [XLS] with [XLS_FIELD_<field>],
//   [XLS_OPTION_<part>] and [XLS_STYLE_<n>]; [RTF]; [HTML]; [XML]; [TXT];
//   [CSV]; [SQL]
//
// Reading never fails on missing data: a missing file, section or key
// gives the default, and a number or Boolean that does not parse gives the
// default too. A colour that is no colour fails with EConvertError naming
// the key and its section, as does a bad value inside an Excel format
// section; what was read before it stays applied.

#include <string>

#include "options/ExportOptions.h"
#include "platform/rtl/IniFiles.h"

namespace lumar {

// Writes the whole file in one step (a failure leaves the old file).
void SaveExportOptions(const TExportOptions& o, const std::string& fileName);
void SaveExportOptions(const TExportOptions& o, TIniFile& ini);

struct TOptionsLoadResult {
    // The ExportType read and whether the dialog offers it (when it does
    // not, the type stays as it was).
    int ExportType = 0;
    bool TypeOffered = true;
    // Whether the file gives ExportType as a number at all (an empty file,
    // or one whose lines were not read, does not).
    bool TypeGiven = false;
};

// Refuses a file that is not a regular file of an options file's size (a
// device, a fifo, a folder, megabytes), or that cannot be read; a missing
// file is refused only when `mustExist` (the dialog reads it as empty).
void CheckOptionsFile(const std::string& fileName, bool mustExist);

// The most sections an options file may hold.
constexpr int MaxOptionsFileSections = 10000;

// Reads the file into `o`; `x` gives the defaults of the type sections.
// Fails, changing nothing, for a file of more than MaxOptionsFileSections
// sections.
TOptionsLoadResult LoadExportOptions(const TIniFile& ini, TExportOptions& o, const TEmbeddedExports& x);

}  // namespace lumar
