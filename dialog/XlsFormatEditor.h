#pragma once
// The cell-format editor of the workbook pages: the font, border, fill and
// aggregate tabs, the sample cell and the two reset buttons, editing the
// formats that hang on the entries of a list view (dialog/LumarFormatEdit.h).
//
// The editor does not own the lists. Its host says which list is shown
// (ListShown) and hands every list over with WatchList; from then on the
// editor follows the list's selection:
// - the current entry is the one whose format a change goes to first; with
//   several entries selected a change then goes to every other selected
//   entry too (the XLSUpdateItem... family copies the one attribute);
// - one selected entry is shown as it is; with several, the font, size,
//   border styles, pattern and aggregate show nothing where the selected
//   entries disagree;
// - choosing a background on an entry without a pattern gives it a solid
//   fill, and choosing "no pattern" makes the background white again;
// - Reset item resets the selected entries, Reset all (after a question)
//   every entry of the list shown; the CAPTION entry resets to bold.
//
// The export dialog's Excel page and the design-time field-format editor
// both build on this class; each adds its lists around it.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include "dialog/LumarFormatEdit.h"
#include "ui/OwnerDrawCombo.h"
#include "ui/PaintBox.h"
#include "ui/RadioGroup.h"
#include "xls/XLSFormat.h"

namespace lumar {

class TXlsFormatEditor : public QWidget {
public:
    explicit TXlsFormatEditor(QWidget* parent = nullptr);

    // ---- what the host supplies
    // The list whose entries are edited now (nullptr: none).
    std::function<QTreeWidget*()> ListShown;
    // Whether the aggregate may be chosen for an entry (default: always).
    std::function<bool(const QTreeWidgetItem*)> AggregateAllowed;
    // Follows the selection of `list` from now on.
    void WatchList(QTreeWidget* list);
    // Sets every visible text (the host may change them afterwards).
    void SetCaptions();
    // The installed font names into cbxXLSFont.
    void FillFontNames(const QStringList& names);

    // ---- entries
    QTreeWidgetItem* CurrentItem() const { return FCurrent; }
    // The host removes `item` from its list: it stops being current.
    void ForgetItem(const QTreeWidgetItem* item);
    // The selection rule for `list` (a change of its selection).
    void SelectionChanged(QTreeWidget* list);
    // The selection rule for the list shown, as after a change of its
    // first selected entry.
    void Refresh();
    void ShowXLSListItem(QTreeWidgetItem* item);
    void ShowXLSListItemM();
    // Runs `proc` on every selected entry of the list shown, in list order.
    void XLSUpdateSelItems(const TXLSListItemProc& proc);
    QList<QTreeWidgetItem*> SelectedEntries() const;

    // Gives the entry's format its defaults (the CAPTION entry: bold).
    static void ResetEntry(QTreeWidgetItem* item);

    // ---- the copy family: one attribute from the current entry's format
    void XLSUpdateItemFont(QTreeWidgetItem* item);
    void XLSUpdateItemFontSize(QTreeWidgetItem* item);
    void XLSUpdateItemFontColor(QTreeWidgetItem* item);
    void XLSUpdateItemFontBold(QTreeWidgetItem* item);
    void XLSUpdateItemFontItalic(QTreeWidgetItem* item);
    void XLSUpdateItemFontStrikeOut(QTreeWidgetItem* item);
    void XLSUpdateItemFontUnderline(QTreeWidgetItem* item);
    void XLSUpdateItemHorAlignment(QTreeWidgetItem* item);
    void XLSUpdateItemVertAlignment(QTreeWidgetItem* item);
    void XLSUpdateItemBorder(QTreeWidgetItem* item, int side);
    void XLSUpdateItemBorderColor(QTreeWidgetItem* item, int side);
    void XLSUpdateItemBorderTop(QTreeWidgetItem* item);
    void XLSUpdateItemBorderBottom(QTreeWidgetItem* item);
    void XLSUpdateItemBorderLeft(QTreeWidgetItem* item);
    void XLSUpdateItemBorderRight(QTreeWidgetItem* item);
    void XLSUpdateItemBorderTopColor(QTreeWidgetItem* item);
    void XLSUpdateItemBorderBottomColor(QTreeWidgetItem* item);
    void XLSUpdateItemBorderLeftColor(QTreeWidgetItem* item);
    void XLSUpdateItemBorderRightColor(QTreeWidgetItem* item);
    void XLSUpdateItemFillPattern(QTreeWidgetItem* item);
    void XLSUpdateItemFillBackground(QTreeWidgetItem* item);
    void XLSUpdateItemFillForeground(QTreeWidgetItem* item);
    void XLSUpdateItemAggregate(QTreeWidgetItem* item);
    void XLSUpdateItemSetDefault(QTreeWidgetItem* item);

