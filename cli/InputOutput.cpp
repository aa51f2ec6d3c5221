#include "cli/InputOutput.h"

#include <sys/stat.h>

#include <string>

#include "cli/ExportSource.h"

namespace lumar::cli {

namespace {

struct TFileId {
    dev_t Device = 0;
    ino_t Inode = 0;
};

// The identity of a regular file, followed through links. Devices and pipes
// (a terminal named as input and output, say) are never the same file here.
bool RegularFileId(const std::string& path, TFileId& id) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

void Refuse(const TFileId& output, const TOptions& o, const std::string& input, const std::string& what) {
    TFileId in;
    if (RegularFileId(input, in) && in.Device == output.Device && in.Inode == output.Inode)
        throw TUsageError{"the output file \"" + o.Output + "\" is " + what + "; write the export to another file"};
}

}  // namespace

void RefuseOutputThatIsAnInput(const TOptions& o) {
    TFileId output;
    if (!RegularFileId(o.Output, output)) return;   // a new file is nobody's input
    const TSourceOptions& source = o.Source;
    if (!source.Csv.empty()) {
        Refuse(output, o, source.Csv, "the CSV file being read (--csv)");
    } else if (source.Pg.empty()) {
        const std::string db = source.Db.empty() ? SampleDatabasePath() : source.Db;
        const std::string what =
            source.Db.empty() ? "the sample database being read" : "the database being read (--db)";
        Refuse(output, o, db, what);
        // SQLite keeps part of a database in these files beside it.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            Refuse(output, o, db + suffix, "a journal of the database being read (--db)");
    }
    Refuse(output, o, o.XlsStyle, "the style file being read (--xls-style)");
    Refuse(output, o, o.OptionsFile, "the options file being read (--options)");
}

}  // namespace lumar::cli
