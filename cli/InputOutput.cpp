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

// A file the run writes: its identity, what it is and its name for messages.
struct TWritten {
    TFileId Id;
    std::string Role;
    std::string Name;
};

// Refuses `output` when it is the file `input` names (`what` says which).
void Refuse(const TWritten& output, const std::string& input, const std::string& what) {
    TFileId in;
    if (RegularFileId(input, in) && in.Device == output.Id.Device && in.Inode == output.Id.Inode)
        throw TUsageError{output.Role + " \"" + output.Name + "\" is " + what + "; write the export to another file"};
}

}  // namespace

void RefuseOutputThatIsAnInput(const TOptions& o) { RefuseWritingAnInput(o, o.Output, "the output file"); }

void RefuseWritingAnInput(const TOptions& o, const std::string& file, const std::string& role) {
    TWritten output{{}, role, file};
    if (!RegularFileId(file, output.Id)) return;   // a new file is nobody's input
    const TSourceOptions& source = o.Source;
    if (!source.Csv.empty()) {
        Refuse(output, source.Csv, "the CSV file being read (--csv)");
    } else if (source.Pg.empty()) {
        const std::string db = source.Db.empty() ? SampleDatabasePath() : source.Db;
        const std::string what =
            source.Db.empty() ? "the sample database being read" : "the database being read (--db)";
        Refuse(output, db, what);
        // SQLite keeps part of a database in these files beside it.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            Refuse(output, db + suffix, "a journal of the database being read (--db)");
    }
    Refuse(output, o.XlsStyle, "the style file being read (--xls-style)");
    Refuse(output, o.OptionsFile, "the options file being read (--options)");
}

}  // namespace lumar::cli
