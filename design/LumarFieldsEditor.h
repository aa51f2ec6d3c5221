#pragma once
// The fields editor: the developer picks which source columns a component
// exports, and in which order, by moving names between "Available fields:"
// (always in alphabetical order) and "Exported fields:" (in export order).
// OK rewrites the component's ExportedFields; anything else leaves it as
// it was.

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "engine/LumarTypes.h"
#include "platform/rtl/Strings.h"
#include "ui/DragDropList.h"
#include "ui/Forms.h"

namespace lumar {

class TDataSet;
class TDBGrid;
class TListView;
class TStringGrid;

class TLumarFieldsEditorF : public TForm {
public:
    explicit TLumarFieldsEditorF(QWidget* owner = nullptr);

    QLabel* SrcLabel;
    TDragDropList* SrcList;
    QLabel* DstLabel;
    TDragDropList* DstList;
    QPushButton* IncludeBtn;
    QPushButton* IncAllBtn;
    QPushButton* ExcludeBtn;
    QPushButton* ExAllBtn;
    QFrame* Bevel;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Fills the lists from the source; raises the source check's error when
    // the object the source kind needs is missing.
    void FillFields(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                    TStringGrid* stringGrid, const TStringList& fields);
    // Rewrites `fields` with the exported names in order.
    void ApplyChanges(TStringList& fields) const;

    // Names shown by a list, in order.
    static QStringList Names(const TDragDropList* list);

    // ---- handlers
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    bool SrcListDragOver(QObject* source) const { return source == DstList; }
    bool DstListDragOver(QObject* source) const { return source == SrcList; }
    void SrcListDragDrop();
    void DstListDragDrop();

protected:
    void FormShow() override;

private:
    // Adds a name: in alphabetical place in SrcList, at the end of DstList.
    void AddName(TDragDropList* list, const QString& name);
    // Moves the selected names of `from` into `to`, walking from the last
    // line to the first.
    void MoveSelected(TDragDropList* from, TDragDropList* to);
    static int GetFirstSelection(const TDragDropList* list);
    void SetItem(TDragDropList* list, int index);
    void SetButtons();
};

// Runs the fields editor modally over the source; returns true when OK was
// chosen and `fields` rewritten. A missing source object raises before the
// window shows.
bool RunLumarFieldsEditor(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                          TStringGrid* stringGrid, TStringList& fields);

}  // namespace lumar
