#include "engine/Lumar.h"

#include <algorithm>

#include "engine/LumarCommon.h"
#include "engine/LumarConsts.h"
#include "engine/LumarConvert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {
const std::vector<std::string> kSourceNames = {"esDataSet", "esListView", "esDBGrid", "esStringGrid"};
}

// Published properties of TLumar itself.
const TClassInfo& TLumar::StaticClassInfo() {
    static const TClassInfo info("TLumar", &TComponent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumar> b(c);
        b.Enum("ExportSource", "TLumarSource", kSourceNames, &TLumar::ExportSource, &TLumar::SetExportSource,
               esDataSet);
        b.Strings("ExportedFields", [](TLumar& l) -> TStringList& { return l.ExportedFields(); });
        b.Bool("CurrentRecordOnly", &TLumar::CurrentRecordOnly, &TLumar::SetCurrentRecordOnly, false);
        b.Bool("GoToFirstRecord", &TLumar::GoToFirstRecord, &TLumar::SetGoToFirstRecord, true);
        b.Int("ExportRecCount", &TLumar::ExportRecCount, &TLumar::SetExportRecCount, 0);
        b.Int("SkipRecCount", &TLumar::SkipRecCount, &TLumar::SetSkipRecCount, 0);
        b.Bool("OnlyVisibleFields", &TLumar::OnlyVisibleFields, &TLumar::SetOnlyVisibleFields, false);
        b.Bool("AutoCalcStrType", &TLumar::AutoCalcStrType, &TLumar::SetAutoCalcStrType, false);
        b.String("_Version", &TLumar::Version, &TLumar::SetVersion, std::string("2.25"));
        b.Bool("StrictTypes", &TLumar::StrictTypes, &TLumar::SetStrictTypes, false);
    });
    return info;
}

// Every property TLumar declares, published or not; descendants publish
// the ones they use from here.
const TClassInfo& TLumar::DeclaredClassInfo() {
    static const TClassInfo info("TLumar", &TLumar::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumar> b(c);
        b.Strings("Header", [](TLumar& l) -> TStringList& { return l.Header(); });
        b.Strings("Footer", [](TLumar& l) -> TStringList& { return l.Footer(); });
        b.Strings("Captions", [](TLumar& l) -> TStringList& { return l.Captions(); });
        b.Bool("AllowCaptions", &TLumar::AllowCaptions, &TLumar::SetAllowCaptions, true);
        b.Object("Formats", "TLumarFormats", [](TLumar& l) -> TLumarFormats& { return l.Formats(); });
        b.Strings("UserFormats", [](TLumar& l) -> TStringList& { return l.UserFormats(); });
        b.Strings("ColumnsWidth", [](TLumar& l) -> TStringList& { return l.ColumnsWidth(); });
        b.Strings("ColumnsAlign", [](TLumar& l) -> TStringList& { return l.ColumnsAlign(); });
        b.Strings("ColumnsLength", [](TLumar& l) -> TStringList& { return l.ColumnsLength(); });
        b.Bool("AutoCalcColWidth", &TLumar::AutoCalcColWidth, &TLumar::SetAutoCalcColWidth, false);
        b.String("Title", &TLumar::Title, &TLumar::SetTitle);
    });
    return info;
}

void TLumar::PublishDeclared(TClassInfo& info, std::string_view name, std::optional<std::string> defaultText) {
    const TPropInfo* p = DeclaredClassInfo().Find(name);
    if (!p) throw EPropertyError(Format("TLumar declares no property \"%s\"", std::string(name).c_str()));
    TPropInfo copy = *p;
    if (defaultText) copy.Default = std::move(defaultText);
    info.Add(std::move(copy));
}

TLumar::TLumar(TComponent* owner) : TComponent(owner), FColumns(std::make_unique<TLumarColumns>(*this)) {}

TLumar::~TLumar() = default;

void TLumar::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == FDataSet) FDataSet = nullptr;
    if (component == FListView) FListView = nullptr;
    if (component == FDBGrid) FDBGrid = nullptr;
    if (component == FStringGrid) FStringGrid = nullptr;
}

