#include "formats/html/LumarHTML.h"

#include <sys/stat.h>

#include "formats/FormatMessages.h"
#include "formats/html/LumarHTMLCellStyle.h"
#include "formats/html/LumarHTMLFileNames.h"
#include "formats/html/LumarHTMLStyleSheet.h"
#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SignalCleanup.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TLumarHTML::StaticClassInfo() {
    static const TClassInfo info("TLumarHTML", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        // A new HTML export starts its header and footer with a line break.
        PublishDeclared(c, "Header", "<br>");
        PublishDeclared(c, "Footer", "<br>");
        TPropertyBuilder<TLumarHTML> b(c);
        b.Enum("UsingCSS", "TUsingCSS", {"usInternal", "usExternal"}, &TLumarHTML::UsingCSS, &TLumarHTML::SetUsingCSS,
               usInternal);
        b.Object("TableOptions", "TTableOptions", [](auto& h) -> auto& { return h.TableOptions(); });
        b.Object("HTMLOptions", "THTMLOptions", [](auto& h) -> auto& { return h.HTMLOptions(); });
        b.Enum("HTMLTemplate", "THTMLTemplate",
               {"htCustom", "htBW", "htClassic", "htColorFul", "htGray", "htMS_Money", "htMurky", "htOlive", "htPlain",
                "htSimple"},
               &TLumarHTML::HTMLTemplate, &TLumarHTML::SetHTMLTemplate, htClassic);
        b.String("CSSFileName", &TLumarHTML::CSSFileName, &TLumarHTML::SetCSSFileName);
        b.Int("MaxRecords", &TLumarHTML::MaxRecords, &TLumarHTML::SetMaxRecords, 0);
        b.Bool("GenerateIndex", &TLumarHTML::GenerateIndex, &TLumarHTML::SetGenerateIndex, false);
        b.Bool("BoolAsCheckBox", &TLumarHTML::BoolAsCheckBox, &TLumarHTML::SetBoolAsCheckBox, false);
        PublishDeclared(c, "Title");
        PublishDeclared(c, "ColumnsAlign");
    });
    return info;
}

TLumarHTML::TLumarHTML(TComponent* owner) : TLumarFormatText(owner) {
    Header().Add("<br>");
    Footer().Add("<br>");
    SetHTMLTemplate(htClassic);
}

TLumarHTML::~TLumarHTML() = default;

void TLumarHTML::SetHTMLTemplate(THTMLTemplate v) {
    if (v == FHTMLTemplate) return;
    FHTMLTemplate = v;
    if (const RHTMLTemplate* record = TemplateRecord(v)) ApplyHTMLTemplate(*record, FHTMLOptions, FTableOptions);
}

// ------------------------------------------------------------- the run

std::string TLumarHTML::StyleSheetFileFor(const std::string& pageName) const {
    return FCSSFileName.empty() ? ChangeFileExt(pageName, ".css") : FCSSFileName;
}

std::string TLumarHTML::StyleSheetFileName() const {
    return StyleSheetFileFor(FMaxRecords > 0 ? PageFileName(FileName(), 1) : FileName());
}

void TLumarHTML::CheckStyleSheetFile(const std::string& cssName) const {
    if (SameFileName(cssName, FileName()))
        throw EFCreateError(Format("Cannot create file \"%s\". It is the page itself: give the style sheet a name "
                                   "of its own",
                                   cssName.c_str()));
    // An options file or a setting from elsewhere must not turn a script, a
    // database or a document into a style sheet.
    struct stat st {};
    if (::stat(cssName.c_str(), &st) == 0 && !SameText(ExtractFileExt(cssName), ".css"))
        throw EFCreateError(Format("Cannot create file \"%s\". It exists and is no style sheet (its name does not "
                                   "end in .css); an HTML export replaces no other file with its style sheet",
                                   cssName.c_str()));
}

void TLumarHTML::Execute() {
    if (FUsingCSS == usExternal) CheckStyleSheetFile(StyleSheetFileName());
    // FileName is held open for the whole run: it receives the single page,
    // or the index of a multi-page export. Like every file of the run it
    // replaces what was on disk only when the run succeeds (or, after a
    // failure, when the engine keeps partial output).
    FTarget = std::make_unique<TFileOutput>(FileName());
    FTargetWritten = false;
    FFileOutput = true;
    try {
        ExportToStream(*FTarget);
    } catch (...) {
        FFileOutput = false;
        try {
            FinishOutputs(KeepFailedOutput());
        } catch (...) {
            // The failure that ended the run is what the caller hears about.
        }
        throw;
    }
    FFileOutput = false;
    FinishOutputs(true);
    ShowResult();
}

