#pragma once
// TLumarDialog: the export dialog as a component. A host points it at a
// source, sets the starting values of the dialog and calls Execute, which
// opens the export dialog window (TLumarDialogF) modally; the end user
// picks the type, file, fields, formats and options there and exports as
// often as he likes.
//
// The published properties are only the starting values of each run: the
// window never writes the user's choices back into the component (they
// outlive a run only through the options file).

#include <memory>
#include <string>

#include "dialog/LumarDialogTypes.h"
#include "engine/LumarFormats.h"
#include "engine/LumarTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

namespace lumar {

class TDataSet;
class TDBGrid;
class TListView;
class TStringGrid;
class TLumarDialogColumns;

class TLumarDialog : public TComponent {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarDialog(TComponent* owner = nullptr);
    ~TLumarDialog() override;

    // ---- the source
    TLumarSource ExportSource() const { return FExportSource; }
    void SetExportSource(TLumarSource v) { FExportSource = v; }
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* v);
    TListView* ListView() const { return FListView; }
    void SetListView(TListView* v);
    TDBGrid* DBGrid() const { return FDBGrid; }
    void SetDBGrid(TDBGrid* v);
    TStringGrid* StringGrid() const { return FStringGrid; }
    void SetStringGrid(TStringGrid* v);

    // ---- what the window offers
    TAllowedExports AllowedExports() const { return FAllowedExports; }
    void SetAllowedExports(TAllowedExports v) { FAllowedExports = v & AllAllowedExports; }
    TCommonOptions CommonOptions() const { return FCommonOptions; }
    void SetCommonOptions(TCommonOptions v) { FCommonOptions = v & AllCommonOptions; }
    bool AutoChangeFileExt() const { return FAutoChangeFileExt; }
    void SetAutoChangeFileExt(bool v) { FAutoChangeFileExt = v; }
    // Stored; every stop request is confirmed whatever its value.
    bool ConfirmAbort() const { return FConfirmAbort; }
    void SetConfirmAbort(bool v) { FConfirmAbort = v; }
    bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
    void SetOnlyVisibleFields(bool v) { FOnlyVisibleFields = v; }
    bool AutoCalcStrType() const { return FAutoCalcStrType; }
    void SetAutoCalcStrType(bool v) { FAutoCalcStrType = v; }
    const std::string& OptionsFileName() const { return FOptionsFileName; }
    void SetOptionsFileName(const std::string& v) { FOptionsFileName = v; }
    bool AutoSaveOptions() const { return FAutoSaveOptions; }
    void SetAutoSaveOptions(bool v) { FAutoSaveOptions = v; }
    bool AutoLoadOptions() const { return FAutoLoadOptions; }
    void SetAutoLoadOptions(bool v) { FAutoLoadOptions = v; }
    bool SaveLoadButtons() const { return FSaveLoadButtons; }
    void SetSaveLoadButtons(bool v) { FSaveLoadButtons = v; }

