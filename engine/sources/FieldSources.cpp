/*
 * Answers an export's questions from dataset fields. The shared base forwards navigation,
 * bookmarks and control disabling to whatever Data() returns, and derives a column's name, type
 * and length from the field that ColumnField gives. The two subclasses supply both hooks, one from
 * the dataset itself, the other from the grid's columns. ColumnField is the plain lookup for
 * metadata, while Field checks the reference and the range and yields null, which CellText relies
 * on.
 */
#include "engine/sources/FieldSources.h"

#include <algorithm>

#include "engine/LumarColumns.h"
#include "engine/LumarConvert.h"
#include "engine/sources/ColumnSizes.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// CellText hands out a reference, so its empty answer must be an object that outlives the call.
const std::string kNoText;

// A null field is unusable whatever the flags say, so a grid column without a field is left out. A
// hidden field still counts when onlyVisibleFields is false.
bool IsUsable(const TField* f, bool onlyVisibleFields, bool leaveOutBlobs) {
    return f && !(leaveOutBlobs && f->IsBlob()) && (!onlyVisibleFields || f->Visible());
}

}  // namespace

// ------------------------------------------------------- TFieldSourceBase

bool TFieldSourceBase::IsActive() const { return Data() && Data()->Active(); }
bool TFieldSourceBase::IsEmpty() const { return !Data() || Data()->IsEmpty(); }
void TFieldSourceBase::DisableControls() { Data()->DisableControls(); }

void TFieldSourceBase::EnableControls() {
    if (TDataSet* ds = Data()) ds->EnableControls();
}

void TFieldSourceBase::First() { Data()->First(); }
void TFieldSourceBase::Next() { Data()->Next(); }
// The row window plays no part here: the dataset's own end decides, so a limit on the record count
// has to be applied by the caller.
bool TFieldSourceBase::Eof(const TLumarRowWindow&) const { return Data()->Eof(); }
TBookmark TFieldSourceBase::GetBookmark() { return Data()->GetBookmark(); }
void TFieldSourceBase::GoToBookmark(TBookmark bookmark) { Data()->GotoBookmark(bookmark); }

void TFieldSourceBase::FreeBookmark(TBookmark bookmark) noexcept {
    if (TDataSet* ds = Data()) ds->FreeBookmark(bookmark);
}

bool TFieldSourceBase::IsListed(int32_t p, bool onlyVisibleFields, bool leaveOutBlobs) const {
    return IsUsable(ColumnField(p), onlyVisibleFields, leaveOutBlobs);
}

std::string TFieldSourceBase::ColumnName(int32_t p) const {
    const TField* f = ColumnField(p);
    return f ? f->FieldName() : std::string();
}

TLumarColType TFieldSourceBase::ColumnType(int32_t p, const TLumarTypeGuess&) const {
    return DataType2LumarColType(ColumnField(p));
}

// Number is taken as the source position, the same index that ColumnField expects.
std::string TFieldSourceBase::ColumnSQLType(const TLumarColumn& column) const {
    return DataType2SQLType(ColumnField(column.Number));
}

int32_t TFieldSourceBase::StringLength(int32_t p) const {
    const TField* f = ColumnField(p);
    // A size of 40 stays 40, 300 is cut to 254, and a column without a field gets the full 254.
    return f ? std::min(f->Size(), kMaxStringLength) : kMaxStringLength;
}

// Lists the fields of the dataset even for a grid, whose own columns may be fewer or ordered
// differently.
void TFieldSourceBase::ListColumnNames(TStringList& names) const {
    TDataSet* ds = Data();
    // A closed dataset without fields is opened for the names only.
    const bool opened = !ds->Active() && ds->FieldCount() == 0;
    // Open stands outside the try block: if it fails, the error passes on and no Close follows.
    if (opened) ds->Open();
    try {
        for (int i = 0; i < ds->FieldCount(); ++i) names.Add(ds->Fields(i)->FieldName());
    } catch (...) {
        // Only a dataset opened here is closed again, so one that was already open keeps its state
        // and position.
        if (opened) ds->Close();
        throw;
    }
    if (opened) ds->Close();
}

