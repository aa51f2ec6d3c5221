#pragma once
// Small sources for tests: a memory dataset, a data grid over it, a list
// view and a string grid, each holding the same rows of an Id and a Name
// column.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/DBGrid.h"
#include "platform/data/ListView.h"
#include "platform/data/MemDataSet.h"
#include "platform/data/StringGrid.h"

namespace lumar::test {

// A dataset with an integer field "Id" and a string field "Name" holding
// rows (i, "Name<i>") for i = 1..rows; opened.
inline std::unique_ptr<TMemDataSet> MakeIdNameDataSet(int rows) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Id", ftInteger);
    ds->AddFieldDef("Name", ftString, 20);
    for (int i = 1; i <= rows; ++i) ds->AppendRecord({i, "Name" + std::to_string(i)});
    ds->Open();
    return ds;
}

inline std::unique_ptr<TListView> MakeIdNameListView(int rows) {
    auto lv = std::make_unique<TListView>();
    lv->AddColumn("Id", 40);
    lv->AddColumn("Name", 80);
    for (int i = 1; i <= rows; ++i) lv->AddItem(std::to_string(i), {"Name" + std::to_string(i)});
    return lv;
}

// A string grid with one fixed row of titles and `rows` data rows.
inline std::unique_ptr<TStringGrid> MakeIdNameStringGrid(int rows) {
    auto sg = std::make_unique<TStringGrid>();
    sg->SetColCount(2);
    sg->SetFixedCols(0);
    sg->SetRowCount(rows + 1);
    sg->SetFixedRows(1);
    sg->SetCell(0, 0, "Id");
    sg->SetCell(1, 0, "Name");
    for (int i = 1; i <= rows; ++i) {
        sg->SetCell(0, i, std::to_string(i));
        sg->SetCell(1, i, "Name" + std::to_string(i));
    }
    return sg;
}

// A data grid with one column per field of `ds`.
struct TGridOver {
    TDataSource Source;
    TDBGrid Grid;
    explicit TGridOver(TDataSet& ds) {
        Source.SetDataSet(&ds);
        Grid.SetDataSource(&Source);
        Grid.AddAllColumns();
    }
};

}  // namespace lumar::test