    // ---- starting values of the window
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& v) { FFileName = v; }
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool v) { FShowFile = v; }
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool v) { FPrintFile = v; }
    // Names of the fields offered as exported, in order; empty: all.
    TStringList& ExportedFields() { return FExportedFields; }
    const TStringList& ExportedFields() const { return FExportedFields; }
    void SetExportedFields(const TStringList& v) { FExportedFields.Assign(v); }
    TStringList& Header() { return FHeader; }
    const TStringList& Header() const { return FHeader; }
    void SetHeader(const TStringList& v) { FHeader.Assign(v); }
    bool AllowCaptions() const { return FAllowCaptions; }
    void SetAllowCaptions(bool v) { FAllowCaptions = v; }
    // name=caption lines.
    TStringList& Captions() { return FCaptions; }
    const TStringList& Captions() const { return FCaptions; }
    void SetCaptions(const TStringList& v) { FCaptions.Assign(v); }
    TStringList& Footer() { return FFooter; }
    const TStringList& Footer() const { return FFooter; }
    void SetFooter(const TStringList& v) { FFooter.Assign(v); }
    TLumarFormats& Formats() { return FFormats; }
    const TLumarFormats& Formats() const { return FFormats; }
    void SetFormats(const TLumarFormats& v) { FFormats.Assign(v); }
    // name=picture lines.
    TStringList& UserFormats() { return FUserFormats; }
    const TStringList& UserFormats() const { return FUserFormats; }
    void SetUserFormats(const TStringList& v) { FUserFormats.Assign(v); }
    // name=width lines (decimal).
    TStringList& ColumnsWidth() { return FColumnsWidth; }
    const TStringList& ColumnsWidth() const { return FColumnsWidth; }
    void SetColumnsWidth(const TStringList& v) { FColumnsWidth.Assign(v); }
    // name=Left|Center|Right lines.
    TStringList& ColumnsAlign() { return FColumnsAlign; }
    const TStringList& ColumnsAlign() const { return FColumnsAlign; }
    void SetColumnsAlign(const TStringList& v) { FColumnsAlign.Assign(v); }
    bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
    void SetCurrentRecordOnly(bool v) { FCurrentRecordOnly = v; }
    bool GoToFirstRecord() const { return FGoToFirstRecord; }
    void SetGoToFirstRecord(bool v) { FGoToFirstRecord = v; }
    int32_t ExportRecCount() const { return FExportRecCount; }
    void SetExportRecCount(int32_t v) { FExportRecCount = v; }
    int32_t SkipRecCount() const { return FSkipRecCount; }
    void SetSkipRecCount(int32_t v) { FSkipRecCount = v; }
    const std::string& Version() const { return FVersion; }
    void SetVersion(const std::string& v) { FVersion = v; }

    // ---- events
    TLumarGetColonEvent OnGetHeader;
    TLumarGetColonEvent OnGetFooter;
    TLumarEvent OnBeginExport;
    TLumarEvent OnEndExport;
    TLRecordExportedEvent OnFetchedRecord;
    TLRecordExportedEvent OnSkippedRecord;
    TLRecordExportedEvent OnExportedRecord;
    TLumarDialogStopEvent OnStopExport;
    TLGetExportTextEvent OnGetExportText;

    // The dialog's own column list, refilled by every Execute.
    TLumarDialogColumns& Columns() { return *FColumns; }
    const TLumarDialogColumns& Columns() const { return *FColumns; }

    // Checks the source and AllowedExports, refills the column list and
    // runs the window modally. Needs a running QApplication.
    void Execute();
    // The checks and the refill of Execute, without the window (the window
    // of a test or of a screenshot is made by hand after them).
    void PrepareExecute();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    template <class T>
    void SetReference(T*& field, T* value);

    TLumarSource FExportSource = esDataSet;
    TDataSet* FDataSet = nullptr;
    TListView* FListView = nullptr;
    TDBGrid* FDBGrid = nullptr;
    TStringGrid* FStringGrid = nullptr;
    TAllowedExports FAllowedExports = AllAllowedExports;
    TCommonOptions FCommonOptions = AllCommonOptions;
    bool FAutoChangeFileExt = true;
    bool FConfirmAbort = true;
    bool FOnlyVisibleFields = false;
    bool FAutoCalcStrType = false;
    std::string FOptionsFileName;
    bool FAutoSaveOptions = false;
    bool FAutoLoadOptions = false;
    bool FSaveLoadButtons = false;
    std::string FFileName;
    bool FShowFile = true;
    bool FPrintFile = false;
    TStringList FExportedFields, FHeader, FCaptions, FFooter, FUserFormats, FColumnsWidth, FColumnsAlign;
    bool FAllowCaptions = true;
    TLumarFormats FFormats;
    bool FCurrentRecordOnly = false;
    bool FGoToFirstRecord = true;
    int32_t FExportRecCount = 0;
    int32_t FSkipRecCount = 0;
    std::string FVersion;
    std::unique_ptr<TLumarDialogColumns> FColumns;
};

}  // namespace lumar