TLumarWriter& TLumar::GetWriter() const {
    if (!FWriter) throw Exception("No export is running: the writer exists only during an export");
    return *FWriter;
}

// ------------------------------------------------------------ source access

void TLumar::CheckExportSource() const {
    CheckLumarSource(FExportSource, FDataSet, FDBGrid, FListView, FStringGrid);
}

bool TLumar::IsActive() const {
    switch (FExportSource) {
        case esDataSet: return FDataSet && FDataSet->Active();
        case esDBGrid: return FDBGrid && FDBGrid->DataSet() && FDBGrid->DataSet()->Active();
        case esListView:
        case esStringGrid: return true;
    }
    return false;
}

bool TLumar::IsEmpty() const {
    switch (FExportSource) {
        case esDataSet: return !FDataSet || FDataSet->IsEmpty();
        case esDBGrid: return !FDBGrid || !FDBGrid->DataSet() || FDBGrid->DataSet()->IsEmpty();
        case esListView: return !FListView || FListView->ItemCount() == 0;
        case esStringGrid: return !FStringGrid || FStringGrid->RowCount() == FStringGrid->FixedRows();
    }
    return true;
}

void TLumar::DisableControls() {
    switch (FExportSource) {
        case esDataSet: FDataSet->DisableControls(); break;
        case esDBGrid: FDBGrid->DataSet()->DisableControls(); break;
        case esListView: FListView->BeginUpdate(); break;
        case esStringGrid: break;
    }
}

void TLumar::EnableControls() {
    switch (FExportSource) {
        case esDataSet:
            if (FDataSet) FDataSet->EnableControls();
            break;
        case esDBGrid:
            if (FDBGrid && FDBGrid->DataSet()) FDBGrid->DataSet()->EnableControls();
            break;
        case esListView:
            if (FListView) FListView->EndUpdate();
            break;
        case esStringGrid: break;
    }
}

void TLumar::First() {
    FCounter = 0;
    switch (FExportSource) {
        case esDataSet: FDataSet->First(); break;
        case esDBGrid: FDBGrid->DataSet()->First(); break;
        case esListView: FListView->SetFocusedIndex(0); break;
        case esStringGrid:
            FGridPastEnd = false;
            FStringGrid->SetRow(std::min(FStringGrid->FixedRows(), FStringGrid->RowCount() - 1));
            break;
    }
}

void TLumar::Next() {
    ++FCounter;
    switch (FExportSource) {
        case esDataSet: FDataSet->Next(); break;
        case esDBGrid: FDBGrid->DataSet()->Next(); break;
        case esListView: break;
        case esStringGrid:
            if (FStringGrid->Row() < FStringGrid->RowCount() - 1)
                FStringGrid->SetRow(FStringGrid->Row() + 1);
            else
                FGridPastEnd = true;
            break;
    }
}

bool TLumar::Eof() {
    auto countLimit = [this](int32_t n) {
        int32_t left = std::max(0, n - FSkipRecCount);
        return FExportRecCount < 1 ? left : std::max(0, std::min(FExportRecCount, left));
    };
    switch (FExportSource) {
        case esDataSet: return FDataSet->Eof();
        case esDBGrid: return FDBGrid->DataSet()->Eof();
        case esListView: {
            // Rows are addressed by counting; the end also comes when the
            // addressed item would lie past the last one (a negative skip).
            int64_t item = static_cast<int64_t>(FCounter) + std::max(0, FSkipRecCount);
            return FCounter >= countLimit(FListView->ItemCount()) || item >= FListView->ItemCount();
        }
        case esStringGrid:
            // A walk that started below the first data row reaches the last
            // row before the count runs out; it must not write that row twice.
            return FCounter >= countLimit(FStringGrid->RowCount() - FStringGrid->FixedRows()) || FGridPastEnd;
    }
    return true;
}

TBookmark TLumar::GetBookmark() {
    switch (FExportSource) {
        case esDataSet: return FDataSet->GetBookmark();
        case esDBGrid: return FDBGrid->DataSet()->GetBookmark();
        case esListView: return std::max(0, FListView->SelectedIndex());
        case esStringGrid: return FStringGrid->Row();
    }
    return 0;
}

