#pragma once
// The data source link and a non-visual data grid: columns over a dataset,
// each with a field name, a pixel width and a title.

#include <string>
#include <vector>

#include "platform/data/Controls.h"
#include "platform/data/DataSet.h"

namespace lumar {

class TDataSource : public TComponent {
    LUMAR_CLASS_INFO()
public:
    explicit TDataSource(TComponent* owner = nullptr) : TComponent(owner) {}
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
};

class TDBGrid;

class TDBGridColumn {
public:
    TDBGridColumn(TDBGrid* grid, std::string fieldName) : FGrid(grid), FFieldName(std::move(fieldName)) {}
    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(std::string name) { FFieldName = std::move(name); }
    // The field of the grid's dataset with this column's name (none when the
    // grid has no open dataset or no such field).
    TField* Field() const;
    int Width() const { return FWidth; }
    void SetWidth(int pixels) { FWidth = pixels; }
    // The title caption; the field's display name unless one is set.
    std::string TitleCaption() const;
    void SetTitleCaption(std::string caption) { FTitleCaption = std::move(caption); }

private:
    TDBGrid* FGrid;
    std::string FFieldName;
    std::string FTitleCaption;
    int FWidth = 64;
};

class TDBGrid : public TControl {
    LUMAR_CLASS_INFO()
public:
    explicit TDBGrid(TComponent* owner = nullptr) : TControl(owner) {}
    ~TDBGrid() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);
    // The dataset behind the data source, or none.
    TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    TDBGridColumn& Columns(int index) const;
    TDBGridColumn& AddColumn(std::string fieldName);
    void ClearColumns();
    // One column per field of the open dataset (what a grid without
    // persistent columns shows).
    void AddAllColumns();

    TCanvas& Canvas() { return FCanvas; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSource* FDataSource = nullptr;
    std::vector<std::unique_ptr<TDBGridColumn>> FColumns;
    TCanvas FCanvas;
};

}  // namespace lumar