// Goes through Field and not ColumnField, so a position out of range reads as empty text.
const std::string& TFieldSourceBase::CellText(int32_t p, const TLumarRowWindow&) const {
    const TField* f = Field(p);
    return f ? f->AsString() : kNoText;
}

// --------------------------------------------------------- TDataSetSource

bool TDataSetSource::IsAssigned() const { return FRefs.DataSet != nullptr; }
TDataSet* TDataSetSource::Data() const { return FRefs.DataSet; }
int TDataSetSource::ColumnCount() const { return FRefs.DataSet->FieldCount(); }

int32_t TDataSetSource::FindColumn(const std::string& name, bool onlyVisibleFields) const {
    const TField& f = FRefs.DataSet->FieldByName(name);
    // An unknown name has already failed in the lookup above, so -1 here means that the field
    // exists but is hidden.
    if (onlyVisibleFields && !f.Visible()) return -1;
    return f.Index();
}

std::string TDataSetSource::ColumnCaption(int32_t p) const { return FRefs.DataSet->Fields(p)->DisplayName(); }
int32_t TDataSetSource::ColumnWidth(int32_t p) const { return FRefs.DataSet->Fields(p)->DisplayWidth(); }
TField* TDataSetSource::ColumnField(int32_t p) const { return FRefs.DataSet->Fields(p); }

TField* TDataSetSource::Field(int32_t p) const {
    TDataSet* ds = FRefs.DataSet;
    // With 5 fields, positions 0 to 4 answer; 5 and the -1 of a failed search give null.
    return ds && p >= 0 && p < ds->FieldCount() ? ds->Fields(p) : nullptr;
}

bool TDataSetSource::FieldsStamp(uint64_t& stamp) const {
    // Without a dataset Field answers null for every position, so a constant 0 is a valid stamp.
    stamp = FRefs.DataSet ? FRefs.DataSet->FieldsStamp() : 0;
    return true;
}

// ---------------------------------------------------------- TDBGridSource

bool TDBGridSource::IsAssigned() const {
    const TDBGrid* g = FRefs.DBGrid;
    return g && g->DataSource() && g->DataSource()->DataSet();
}

TDataSet* TDBGridSource::Data() const { return FRefs.DBGrid ? FRefs.DBGrid->DataSet() : nullptr; }
int TDBGridSource::ColumnCount() const { return FRefs.DBGrid->ColumnCount(); }

int32_t TDBGridSource::FindColumn(const std::string& name, bool onlyVisibleFields) const {
    // The last grid column showing the field counts.
    int32_t result = -1;
    for (int c = 0; c < FRefs.DBGrid->ColumnCount(); ++c) {
        const TField* f = FRefs.DBGrid->Columns(c).Field();
        // Visibility is that of the field, not of the grid column. The loop runs on after a match,
        // so with the field in columns 0 and 2 the result is 2.
        if (f && SameText(f->FieldName(), name) && (!onlyVisibleFields || f->Visible())) result = c;
    }
    return result;
}

std::string TDBGridSource::ColumnCaption(int32_t p) const { return FRefs.DBGrid->Columns(p).TitleCaption(); }

int32_t TDBGridSource::ColumnWidth(int32_t p) const {
    // The division drops the remainder: 120 pixels at 7 pixels a character give 17.
    return PixelsToChars(FRefs.DBGrid->Columns(p).Width(), FRefs.DBGrid->Canvas());
}

TField* TDBGridSource::ColumnField(int32_t p) const { return FRefs.DBGrid->Columns(p).Field(); }

TField* TDBGridSource::Field(int32_t p) const {
    const TDBGrid* g = FRefs.DBGrid;
    return g && p >= 0 && p < g->ColumnCount() ? g->Columns(p).Field() : nullptr;
}

}  // namespace lumar
