/*
 * Gives the items of a flat QTreeWidget an image index and attached data, and moves items within
 * and between lists. Index and data are stored in item roles, the icons in a property of the list,
 * and SetItemImageIndex derives the shown icon from the two. Reordering within a list rewrites
 * contents in place, while a move between lists builds a new item, so pointers to items behave
 * differently in the two cases.
 */
#include "ui/ListItems.h"

#include <algorithm>

namespace lumar {
namespace {

constexpr const char* kImagesProperty = "lumarListImages";

struct TItemContents {
    QString Caption;
    int ImageIndex;
    QVariant Data;
};

TItemContents Contents(const QTreeWidgetItem* item) {
    return {item->text(0), ItemImageIndex(item), ItemData(item)};
}

void SetContents(QTreeWidgetItem* item, const TItemContents& c) {
    item->setText(0, c.Caption);
    SetItemImageIndex(item, c.ImageIndex);
    SetItemData(item, c.Data);
}

}  // namespace

void SetListImages(QTreeWidget* list, const QList<QIcon>& images) {
    list->setProperty(kImagesProperty, QVariant::fromValue(images));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // Storing the same index again makes the item fetch its icon from the new images.
        SetItemImageIndex(item, ItemImageIndex(item));
    }
}

QVariant ItemData(const QTreeWidgetItem* item) { return item->data(0, ItemDataRole); }

void SetItemData(QTreeWidgetItem* item, const QVariant& data) { item->setData(0, ItemDataRole, data); }

int ItemImageIndex(const QTreeWidgetItem* item) {
    const QVariant v = item->data(0, ItemImageRole);
    // An unset role would convert to 0, which is the first image, so it is reported as -1.
    return v.isValid() ? v.toInt() : -1;
}

void SetItemImageIndex(QTreeWidgetItem* item, int index) {
    item->setData(0, ItemImageRole, index);
    QIcon icon;
    if (const QTreeWidget* list = item->treeWidget()) {
        const auto images = list->property(kImagesProperty).value<QList<QIcon>>();
        // An index outside the images is still stored but shows no icon; a later SetListImages
        // with enough images brings it up.
        if (index >= 0 && index < images.size()) icon = images[index];
    }
    item->setIcon(0, icon);
}

QTreeWidgetItem* AddListItem(QTreeWidget* list, const QString& caption, const QStringList& subItems,
                             int imageIndex, const QVariant& data) {
    // Constructing the item with the list appends it at once, so the image lookup below can
    // already reach the list's icons.
    auto* item = new QTreeWidgetItem(list, QStringList{caption} + subItems);
    SetItemImageIndex(item, imageIndex);
    SetItemData(item, data);
    return item;
}

int ItemIndex(const QTreeWidgetItem* item) {
    const QTreeWidget* list = item ? item->treeWidget() : nullptr;
    return list ? list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void SelectListItem(QTreeWidgetItem* item) {
    if (QTreeWidget* list = item ? item->treeWidget() : nullptr)
        list->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

void SetListItemIndex(QTreeWidgetItem* item, int index) {
    QTreeWidget* list = item ? item->treeWidget() : nullptr;
    if (!list || index < 0 || index >= list->topLevelItemCount()) return;
    const int old = list->indexOfTopLevelItem(item);
    if (old == index) return;
    // Saved first, because the loop overwrites this row. With A B C D, moving row 0 to index 2
    // copies B and C up one row, then puts A in row 2: B C A D. The pointer passed in still means
    // row 0, which now holds B.
    const TItemContents kept = Contents(item);
    const int step = index < old ? -1 : 1;
    for (int i = old; i != index; i += step)
        SetContents(list->topLevelItem(i), Contents(list->topLevelItem(i + step)));
    SetContents(list->topLevelItem(index), kept);
}

QTreeWidgetItem* MoveListItem(QTreeWidgetItem* item, QTreeWidget* list, bool deleteSource, int index) {
    if (!item || !list) return nullptr;
    QTreeWidget* source = item->treeWidget();
    const int position = source ? source->indexOfTopLevelItem(item) : -1;

    auto* moved = new QTreeWidgetItem(QStringList{item->text(0)});
    SetItemData(moved, ItemData(item));
    if (index < 0 || index > list->topLevelItemCount())
        list->addTopLevelItem(moved);
    else
        list->insertTopLevelItem(index, moved);
    // The source's image index is not carried over; a caller that wants an icon sets it on the
    // returned item.
    SetItemImageIndex(moved, -1);

    // Deleting an item also takes it out of its tree, so the count below no longer includes it.
    if (deleteSource) delete item;
    // If the last of three rows was deleted, position 2 is clamped to 1, the new last row. The
    // count check also keeps the upper bound of clamp from falling below 0.
    if (source && source->topLevelItemCount() > 0)
        SelectListItem(source->topLevelItem(std::clamp(position, 0, source->topLevelItemCount() - 1)));
    return moved;
}

}  // namespace lumar