void TLumar::GoToBookmark(TBookmark bookmark) {
    FCounter = 0;
    switch (FExportSource) {
        case esDataSet: FDataSet->GotoBookmark(bookmark); break;
        case esDBGrid: FDBGrid->DataSet()->GotoBookmark(bookmark); break;
        case esListView: FListView->SetFocusedIndex(static_cast<int>(bookmark)); break;
        case esStringGrid:
            FGridPastEnd = false;
            FStringGrid->SetRow(static_cast<int>(bookmark));
            break;
    }
}

void TLumar::FreeBookmark(TBookmark bookmark) {
    switch (FExportSource) {
        case esDataSet: FDataSet->FreeBookmark(bookmark); break;
        case esDBGrid: FDBGrid->DataSet()->FreeBookmark(bookmark); break;
        case esListView:
        case esStringGrid: break;
    }
}

void TLumar::Skip(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        Next();
        if (OnSkippedRecord) OnSkippedRecord(*this, FCounter);
    }
}

bool TLumar::CanContinue() {
    bool answer = !FAborted;
    if (OnStopExport) OnStopExport(*this, answer);
    FAborted = !answer;
    return answer;
}

void TLumar::GetCellParams(int32_t recNo, int32_t colNo, const std::string& value, TLumarColAlign& align,
                           TFont& font, TColor& background) {
    if (OnGetCellParams) OnGetCellParams(*this, recNo, colNo, value, align, font, background);
}

// ------------------------------------------------------------- the run

void TLumar::ExportToStream(TStream& stream) {
    FWriter = CreateWriter(stream);
    try {
        DoExport();
    } catch (...) {
        FWriter.reset();
        throw;
    }
    FWriter.reset();
}

void TLumar::BeginExport() {
    FColumns->Clear();
    FColumns->Fill();
    FAborted = false;
    if (FExportSource == esListView) {
        int32_t items = FListView->ItemCount();
        FSkipRecCount = std::min(FSkipRecCount, items);
        if (FExportRecCount > 0) FExportRecCount = std::min(FExportRecCount, items);
    }
    if (OnBeginExport) OnBeginExport(*this);
}

void TLumar::EndExport() {
    if (OnEndExport) OnEndExport(*this);
}

void TLumar::DoExport() {
    FCounter = 0;
    FDataRowsWritten = 0;
    FWarnings.Clear();
    FMisfitCounted.clear();
    FWritingDataRow = false;
    FGridPastEnd = false;
    CheckExportSource();
    const std::string source = LumarSourceAsString(FExportSource);
    if (!IsActive()) throw Exception(Format(LEM_ExportSourceNotActive, source.c_str()));
    if (IsEmpty()) throw Exception(Format(LEM_ExportSourceEmpty, source.c_str()));

    DisableControls();
    // Attached controls follow the cursor again whatever happens below.
    struct TEnableGuard {
        TLumar& Self;
        ~TEnableGuard() { Self.EnableControls(); }
    } enableGuard{*this};

    BeginExport();
    if (FAborted) return;
    if (FAutoCalcColWidth) FColumns->AutoCalcColWidth();
    if (FAborted) return;

    // From here on EndExport closes the document, also after a failure.
    try {
        auto body = [this] {
            if (FAllowCaptions) {
                WriteCaptionRow();
                if (FAborted) return;
            }
            if (FGoToFirstRecord) First();
            BeforeExport();
            if (FAborted) return;
            Skip(FSkipRecCount);
            if (FAborted) return;
            FCounter = 0;
            for (;;) {
                if (Eof()) break;
                if (FExportRecCount != 0 && FCounter >= FExportRecCount) break;
                if (FAborted && !CanContinue()) break;
                FWritingDataRow = true;
                WriteDataRow();
                FWritingDataRow = false;
                ++FDataRowsWritten;
                if (OnExportedRecord) OnExportedRecord(*this, FCounter);
                if (FCurrentRecordOnly) break;
                Next();
            }
            AfterExport();
        };
        body();
    } catch (...) {
        // The failure that ended the run is what the caller hears about.
        try {
            EndExport();
        } catch (...) {
        }
        throw;
    }
    EndExport();
}

}  // namespace lumar
