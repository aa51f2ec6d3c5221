#include "platform/data/DataSet.h"

#include <atomic>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TDataSet::StaticClassInfo() {
    static const TClassInfo info("TDataSet", &TComponent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) { NewFieldsStamp(); }

TDataSet::~TDataSet() = default;

void TDataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open() {
    if (FActive) return;
    ClearFields();
    InternalOpen();
    FActive = true;
    try {
        First();
    } catch (...) {
        Close();
        throw;
    }
    FEmpty = FEof;
}

void TDataSet::Close() {
    if (!FActive) return;
    InternalClose();
    FActive = false;
    FEmpty = true;
    FEof = FBof = true;
    FRecNo = 0;
}

void TDataSet::CheckActive() const {
    if (!FActive) throw EDatabaseError(Format("Cannot perform this operation on a closed dataset"));
}

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FFields[static_cast<size_t>(index)].get();
}

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& f : FFields)
        if (SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) {
        if (Name().empty()) throw EDatabaseError(Format("Field '%s' not found", MessageValue(name).c_str()));
        throw EDatabaseError(Format("%s: Field '%s' not found", Name().c_str(), MessageValue(name).c_str()));
    }
    return *f;
}

void TDataSet::NewFieldsStamp() {
    // One counter for all datasets, so that no two share a stamp.
    static std::atomic<uint64_t> next{1};
    FFieldsStamp = next.fetch_add(1, std::memory_order_relaxed);
}

void TDataSet::ClearFields() {
    FFields.clear();
    NewFieldsStamp();
}

TField& TDataSet::AddField(std::string name, TFieldType type, int size) {
    NewFieldsStamp();
    FFields.push_back(std::make_unique<TField>(this, std::move(name), type, size, FieldCount()));
    return *FFields.back();
}

TField& TDataSet::AddFieldFromUtf8(std::string_view utf8Name, TFieldType type, int size) {
    std::string name;
    const size_t replaced = Utf8ToAnsiAppend(utf8Name, name);
    TField& f = AddField(std::move(name), type, size);
    f.SetNameReplacedChars(replaced);
    return f;
}

void TDataSet::First() {
    CheckActive();
    bool any = InternalFirst();
    FRecNo = 0;
    FBof = true;
    FEof = !any;
}

void TDataSet::Next() {
    CheckActive();
    if (FEof) return;
    if (InternalNext()) {
        ++FRecNo;
        FBof = false;
    } else {
        FEof = true;
    }
}

TBookmark TDataSet::GetBookmark() {
    CheckActive();
    return FRecNo;
}

bool TDataSet::InternalGotoRecord(int64_t recNo) {
    if (!InternalFirst()) return false;
    for (int64_t i = 0; i < recNo; ++i)
        if (!InternalNext()) return false;
    return true;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    CheckActive();
    if (bookmark < 0) throw EDatabaseError("Invalid bookmark");
    if (!InternalGotoRecord(bookmark)) throw EDatabaseError("Record not found");
    FRecNo = bookmark;
    FBof = bookmark == 0;
    FEof = false;
}

void TDataSet::FreeBookmark(TBookmark) {}

}  // namespace lumar