void TLumarHTML::FinishOutputs(bool keep) {
    // In the order they take their places: the style sheet, the pages, and
    // the index, which links the pages, last.
    std::vector<std::unique_ptr<TFileOutput>> files;
    if (FStyleSheetFile) files.push_back(std::move(FStyleSheetFile));
    for (auto& page : FFinishedPages) files.push_back(std::move(page));
    FFinishedPages.clear();
    if (FPage) files.push_back(std::move(FPage));
    std::unique_ptr<TFileOutput> target = std::move(FTarget);
    // Numbered pages without an index leave FileName unwritten: an empty
    // file under that name would only be in the way.
    if (target && (!keep || !FTargetWritten)) target->Discard();
    if (target && keep && FTargetWritten) files.push_back(std::move(target));
    if (!keep) {
        for (auto& file : files) file->Discard();
        return;
    }
    // Every file is made ready beside its target, and then they take their
    // places in quick succession, renamed one after another; a signal
    // waits until the last one did.
    TSignalsHeld held;
    for (auto& file : files) file->PrepareCommit();
    for (auto& file : files) file->Commit();
}

void TLumarHTML::BeginExport() {
    TLumarFormatText::BeginExport();
    BuildStyleSheet(FHTMLOptions, FTableOptions, AllowCaptions(), FStyleSheet);
    FFrame = HasTableFrame(FTableOptions);
    FPageCount = 0;
    FPageOpen = false;
    FAnyPageStarted = false;
    FStyleSheetWritten = false;
    PrepareCellStarts();
}

bool TLumarHTML::PageStartsHere() const {
    int32_t n = RecordCounter();
    return n == 0 || (FMaxRecords > 0 && n % FMaxRecords == 0);
}

namespace {

const char* CellOpening(bool odd) { return odd ? "    <td class=\"TrOdd\"" : "    <td class=\"TrRows\""; }

// The align attribute of a cell without a host's cell handler, and the end
// of its opening tag.
void AppendPlainAlign(std::string& out, TLumarColAlign align) {
    out += " align=";
    out += TLHTMLWriter::AlignName(align);
    out += '>';
}

}  // namespace

void TLumarHTML::WriteDataRow() {
    if (PageStartsHere()) StartPage();
    const bool odd = RecordCounter() % 2 != 0;
    FRow.assign("  <tr>\r\n");
    if (AppendsCells() && !OnGetCellParams && FPlainCellStarts.size() == static_cast<size_t>(Columns().Count())) {
        // The usual row: every cell opens with its column's tag, as
        // AppendColData would write it.
        for (int i = 0; i < Columns().Count(); ++i) {
            FRow += FPlainCellStarts[static_cast<size_t>(i)][odd];
            AppendValueOrSpace(i, true, FRow);
            FRow += "</td>\r\n";
        }
    } else {
        for (int i = 0; i < Columns().Count(); ++i) {
            FRow += CellOpening(odd);
            AppendCell(i, true, FRow);
            FRow += "</td>\r\n";
        }
    }
    FRow += "  </tr>\r\n";
    Writer().Write(FRow);
}

void TLumarHTML::PrepareCellStarts() {
    FPlainCellStarts.clear();
    for (int i = 0; i < Columns().Count(); ++i) {
        auto& starts = FPlainCellStarts.emplace_back();
        for (bool odd : {false, true}) {
            starts[odd] = CellOpening(odd);
            AppendPlainAlign(starts[odd], Columns()[i].Align);
        }
    }
}

void TLumarHTML::AfterExport() {
    // A run without rows still writes a whole page, with an empty table.
    if (!FPageOpen) StartPage();
    EndPage();
    TLumarFormatText::AfterExport();
}

void TLumarHTML::EndExport() {
    try {
        if (FFileOutput && FMaxRecords > 0 && FGenerateIndex) DoGenerateIndex();
    } catch (...) {
        TLumarFormatText::EndExport();
        throw;
    }
    TLumarFormatText::EndExport();
}

// ------------------------------------------------------------- pages

