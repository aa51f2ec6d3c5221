#pragma once
// --options FILE.cfg: runs the export that an options file of the export
// dialog describes, without a window. The file is read as the dialog reads
// it (options/ExportOptionsFile.h) into the options of a dialog over the
// same source, and copied into the same component with the same settings
// as Start in that dialog would copy (options/ExportOptions.h); -o and
// --set apply afterwards.
//
// The file is 8-bit text in the code page of --codepage, as the dialog
// writes it. A file that cannot be read, an export type out of range or a
// bad colour fails in one line before anything is written.

#include <memory>
#include <string>

#include "options/ExportOptions.h"

namespace lumar {
class TDataSet;
}

namespace lumar::cli {

struct TOptionsExport {
    TEmbeddedExports Exports;
    TExportOptions Options;
    TLumar* Export = nullptr;   // the component of the file's type
};

// Reads `fileName` for `source`; `output`, when not empty, replaces the
// file's destination. The component is set up but has no source yet.
std::unique_ptr<TOptionsExport> LoadOptionsExport(const std::string& fileName, TDataSet& source,
                                                  const std::string& output);

}  // namespace lumar::cli
