#include "platform/data/DBGrid.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TControl::StaticClassInfo() {
    static const TClassInfo info("TControl", &TComponent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

const TClassInfo& TDataSource::StaticClassInfo() {
    static const TClassInfo info("TDataSource", &TComponent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (FDataSet == dataSet) return;
    if (FDataSet) RemoveFreeNotification(FDataSet);
    FDataSet = dataSet;
    if (FDataSet) FreeNotification(FDataSet);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component == FDataSet) FDataSet = nullptr;
}

TField* TDBGridColumn::Field() const {
    TDataSet* ds = FGrid ? FGrid->DataSet() : nullptr;
    if (!ds || !ds->Active()) return nullptr;
    return ds->FindField(FFieldName);
}

std::string TDBGridColumn::TitleCaption() const {
    if (!FTitleCaption.empty()) return FTitleCaption;
    TField* f = Field();
    return f ? f->DisplayName() : FFieldName;
}

const TClassInfo& TDBGrid::StaticClassInfo() {
    static const TClassInfo info("TDBGrid", &TControl::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* source) {
    if (FDataSource == source) return;
    if (FDataSource) RemoveFreeNotification(FDataSource);
    FDataSource = source;
    if (FDataSource) FreeNotification(FDataSource);
}

void TDBGrid::Notification(TComponent* component, TOperation operation) {
    if (operation == TOperation::opRemove && component == FDataSource) FDataSource = nullptr;
}

TDBGridColumn& TDBGrid::Columns(int index) const {
    if (index < 0 || index >= ColumnCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return *FColumns[static_cast<size_t>(index)];
}

TDBGridColumn& TDBGrid::AddColumn(std::string fieldName) {
    FColumns.push_back(std::make_unique<TDBGridColumn>(this, std::move(fieldName)));
    return *FColumns.back();
}

void TDBGrid::ClearColumns() { FColumns.clear(); }

void TDBGrid::AddAllColumns() {
    TDataSet* ds = DataSet();
    if (!ds) return;
    for (int i = 0; i < ds->FieldCount(); ++i) AddColumn(ds->Fields(i)->FieldName());
}

}  // namespace lumar
