/*
 * Takes an export to its destination: a named file, or memory whose text ends on the clipboard.
 * Both Execute methods hand a stream to ExportToStream and act on the result only once it has
 * returned; the file version commits its output before anything opens it. The class-info functions
 * each build one descriptor that points to the parent class's.
 */
#include "engine/LumarText.h"

#include "platform/rtl/Clipboard.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Shell.h"
#include "platform/rtl/Streams.h"

namespace lumar {

const TClassInfo& TLumarText::StaticClassInfo() {
    // Built once, on the first call; evaluating the second argument makes sure the parent's
    // descriptor exists before this one.
    static const TClassInfo info("TLumarText", &TLumar::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarText> b(c);
        b.String("FileName", &TLumarText::FileName, &TLumarText::SetFileName);
        b.Bool("ShowFile", &TLumarText::ShowFile, &TLumarText::SetShowFile, false);
        b.Bool("PrintFile", &TLumarText::PrintFile, &TLumarText::SetPrintFile, false);
    });
    return info;
}

const TClassInfo& TLumarAdvancedText::StaticClassInfo() {
    static const TClassInfo info("TLumarAdvancedText", &TLumarText::StaticClassInfo(), [](TClassInfo& c) {
        PublishDeclared(c, "Header");
        PublishDeclared(c, "Footer");
    });
    return info;
}

const TClassInfo& TLumarFormatText::StaticClassInfo() {
    static const TClassInfo info("TLumarFormatText", &TLumarAdvancedText::StaticClassInfo(), [](TClassInfo& c) {
        PublishDeclared(c, "AllowCaptions");
        PublishDeclared(c, "Captions");
        PublishDeclared(c, "Formats");
        PublishDeclared(c, "UserFormats");
    });
    return info;
}

const TClassInfo& TLumarMemory::StaticClassInfo() {
    static const TClassInfo info("TLumarMemory", &TLumar::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

void TLumarText::WriteByteOrderMark() {
    if (FByteOrderMark && IsUtf8Active()) GetWriter().Write("\xEF\xBB\xBF");
}

void TLumarText::Execute() {
    // The output goes beside the target and replaces it when the run is
    // over, so that a run that fails before writing any data row does not
    // destroy a file the user already had.
    TFileOutput output(FFileName);
    try {
        ExportToStream(output);
    } catch (...) {
        if (KeepFailedOutput()) {
            try {
                // A second failure here is swallowed, so that the throw below still passes on the
                // error that ended the export.
                output.Commit();
            } catch (...) {
            }
        }
        throw;
    }
    output.Commit();
    // Must follow Commit: the desktop is given FFileName, which holds the new output only from
    // then on.
    ShowResult();
}

void TLumarText::ShowResult() {
    // On a stopped run Execute has already committed the file; just the opening and printing are
    // skipped.
    if (Aborted()) return;
    if (FShowFile) ShellExecute("open", FFileName);
    if (FPrintFile) ShellExecute("print", FFileName);
}

void TLumarMemory::Execute() {
    TMemoryStream stream;
    ExportToStream(stream);
    // Reached only when the export did not throw, so a failed run leaves the clipboard as it was.
    Clipboard().SetAsText(stream.DataString());
}

}  // namespace lumar