    // ---- change handlers (also what a test calls for a person)
    void cbxXLSFontChange();
    void cbxXLSFontSizeChange();
    void btnFontColorClick();
    void btnFontStyleClick(TxlsFontStyle style);
    void btnUnderlineClick(QToolButton* button);
    void btnHorizontalClick(QToolButton* button);
    void btnVerticalClick(QToolButton* button);
    void btnBorderClick(int side);
    void cmbBorderChange(int side);
    void btnBorderColorClick(int side);
    void btnFillBackgroundClick();
    void btnFillForegroundClick();
    void cmbPatternChange();
    void rgXLSFunctionClick();
    void btnXLSResetItemClick();
    void btnXLSResetAllClick();
    // Resets every entry of the list shown and selects the entry at the
    // current entry's position again.
    void XLSResetAllItems();

    // Sides in the order of the border controls.
    enum TSide { sdTop, sdBottom, sdLeft, sdRight };

    // ---- controls
    QTabWidget* pcXLSDataFormat;
    QWidget* tshXLSFont;
    QWidget* tshXLSBorders;
    QWidget* tshXLSFill;
    QWidget* tshXLSAggregate;
    QLabel* laXLSFont;
    QComboBox* cbxXLSFont;
    QLabel* laXLSFontSize;
    QComboBox* cbxXLSFontSize;
    QPushButton* btnFontColor;
    TPaintBox* pbFontColor;
    QToolButton* btnFontBold;
    QToolButton* btnFontItalic;
    QToolButton* btnFontStrikeOut;
    QToolButton* btnUnderline[4];    // Single, SingleAccounting, Double, DoubleAccounting
    QToolButton* btnHorizontal[4];   // Left, Center, Right, Fill
    QToolButton* btnVertical[3];     // Top, Center, Bottom
    QToolButton* btnBorder[4];       // by TSide
    TOwnerDrawCombo* cmbBorder[4];
    QPushButton* btnBorderColor[4];
    TPaintBox* pbBorder[4];
    QPushButton* btnFillBackground;
    TPaintBox* pbFillBackground;
    QPushButton* btnFillForeground;
    TPaintBox* pbFillForeground;
    TOwnerDrawCombo* cmbPattern;
    TRadioGroup* rgXLSFunction;
    QLabel* laXLSSampleCell;
    TPaintBox* pbXLSCell;
    QPushButton* btnXLSResetItem;
    QPushButton* btnXLSResetAll;

private:
    void CreateFontTab();
    void CreateBordersTab();
    void CreateFillTab();
    void CreateAggregateTab();
    // A colour button with its swatch lying on it, painted with `color` of
    // the current entry.
    QPushButton* NewColorButton(QWidget* parent, const char* name, const char* swatchName, TPaintBox*& swatch,
                                std::function<TxlsColor(const TxlsFormat&)> color);
    QToolButton* NewToggle(QWidget* parent, const char* name, const QString& text);

    TxlsFormat* Current() const { return ItemFormat(FCurrent); }
    bool CanChange() const;
    // Applies `change` to the current entry and copies with `copy` to the
    // other selected entries.
    void Change(const std::function<void(TxlsFormat&)>& change,
                void (TXlsFormatEditor::*copy)(QTreeWidgetItem*));
    void CopyFromCurrent(QTreeWidgetItem* item, const std::function<void(TxlsFormat& to, const TxlsFormat& from)>& copy);
    void RepaintSwatches();
    void ShowBorders(const TxlsFormat& f);
    bool AggregateEnabledFor(const QList<QTreeWidgetItem*>& selected) const;
    void DrawBorderItem(int side, TQtCanvas& canvas, int index, const TRect& rect, bool selected);
    void DrawPatternItem(TQtCanvas& canvas, int index, const TRect& rect);

    QTreeWidgetItem* FCurrent = nullptr;
    // Set while the controls are being filled from a format: their change
    // signals must not write back.
    bool FShowing = false;
};

// The border of `side` (TXlsFormatEditor::TSide) of a format.
TxlsBorder& SideBorder(TxlsFormat& format, int side);
const TxlsBorder& SideBorder(const TxlsFormat& format, int side);

}  // namespace lumar
