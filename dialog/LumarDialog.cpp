/*
 * Describes the dialog component's published properties and runs the export window over them.
 * Execute goes through PrepareExecute, which refuses a missing source or an empty set of export
 * types and then refills the column list; the window is built after that, so it finds the columns
 * ready. The four source references are not owned, and a free notification clears one when its
 * object goes away. Several may be set at once, since ExportSource alone decides which of them
 * counts.
 */
#include "dialog/LumarDialog.h"

#include <vector>

#include "dialog/LumarDialogColumns.h"
#include "dialog/LumarDialogForm.h"
#include "engine/LumarConsts.h"
#include "engine/LumarConvert.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/ListView.h"
#include "platform/data/StringGrid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {
// The version text the designer shows; the same as the export components'.
constexpr const char* kVersion = "2.25";

// The two pointers form an iterator range, so count must not exceed the length of the array.
std::vector<std::string> Names(const char* const* names, int count) { return {names, names + count}; }
}  // namespace

const TClassInfo& TLumarDialog::StaticClassInfo() {
    // Built on the first call and shared by the later ones. Where a property is given a default as
    // its last argument, it repeats the starting value of the field (for _Version, the one set by
    // the constructor), so the two have to be changed together.
    static const TClassInfo info("TLumarDialog", &TComponent::StaticClassInfo(), [](TClassInfo& c) {
        using D = TLumarDialog;
        TPropertyBuilder<D> b(c);
        b.Enum("ExportSource", "TLumarSource", {"esDataSet", "esListView", "esDBGrid", "esStringGrid"},
               &D::ExportSource, &D::SetExportSource, esDataSet);
        // The builder hands a set over as 64 bits. The lambda casts it to the set type, and the
        // setter then masks off the bits outside AllAllowedExports.
        b.Set("AllowedExports", "TAllowedExports", Names(AllowedExportNames, AllowedExportCount),
              &D::AllowedExports, [](D& d, uint64_t v) { d.SetAllowedExports(static_cast<TAllowedExports>(v)); },
              AllAllowedExports);
        b.Set("CommonOptions", "TCommonOptions", Names(CommonOptionNames, 5), &D::CommonOptions,
              [](D& d, uint64_t v) { d.SetCommonOptions(static_cast<TCommonOptions>(v)); }, AllCommonOptions);
        b.Bool("AutoChangeFileExt", &D::AutoChangeFileExt, &D::SetAutoChangeFileExt, true);
        b.Bool("ConfirmAbort", &D::ConfirmAbort, &D::SetConfirmAbort, true);
        b.Bool("OnlyVisibleFields", &D::OnlyVisibleFields, &D::SetOnlyVisibleFields, false);
        b.Bool("AutoCalcStrType", &D::AutoCalcStrType, &D::SetAutoCalcStrType, false);
        b.String("OptionsFileName", &D::OptionsFileName, &D::SetOptionsFileName);
        b.Bool("AutoSaveOptions", &D::AutoSaveOptions, &D::SetAutoSaveOptions, false);
        b.Bool("AutoLoadOptions", &D::AutoLoadOptions, &D::SetAutoLoadOptions, false);
        b.Bool("SaveLoadButtons", &D::SaveLoadButtons, &D::SetSaveLoadButtons, false);
        b.String("FileName", &D::FileName, &D::SetFileName);
        b.Bool("ShowFile", &D::ShowFile, &D::SetShowFile, true);
        b.Bool("PrintFile", &D::PrintFile, &D::SetPrintFile, false);
        // The auto parameter lets one lambda serve a const and a non-const dialog, and the
        // reference return type hands out the dialog's own list instead of a copy.
        b.Strings("ExportedFields", [](auto& d) -> auto& { return d.ExportedFields(); });
        b.Strings("Header", [](auto& d) -> auto& { return d.Header(); });
        b.Bool("AllowCaptions", &D::AllowCaptions, &D::SetAllowCaptions, true);
        b.Strings("Captions", [](auto& d) -> auto& { return d.Captions(); });
        b.Strings("Footer", [](auto& d) -> auto& { return d.Footer(); });
        b.Object("Formats", "TLumarFormats", [](auto& d) -> auto& { return d.Formats(); });
        b.Strings("UserFormats", [](auto& d) -> auto& { return d.UserFormats(); });
        b.Strings("ColumnsWidth", [](auto& d) -> auto& { return d.ColumnsWidth(); });
        b.Strings("ColumnsAlign", [](auto& d) -> auto& { return d.ColumnsAlign(); });
        b.Bool("CurrentRecordOnly", &D::CurrentRecordOnly, &D::SetCurrentRecordOnly, false);
        b.Bool("GoToFirstRecord", &D::GoToFirstRecord, &D::SetGoToFirstRecord, true);
        b.Int("ExportRecCount", &D::ExportRecCount, &D::SetExportRecCount, 0);
        b.Int("SkipRecCount", &D::SkipRecCount, &D::SetSkipRecCount, 0);
        b.String("_Version", &D::Version, &D::SetVersion, std::string(kVersion));
    });
    return info;
}

// The column list merely stores the reference to the dialog here and reads nothing from it until
// Fill.
TLumarDialog::TLumarDialog(TComponent* owner)
    : TComponent(owner), FVersion(kVersion), FColumns(std::make_unique<TLumarDialogColumns>(*this)) {}

// Defined here, where TLumarDialogColumns is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete the list.
TLumarDialog::~TLumarDialog() = default;

// Changes a source reference together with its free notification, so the registration moves from
// the old object to the new one. An equal value changes nothing, and null only ends the old
// registration. The setters below are its users, so the body can stay out of the header.
template <class T>
void TLumarDialog::SetReference(T*& field, T* value) {
    if (field == value) return;
    if (field) RemoveFreeNotification(field);
    field = value;
    if (field) FreeNotification(field);
}

void TLumarDialog::SetDataSet(TDataSet* v) { SetReference(FDataSet, v); }
void TLumarDialog::SetListView(TListView* v) { SetReference(FListView, v); }
void TLumarDialog::SetDBGrid(TDBGrid* v) { SetReference(FDBGrid, v); }
void TLumarDialog::SetStringGrid(TStringGrid* v) { SetReference(FStringGrid, v); }

void TLumarDialog::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Other operations leave the references alone. On a removal the matching pointer must become
    // null, or PrepareExecute would take a destroyed object for an assigned source.
    if (operation != TOperation::opRemove) return;
    if (component == FDataSet) FDataSet = nullptr;
    if (component == FListView) FListView = nullptr;
    if (component == FDBGrid) FDBGrid = nullptr;
    if (component == FStringGrid) FStringGrid = nullptr;
}

void TLumarDialog::PrepareExecute() {
    bool assigned = false;
    switch (FExportSource) {
        case esDataSet: assigned = FDataSet != nullptr; break;
        case esDBGrid: assigned = FDBGrid != nullptr; break;
        case esListView: assigned = FListView != nullptr; break;
        case esStringGrid: assigned = FStringGrid != nullptr; break;
    }
    // Only the chosen kind counts: with esDBGrid selected and nothing but a dataset set, this
    // throws.
    if (!assigned) throw Exception(Format(LEM_ExportSourceNotAssigned, LumarSourceAsString(FExportSource).c_str()));
    if (FAllowedExports == 0) throw Exception(LEM_AllowedExportsEmpty);
    // Comes after the checks, so a refused call leaves the former column list as it was.
    FColumns->Fill();
}

void TLumarDialog::Execute() {
    PrepareExecute();
    TLumarDialogF form(*this);
    form.ShowModal();
}

}  // namespace lumar
