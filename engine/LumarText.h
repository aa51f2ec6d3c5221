#pragma once
// The component bases between TLumar and the formats: exports to a named
// file (TLumarText and the two classes that only publish more properties)
// and exports into memory that end on the clipboard (TLumarMemory).

#include <string>

#include "engine/Lumar.h"

namespace lumar {

class TLumarText : public TLumar {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarText(TComponent* owner = nullptr) : TLumar(owner) {}

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& v) { FFileName = v; }
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool v) { FShowFile = v; }
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool v) { FPrintFile = v; }

    // What a failed run leaves in place of FileName. With true (the
    // default) a run that fails after writing data rows keeps what it
    // wrote; a run that fails before its first data row leaves an existing
    // file untouched. With false no failed run replaces the file.
    bool KeepPartialFile() const { return FKeepPartialFile; }
    void SetKeepPartialFile(bool v) { FKeepPartialFile = v; }

    // CSV, TXT and SQL files use this (the ASCII and SQL exports publish
    // it): in UTF-8 the file starts with a byte-order mark, which some
    // spreadsheet programs need to take a CSV file as UTF-8. No effect in a
    // classic code page, nor on DIF and SYLK, whose readers would no longer
    // recognise the file.
    bool ByteOrderMark() const { return FByteOrderMark; }
    void SetByteOrderMark(bool v) { FByteOrderMark = v; }

    // Writes the export to FileName, then opens and prints it as asked.
    void Execute() override;
    // Opens and prints the finished file through the desktop, unless the run
    // was stopped.
    virtual void ShowResult();

protected:
    // Whether a failed run's output should still replace the target.
    bool KeepFailedOutput() const { return FKeepPartialFile && DataRowsWritten() > 0; }
    // Writes the byte-order mark when ByteOrderMark asks for it; the first
    // thing a format that publishes it writes.
    void WriteByteOrderMark();

private:
    std::string FFileName;
    bool FShowFile = false;
    bool FPrintFile = false;
    bool FKeepPartialFile = true;
    bool FByteOrderMark = false;
};

class TLumarAdvancedText : public TLumarText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarAdvancedText(TComponent* owner = nullptr) : TLumarText(owner) {}
};

class TLumarFormatText : public TLumarAdvancedText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarFormatText(TComponent* owner = nullptr) : TLumarAdvancedText(owner) {}
};

class TLumarMemory : public TLumar {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarMemory(TComponent* owner = nullptr) : TLumar(owner) {}
    // Exports into memory and puts the text on the clipboard.
    void Execute() override;
};

}  // namespace lumar
