#pragma once
// Editing cell formats that hang on list items, and font styles.
//
// The workbook pages list fields, option parts and strip styles as list
// items (ui/ListItems.h) whose attached data is the item's TxlsFormat,
// shared so that moving an item's contents moves its format and deleting
// the last item that holds it frees it. The XLSItem... functions change one
// attribute of an item's format; the dialog applies such an action
// (TXLSListItemProc) to each selected item. An item without a format is
// left alone.

#include <QIcon>
#include <QList>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

#include "platform/rtl/Graphics.h"
#include "xls/XLSFormat.h"

Q_DECLARE_METATYPE(std::shared_ptr<lumar::TxlsFormat>)

namespace lumar {

using TXLSListItemProc = std::function<void(QTreeWidgetItem* item)>;

// The images of the field lists, by index.
enum TFieldImage { fiNotExported, fiExported, fiUserFormat, fiOptionEntry };
QList<QIcon> FieldImages();

// The format attached to the item, or nullptr.
TxlsFormat* ItemFormat(const QTreeWidgetItem* item);
void SetItemFormat(QTreeWidgetItem* item, std::shared_ptr<TxlsFormat> format);

// Adds `style` to the font's styles when `include`, removes it otherwise.
void EditFontStyle(TFont& font, TFontStyle style, bool include);
void EditFontStyleXLS(TxlsFont& font, TxlsFontStyle style, bool include);

void XLSItemEditFontStyle(QTreeWidgetItem* item, TxlsFontStyle style, bool include);
void XLSItemSetUnderline(QTreeWidgetItem* item, TxlsFontUnderline underline);
void XLSItemSetHorAlignment(QTreeWidgetItem* item, TxlsHorizontalAlignment value);
void XLSItemSetVertAlignment(QTreeWidgetItem* item, TxlsVerticalAlignment value);

}  // namespace lumar
