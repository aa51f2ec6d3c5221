/*
 * Reads and edits the TxlsFormat stored in a tree item's data. SetItemFormat wraps a shared
 * pointer in a QVariant and ItemFormat unwraps it, so the XLSItem functions edit the stored object
 * in place, and items sharing one format change together.
 */
#include "dialog/LumarFormatEdit.h"

#include <utility>

#include "ui/ListItems.h"

namespace lumar {

TxlsFormat* ItemFormat(const QTreeWidgetItem* item) {
    if (!item) return nullptr;
    // The temporary shared pointer dies here, so the raw pointer stays valid only while the item's
    // data, or another owner, still holds the format. Data of another type yields null.
    return ItemData(item).value<std::shared_ptr<TxlsFormat>>().get();
}

void SetItemFormat(QTreeWidgetItem* item, std::shared_ptr<TxlsFormat> format) {
    SetItemData(item, QVariant::fromValue(std::move(format)));
}

void EditFontStyle(TFont& font, TFontStyle style, bool include) {
    font.SetStyle(include ? font.Style() | FontStyle(style) : font.Style() & ~FontStyle(style));
}

void EditFontStyleXLS(TxlsFont& font, TxlsFontStyle style, bool include) {
    font.SetStyle(TxlsFontStyles(font.Style()).Set(style, include));
}

void XLSItemEditFontStyle(QTreeWidgetItem* item, TxlsFontStyle style, bool include) {
    if (TxlsFormat* f = ItemFormat(item)) EditFontStyleXLS(f->Font(), style, include);
}

void XLSItemSetUnderline(QTreeWidgetItem* item, TxlsFontUnderline underline) {
    if (TxlsFormat* f = ItemFormat(item)) f->Font().SetUnderline(underline);
}

void XLSItemSetHorAlignment(QTreeWidgetItem* item, TxlsHorizontalAlignment value) {
    if (TxlsFormat* f = ItemFormat(item)) f->Alignment().SetHorizontal(value);
}

void XLSItemSetVertAlignment(QTreeWidgetItem* item, TxlsVerticalAlignment value) {
    if (TxlsFormat* f = ItemFormat(item)) f->Alignment().SetVertical(value);
}

}  // namespace lumar