void TLumarHTML::StartPage() {
    // Into a caller's stream the export writes one document.
    if (!FFileOutput && FAnyPageStarted) return;
    std::string pageName = FileName();
    if (FFileOutput) {
        if (FMaxRecords > 0) pageName = PageFileName(FileName(), ++FPageCount);
        // Every page is a complete document, not only the last one.
        if (FPageOpen) EndPage();
        SwitchOutput(pageName);
        if (pageName == FileName()) FTargetWritten = true;
    }
    FAnyPageStarted = true;
    FPageOpen = true;

    TLHTMLWriter& w = Writer();
    w.StartHTML();
    w.StartHEAD();
    w.WriteCharset(HTMLCharsetName(ActiveCodePage()));
    w.WriteTITLE(Title());
    WriteStyleSheet(w, pageName);
    if (FUsingCSS == usExternal) WriteStyleSheetFile();
    w.EndHEAD();
    w.StartBODY();
    for (const std::string& line : Header()) w.WriteLn(line);
    if (FFrame) {
        w.WriteLn("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">");
        w.WriteLn("<tr><td>");
    }
    w.WriteLn(Format("<Table Border=\"%d\" Cellpadding=\"%d\" Cellspacing=\"%d\">", FTableOptions.Border(),
                     FTableOptions.CellPadding(), FTableOptions.CellSpacing()));
    if (AllowCaptions()) {
        w.WriteLn("  <tr>");
        for (int i = 0; i < Columns().Count(); ++i) w.WriteLn("    <td class=\"ThRows\">" + GetColCaption(i) + "</td>");
        w.WriteLn("  </tr>");
    }
}

void TLumarHTML::EndPage() {
    TLHTMLWriter& w = Writer();
    w.WriteLn("</Table>");
    if (FFrame) {
        w.WriteLn("</td></tr>");
        w.WriteLn("</Table>");
    }
    for (const std::string& line : Footer()) w.WriteLn(line);
    w.EndBODY();
    w.EndHTML();
    FPageOpen = false;
}

namespace {

// Finished pages held back with their descriptors open; the ones after them
// give theirs up (TFileOutput::Park), which keeps a run of thousands of
// pages within the process's limit of open files.
constexpr size_t kPagesHeldOpen = 128;

}  // namespace

void TLumarHTML::SwitchOutput(const std::string& fileName) {
    // The one page of a single-page export goes into FileName itself.
    if (fileName == FileName()) return;
    if (FUsingCSS == usExternal && !FCSSFileName.empty() && SameFileName(fileName, FCSSFileName))
        throw EFCreateError(Format("Cannot create file \"%s\". It is the style sheet of the pages: give the style "
                                   "sheet a name of its own",
                                   fileName.c_str()));
    auto next = std::make_unique<TFileOutput>(fileName);
    // The finished page receives nothing more; it takes its place on disk
    // with the others when the run succeeds.
    if (FPage) {
        if (FFinishedPages.size() < kPagesHeldOpen)
            FPage->Finish();
        else
            FPage->Park();
        FFinishedPages.push_back(std::move(FPage));
    }
    FPage = std::move(next);
    Writer().SetStream(*FPage);
}

void TLumarHTML::WriteStyleSheet(TLHTMLWriter& writer, const std::string& pageName) {
    if (FUsingCSS == usInternal) {
        writer.StartSTYLE();
        for (const std::string& line : FStyleSheet) writer.WriteLn(line);
        writer.EndSTYLE();
        return;
    }
    if (FCSSFileName.empty()) FCSSFileName = ChangeFileExt(pageName, ".css");
    writer.WriteLn(" <link rel=\"stylesheet\" type=\"text/css\" href=\"" + HTMLHref(pageName, FCSSFileName) + "\">");
}

void TLumarHTML::WriteStyleSheetFile() {
    if (FStyleSheetWritten) return;
    FStyleSheetWritten = true;
    try {
        CheckStyleSheetFile(FCSSFileName);
        auto file = std::make_unique<TFileOutput>(FCSSFileName);
        for (const std::string& line : FStyleSheet) {
            file->WriteString(line);
            file->WriteString("\r\n");
        }
        if (FFileOutput) {
            file->Finish();
            FStyleSheetFile = std::move(file);
        } else {
            file->Commit();
        }
    } catch (const EStreamError& e) {
        throw EInOutError(e.Message());
    }
}

void TLumarHTML::DoGenerateIndex() {
    const std::string& indexName = FileName();
    auto writeIndex = [&](TStream& stream) {
        TLHTMLWriter w(stream);
        w.StartHTML();
        w.StartHEAD();
        w.WriteCharset(HTMLCharsetName(ActiveCodePage()));
        WriteStyleSheet(w, indexName);
        w.EndHEAD();
        w.StartBODY();
        w.StartUI();
        for (int page = 1; page <= FPageCount; ++page) {
            std::string pageName = PageFileName(indexName, page);
            w.LI();
            w.WriteLn("<a href=\"" + HTMLHref(indexName, pageName) + "\">" + HTMLEscape(pageName) + "</a>");
        }
        w.EndUI();
        w.EndBODY();
        w.EndHTML();
    };
    // During Execute FileName is held open, empty: the pages went elsewhere.
    if (FTarget) {
        writeIndex(*FTarget);
        FTargetWritten = true;
        return;
    }
    TFileOutput out(indexName);
    writeIndex(out);
    out.Commit();
}

// ------------------------------------------------------------- cells

TSpecialCharacters TLumarHTML::GetSpecialCharacters() const {
    TSpecialCharacters set;
    for (unsigned char c : {'"', '&', '<', '>'}) set.set(c);
    return set;
}

std::string TLumarHTML::NormalString(const std::string& s) {
    return HasHTMLSpecial(s) ? HTMLEscape(s) : s;
}

void TLumarHTML::AppendNormalString(std::string_view s, std::string& out) {
    if (HasHTMLSpecial(s))
        out += HTMLEscape(s);
    else
        out += s;
}

void TLumarHTML::AppendRenderedValue(int index, bool needFormat, std::string& out) {
    TLumarColType type = Columns().Items(index).ColType;
    if ((type != ectBoolean && type != ectUnknown) || !needFormat || ColIsNull(index))
        return AppendColDataSt(index, needFormat, out);
    // Escape before the host's OnGetExportText sees the text, as the engine
    // does for the other types, so that a handler's markup passes unchanged.
    std::string text;
    {
        struct THandlerAside {
            TGetExportTextEvent& Slot;
            TGetExportTextEvent Saved;
            explicit THandlerAside(TGetExportTextEvent& slot) : Slot(slot), Saved(std::move(slot)) { Slot = nullptr; }
            ~THandlerAside() { Slot = std::move(Saved); }
        } aside(OnGetExportText);
        AppendColDataSt(index, needFormat, text);
    }
    if (!OnGetExportText) return AppendNormal(text, out);
    text = NormalString(text);
    OnGetExportText(*this, index, text);
    out += text;
}

void TLumarHTML::RefuseNul(int index, std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        throw EConvertError(Format(LEM_TextNulInValue, MessageValue(Columns().Items(index).Name).c_str(),
                                   RecordCounter() + 1, "HTML"));
}

void TLumarHTML::AppendValueOrSpace(int index, bool needFormat, std::string& out) {
    const size_t start = out.size();
    AppendRenderedValue(index, needFormat, out);
    RefuseNul(index, std::string_view(out).substr(start));
    if (out.size() == start) out += "&nbsp";
}

void TLumarHTML::AppendColData(int index, bool needFormat, std::string& out) {
    TLumarColAlign align = Columns().Items(index).Align;
    if (AppendsCells() && !OnGetCellParams) {
        // The page's font on the row's background: no style of its own, and
        // the value goes straight into the row.
        AppendPlainAlign(out, align);
        AppendValueOrSpace(index, needFormat, out);
        return;
    }
    out += " align=";
    std::string& value = FValue;
    value.clear();
    AppendRenderedValue(index, needFormat, value);
    RefuseNul(index, value);
    if (value.empty()) value = "&nbsp";
    const TColor rowBackground =
        RecordCounter() % 2 != 0 ? FTableOptions.OddRowBgColor() : FTableOptions.TableBgColor();
    TColor background = rowBackground;
    FCellFont = FHTMLOptions.TextFont();
    GetCellParams(RecordCounter(), index, value, align, FCellFont, background);
    out += Writer().AlignToStr(align);
    AppendCellStyle(out, FCellFont, background, FHTMLOptions.TextFont(), rowBackground);
    out += '>';
    out += value;
}

}  // namespace lumar
