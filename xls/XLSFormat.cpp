/*
 * Copies, compares and resets cell formats by handing each step to the font, borders, fill and
 * alignment parts and treating the wrap flag itself. TxlsFieldFormat adds its own fields around
 * the inherited steps, and takes its first look from the options of the spreadsheet that owns its
 * collection. A format's link to its collection is set at construction and is not part of what
 * gets copied or compared.
 */
#include "xls/XLSFormat.h"

#include "platform/rtl/SysUtils.h"
#include "xls/LumarSpreadsheet.h"
#include "xls/XLSFormatTables.h"

namespace lumar {

// ------------------------------------------------------------ TxlsFormat

int TxlsFormat::Index() const { return FCollection ? FCollection->IndexOfItem(this) : -1; }

void TxlsFormat::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TxlsFormat*>(&source)) {
        if (f == this) return;
        FFont.Assign(f->FFont);
        FBorders.Assign(f->FBorders);
        FFill.Assign(f->FFill);
        FAlignment.Assign(f->FAlignment);
        FWrap = f->FWrap;
        return;
    }
    TPersistent::Assign(source);
}

std::string TxlsFormat::GetDisplayName() const {
    if (FCollection && FCollection->Owner()) {
        TLumarSpreadsheet& owner = *FCollection->Owner();
        // Strip styles are recognised by the address of their collection, so the prefix follows
        // from which of the owner's two lists holds the item.
        if (FCollection == &owner.RowStyles()) return "Row_" + std::to_string(Index());
        if (FCollection == &owner.ColStyles()) return "Col_" + std::to_string(Index());
    }
    return ClassName();
}

void TxlsFormat::SetDefault() {
    FFont.SetDefault();
    FBorders.SetDefault();
    FFill.SetDefault();
    FAlignment.SetDefault();
    FWrap = false;
}

bool TxlsFormat::IsDefault() const {
    // Built once, on the first call, and shared by later calls. It relies on the member
    // initialisers giving the same values as SetDefault.
    static const TxlsFormat defaults;
    return FFont.IsEqual(&defaults.FFont) && FBorders.AllNone() && FFill.IsEqual(&defaults.FFill) &&
           FAlignment.IsEqual(&defaults.FAlignment) && FWrap == defaults.FWrap;
}

bool TxlsFormat::IsEqual(const TxlsFormat* other) const {
    return other && FFont.IsEqual(&other->FFont) && FBorders.IsEqual(&other->FBorders) &&
           FFill.IsEqual(&other->FFill) && FAlignment.IsEqual(&other->FAlignment) && FWrap == other->FWrap;
}

void TxlsFormat::LoadFromTxlsXFormat(const TxlsXFormat& xformat) {
    // An entry without a font leaves the present font in place, whereas the other parts are
    // overwritten.
    if (xformat.Font()) FFont.Assign(*xformat.Font());
    FBorders.Assign(xformat.Borders());
    FFill.Assign(xformat.Fill());
    FAlignment.Assign(xformat.Alignment());
    FWrap = xformat.Wrap();
}

// ------------------------------------------------------- TxlsFieldFormat

TxlsFieldFormat::TxlsFieldFormat(TxlsCollectionBase* collection) : TxlsFormat(collection) {
    auto* fields = dynamic_cast<TxlsFieldFormats*>(collection);
    // Only the look is taken over; name, width and aggregate keep their initial values.
    if (fields && fields->Owner()) TxlsFormat::Assign(fields->Owner()->Options().DataFormat());
}

void TxlsFieldFormat::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TxlsFieldFormat*>(&source)) {
        // A plain TxlsFormat as source skips this block, so Width and Aggregate survive.
        FAggregate = f->FAggregate;
        FWidth = f->FWidth;
    }
    TxlsFormat::Assign(source);
}

std::string TxlsFieldFormat::GetDisplayName() const {
    return FFieldName.empty() ? TxlsFormat::GetDisplayName() : FFieldName;
}

void TxlsFieldFormat::SetDefault() {
    // Restores the built-in look, not the DataFormat copy the constructor may have made.
    TxlsFormat::SetDefault();
    FWidth = 0;
    FAggregate = aggNone;
    FFieldName.clear();
}

// ------------------------------------------------------ TxlsFieldFormats

int TxlsFieldFormats::IndexByName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i).FieldName(), name)) return i;
    return -1;
}

}  // namespace lumar
