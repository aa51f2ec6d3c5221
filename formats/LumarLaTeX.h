#pragma once
// TLumarLaTeX: the rows of a source as a complete LaTeX document whose body
// is one ruled table, a longtable that breaks across pages and repeats its
// caption row at the top of each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarText.h"
#include "engine/LumarWriter.h"

namespace lumar {

enum TLaTeXVersion { LaTeX209, LaTeX2e };
enum TLaTeXDocStyle { dsArticle, dsBook };

// Document settings of the LaTeX export.
class TLaTeXOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TLaTeXOptions();

    TLaTeXVersion LaTeXVersion() const { return FLaTeXVersion; }
    void SetLaTeXVersion(TLaTeXVersion v) { FLaTeXVersion = v; }
    TLaTeXDocStyle DocumentStyle() const { return FDocumentStyle; }
    void SetDocumentStyle(TLaTeXDocStyle v) { FDocumentStyle = v; }
    // Options in brackets after the class or style; empty: no brackets.
    const std::string& DocumentParams() const { return FDocumentParams; }
    void SetDocumentParams(const std::string& v) { FDocumentParams = v; }
    // Input encoding "cp<CodePage>"; 0 or less stores the active code page.
    int32_t CodePage() const { return FCodePage; }
    void SetCodePage(int32_t v);
    // Options of the babel package.
    const std::string& Languages() const { return FLanguages; }
    void SetLanguages(const std::string& v) { FLanguages = v; }

    void Assign(const TPersistent& source) override;

private:
    TLaTeXVersion FLaTeXVersion = LaTeX2e;
    TLaTeXDocStyle FDocumentStyle = dsArticle;
    std::string FDocumentParams = "a4paper";
    int32_t FCodePage;
    std::string FLanguages = "english";
};

// The text writer with LaTeX's line forms. It keeps track of the
// environments begun and not yet ended, and ends them when the run is over
// (Finish), so that a run stopped before the document was closed still
// leaves a complete document.
class TLLaTeXWriter : public TLumarWriter {
public:
    using TLumarWriter::TLumarWriter;
    void Finish() override;

    // "\begin{Name}", followed by "{Param}" when Param is not empty.
    void BeginEnv(std::string_view name, std::string_view param);
    void EndEnv(std::string_view name);
    void HLine() { WriteLn("\\hline"); }
    // Ends the rows a longtable repeats at the top of every page.
    void EndHead() { WriteLn("\\endhead"); }
    void NewLine() { WriteLn("\\\\"); }
    // "\usepackage[Options]{Name}"; the brackets stand even when empty.
    void UsePackage(std::string_view name, std::string_view options);

private:
    std::vector<std::string> FOpenEnvs;
};

class TLumarLaTeX : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    // The environment of the table.
    static constexpr const char* kTableEnv = "longtable";

    explicit TLumarLaTeX(TComponent* owner = nullptr) : TLumarFormatText(owner) {}

    TLaTeXOptions& Options() { return FOptions; }
    const TLaTeXOptions& Options() const { return FOptions; }
    void SetOptions(const TLaTeXOptions& v) { FOptions.Assign(v); }
    // Lines written before \begin{document} (LaTeX 2e only).
    TStringList& Preambula() { return FPreambula; }
    const TStringList& Preambula() const { return FPreambula; }
    void SetPreambula(const TStringList& v) { FPreambula.Assign(v); }

    static std::string StyleToStr(TLaTeXDocStyle style);

    std::string GetCaptionRow() override;
    std::string GetDataRow(bool needFormat) override;
    std::string GetColCaption(int index) override;
    std::string GetColData(int index, bool needFormat) override;
    TSpecialCharacters GetSpecialCharacters() const override;
    // Text that prints as it reads: LaTeX's special characters escaped.
    std::string NormalString(const std::string& s) override;

protected:
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLLaTeXWriter>; }
    void BeginExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    TLLaTeXWriter& Writer() const { return static_cast<TLLaTeXWriter&>(GetWriter()); }
    void WriteDocumentStart();
    std::string TabularColumns() const;
    void WriteRow(const std::string& cells);

    TLaTeXOptions FOptions;
    TStringList FPreambula;
};

}  // namespace lumar
