// List items: contents moved within a list (caption, image and data move,
// the items stay), items moved between lists with the source's selection
// following, and images shown by index.

#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/QuestionScript.h"
#include "ui/ListItems.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Gives each item an image index equal to its position and ten times that as data, so "two" at
// position 1 reads two/1/10. The three parts can then be told apart, and a part left behind by a
// move is noticed.
void Fill(QTreeWidget& list, const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i) AddListItem(&list, captions[i], {}, i, i * 10);
}

// Writes each item as caption/image/data. Data that is no number reads as 0, so an item without
// data looks like the first one made by Fill.
QString Captions(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        out << QStringLiteral("%1/%2/%3").arg(item->text(0)).arg(ItemImageIndex(item)).arg(ItemData(item).toInt());
    }
    return out.join(u' ');
}

}  // namespace

using ListItems = TUiTest;

TEST_F(ListItems, SetListItemIndexMovesContentsAndLeavesTheItemsInPlace) {
    struct TCase {
        int From, To;
        const char* Expected;
    };
    // Moving 0 to 2 lifts the first contents out and lets the others shift up by one; it does not
    // swap the two ends. The same index, -1 and 3, which is one past the last of three items,
    // leave the list as it was.
    const TCase cases[] = {
        {0, 2, "two/1/10 three/2/20 one/0/0"},
        {2, 0, "three/2/20 one/0/0 two/1/10"},
        {1, 1, "one/0/0 two/1/10 three/2/20"},
        {1, -1, "one/0/0 two/1/10 three/2/20"},
        {1, 3, "one/0/0 two/1/10 three/2/20"},
    };
    for (const auto& c : cases) {
        QTreeWidget list;
        Fill(list, {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        // The pointer is kept to show that the item objects never change places: after a move from
        // 0 to 2 the same object is first and still selected, but now carries the contents of
        // "two".
        QTreeWidgetItem* first = list.topLevelItem(0);
        first->setSelected(true);
        SetListItemIndex(list.topLevelItem(c.From), c.To);
        EXPECT_EQ(Captions(list), QLatin1String(c.Expected)) << c.From << " -> " << c.To;
        EXPECT_EQ(list.topLevelItem(0), first);
        EXPECT_TRUE(first->isSelected()) << "selection stays with the item object";
    }
    // A null item is accepted and ignored, so callers may pass a selection that is empty.
    SetListItemIndex(nullptr, 0);
}

TEST_F(ListItems, MoveListItemCopiesCaptionAndDataAndSelectsTheSourcesNextItem) {
    QTreeWidget source, target;
    Fill(source, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Fill(target, {QStringLiteral("x"), QStringLiteral("y")});

    // The flag says whether the source item is deleted, and -1 appends to the target. The result
    // is the new item in the target, not the one passed in.
    QTreeWidgetItem* moved = MoveListItem(source.topLevelItem(1), &target, true, -1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Captions(source), QStringLiteral("a/0/0 c/2/20"));
    // Caption and data arrive, but the image does not: b had index 1 and comes in with -1. A
    // caller that wants an image must set it afterwards.
    EXPECT_EQ(Captions(target), QStringLiteral("x/0/0 y/1/10 b/-1/10"));
    EXPECT_EQ(source.currentItem(), source.topLevelItem(1)) << "c took b's place";
    EXPECT_TRUE(source.topLevelItem(1)->isSelected());

    // The last item: the new last one is selected. Index 0 inserts in front.
    MoveListItem(source.topLevelItem(1), &target, true, 0);
    // There was no item after c to take its place, so the selection falls back to a, the new last
    // item.
    EXPECT_EQ(source.currentItem(), source.topLevelItem(0));
    EXPECT_EQ(target.topLevelItem(0)->text(0), QStringLiteral("c"));
    // Past the end appends; without deleting, the source keeps its item.
    MoveListItem(source.topLevelItem(0), &target, false, 99);
    EXPECT_EQ(target.topLevelItem(target.topLevelItemCount() - 1)->text(0), QStringLiteral("a"));
    EXPECT_EQ(source.topLevelItemCount(), 1);
    // The last one leaves an empty list behind.
    MoveListItem(source.topLevelItem(0), &target, true, -1);
    EXPECT_EQ(source.topLevelItemCount(), 0);

    // Without an item or without a target list nothing can be moved, and the result is null, so a
    // caller must check it before use.
    EXPECT_EQ(MoveListItem(nullptr, &target, true, -1), nullptr);
    EXPECT_EQ(MoveListItem(target.topLevelItem(0), nullptr, true, -1), nullptr);
}

TEST_F(ListItems, ItemsShowTheListsImageOfTheirIndex) {
    QTreeWidget list;
    QPixmap red(8, 8), blue(8, 8);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    // The index is set before the list has images. It is stored with the item, and SetListImages
    // must then bring existing items up to date: index 1 shows blue.
    QTreeWidgetItem* item = AddListItem(&list, QStringLiteral("field"), {}, 1);
    EXPECT_TRUE(item->icon(0).isNull()) << "no images yet";
    SetListImages(&list, {QIcon(red), QIcon(blue)});
    EXPECT_EQ(item->icon(0).pixmap(8, 8).toImage().pixel(4, 4), QColor(Qt::blue).rgba());
    SetItemImageIndex(item, 0);
    EXPECT_EQ(item->icon(0).pixmap(8, 8).toImage().pixel(4, 4), QColor(Qt::red).rgba());
    // The list has two images, so 5 is out of range. The icon is cleared but the index is kept as
    // given, and it can be read back unchanged.
    SetItemImageIndex(item, 5);
    EXPECT_TRUE(item->icon(0).isNull());
    EXPECT_EQ(ItemImageIndex(item), 5);
}
