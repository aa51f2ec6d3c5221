#pragma once
// TLumarHTML: the rows of a source as an HTML table, on one page or on
// numbered pages of at most MaxRecords rows with an index page linking
// them; colours from a template or set one by one, as a style sheet inside
// every page or in a separate file; per-cell alignment, font and background
// through OnGetCellParams; colour settings saved to and loaded from
// template files.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/LumarText.h"
#include "formats/html/LumarHTMLOptions.h"
#include "formats/html/LumarHTMLTemplates.h"
#include "formats/html/LumarHTMLWriter.h"
#include "platform/rtl/Streams.h"

namespace lumar {

class TLumarHTML : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarHTML(TComponent* owner = nullptr);
    ~TLumarHTML() override;

    TUsingCSS UsingCSS() const { return FUsingCSS; }
    void SetUsingCSS(TUsingCSS v) { FUsingCSS = v; }
    TTableOptions& TableOptions() { return FTableOptions; }
    const TTableOptions& TableOptions() const { return FTableOptions; }
    void SetTableOptions(const TTableOptions* v) {
        if (v) FTableOptions.Assign(*v);
    }
    THTMLOptions& HTMLOptions() { return FHTMLOptions; }
    const THTMLOptions& HTMLOptions() const { return FHTMLOptions; }
    void SetHTMLOptions(const THTMLOptions* v) {
        if (v) FHTMLOptions.Assign(*v);
    }
    // Setting a built-in template applies its colours; htCustom keeps the
    // current ones. Changing a colour later does not change the template.
    THTMLTemplate HTMLTemplate() const { return FHTMLTemplate; }
    void SetHTMLTemplate(THTMLTemplate v);
    // The external style-sheet file; an export with usExternal fills in an
    // empty name from its first page's name, and the name stays. An existing
    // file is replaced only when its name ends in ".css", and never when it
    // is one of the run's pages.
    const std::string& CSSFileName() const { return FCSSFileName; }
    void SetCSSFileName(const std::string& v) { FCSSFileName = v; }
    // Rows per page; 0 means one page. Negative values are stored as 0.
    int MaxRecords() const { return FMaxRecords; }
    void SetMaxRecords(int v) { FMaxRecords = v < 0 ? 0 : v; }
    bool GenerateIndex() const { return FGenerateIndex; }
    void SetGenerateIndex(bool v) { FGenerateIndex = v; }
    // Stored with the component; Boolean cells are written as text.
    bool BoolAsCheckBox() const { return FBoolAsCheckBox; }
    void SetBoolAsCheckBox(bool v) { FBoolAsCheckBox = v; }

    // Writes FileName (and, with MaxRecords, the numbered pages beside it),
    // then opens and prints it as asked. Pages, index and style sheet
    // replace the files on disk together, once the whole run succeeded.
    void Execute() override;
    // The style sheet a run with usExternal writes: CSSFileName, or the
    // name it gets from the first page.
    std::string StyleSheetFileName() const;

    // Colour settings as an INI file ("HTML options", "Table options").
    // Neither changes HTMLTemplate.
    void SaveTemplateToFile(const std::string& fileName) const;
    void LoadTemplateFromFile(const std::string& fileName);

    // Writes the index page into FileName: a list of links to the pages.
    void DoGenerateIndex();

    // The cell's own attributes, the ">" that ends its td tag, and the value.
    void AppendColData(int index, bool needFormat, std::string& out) override;
    TSpecialCharacters GetSpecialCharacters() const override;
    std::string NormalString(const std::string& s) override;
    void AppendNormalString(std::string_view s, std::string& out) override;

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarHTML); }
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLHTMLWriter>; }
    void BeginExport() override;
    void AfterExport() override;
    void EndExport() override;
    // Captions are written at the top of every page, not by the engine.
    void WriteCaptionRow() override {}
    void WriteDataRow() override;

private:
    TLHTMLWriter& Writer() const { return static_cast<TLHTMLWriter&>(GetWriter()); }
    // The rendered value appended to `out`; Boolean and unknown-typed
    // values, which the engine leaves as they are, are escaped like every
    // other value.
    void AppendRenderedValue(int index, bool needFormat, std::string& out);
    // Refuses a cell text holding a NUL character, naming column and row.
    void RefuseNul(int index, std::string_view text);
    // The cell's value, or "&nbsp" for none, appended to `out`.
    void AppendValueOrSpace(int index, bool needFormat, std::string& out);
    // The opening tags of each column's cells on even and odd rows without
    // a host's cell handler (FPlainCellStarts).
    void PrepareCellStarts();
    bool PageStartsHere() const;
    void StartPage();
    void EndPage();
    void SwitchOutput(const std::string& fileName);
    // Puts the run's files in place (`keep`) or drops them all, so that a
    // failed run leaves the previous set of pages whole.
    void FinishOutputs(bool keep);
    void WriteStyleSheet(TLHTMLWriter& writer, const std::string& pageName);
    // The external style sheet, written once per run; during Execute it is
    // held back with the pages.
    void WriteStyleSheetFile();
    // The name of the external style sheet a run writes beside `pageName`,
    // its first page.
    std::string StyleSheetFileFor(const std::string& pageName) const;
    // Refuses a style sheet that would replace the page itself or a file
    // that is no style sheet.
    void CheckStyleSheetFile(const std::string& cssName) const;

    TUsingCSS FUsingCSS = usInternal;
    TTableOptions FTableOptions;
    THTMLOptions FHTMLOptions;
    THTMLTemplate FHTMLTemplate = htCustom;
    std::string FCSSFileName;
    int FMaxRecords = 0;
    bool FGenerateIndex = false;
    bool FBoolAsCheckBox = false;

    // State of one export.
    TStringList FStyleSheet;
    int FPageCount = 0;             // numbered page files opened so far
    bool FFrame = false;            // a frame table surrounds the data table
    bool FFileOutput = false;       // Execute runs: pages are files of their own
    bool FPageOpen = false;         // a page is started and not yet ended
    bool FAnyPageStarted = false;
    std::unique_ptr<TFileOutput> FTarget;   // FileName, while Execute runs
    bool FTargetWritten = false;            // FTarget got the page or the index
    std::unique_ptr<TFileOutput> FPage;     // the current numbered page
    std::vector<std::unique_ptr<TFileOutput>> FFinishedPages;   // held back until the run ends
    std::unique_ptr<TFileOutput> FStyleSheetFile;               // likewise
    bool FStyleSheetWritten = false;
    TFont FCellFont;                // scratch font handed to OnGetCellParams
    std::string FRow;               // scratch text of one table row
    std::string FValue;             // scratch text of one cell's value
    // Per column: the opening tag of its cells on an even and an odd row.
    std::vector<std::array<std::string, 2>> FPlainCellStarts;
};

}  // namespace lumar
