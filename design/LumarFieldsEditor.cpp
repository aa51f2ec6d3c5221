// The fields editor window.

#include "design/LumarFieldsEditor.h"

#include <QHeaderView>

#include "design/LumarDesignConsts.h"
#include "engine/LumarCommon.h"
#include "platform/rtl/SysUtils.h"
#include "ui/QtText.h"

namespace lumar {

namespace {

// Builds the heading above a list. A QLabel does not fill its own background by default, so
// autofill is switched on; without it the palette change at the end would alter only the text
// colour.
QLabel* TitleLabel(QWidget* parent, const char* text, const QRect& geometry) {
    auto* label = new QLabel(AnsiToQString(text), parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Window-coloured text on a button-shadow background.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, p.color(QPalette::Base));
    label->setPalette(p);
    return label;
}

// Makes a tree widget look and act like a flat list box: one column, no header, no expand marks.
// Extended selection lets several lines be marked at once, which MoveSelected and
// GetFirstSelection rely on.
TDragDropList* ListBox(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new TDragDropList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setColumnCount(1);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// All four buttons share one column between the lists. The left list ends at 8 + 144 = 152 and the
// right one starts at 192, so a 24-pixel button at 160 leaves 8 pixels on each side.
QPushButton* SquareButton(QWidget* parent, const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(160, top, 24, 24);
    return button;
}

}  // namespace

TLumarFieldsEditorF::TLumarFieldsEditorF(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("LumarFieldsEditorF"));
    setWindowTitle(AnsiToQString(LDT_FieldsEditorCaption));
    SetClientSize(345, 255);

    SrcLabel = TitleLabel(this, LDT_AvailableFields, QRect(8, 8, 144, 18));
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    SrcList = ListBox(this, "SrcList", QRect(8, 27, 144, 185));
    DstLabel = TitleLabel(this, LDT_ExportedFields, QRect(192, 8, 144, 18));
    DstLabel->setObjectName(QStringLiteral("DstLabel"));
    DstList = ListBox(this, "DstList", QRect(192, 27, 144, 185));

    IncludeBtn = SquareButton(this, "IncludeBtn", ">", 44);
    IncAllBtn = SquareButton(this, "IncAllBtn", ">>", 76);
    ExcludeBtn = SquareButton(this, "ExcludeBtn", "<", 108);
    ExAllBtn = SquareButton(this, "ExAllBtn", "<<", 140);
    // DstList is still empty here. SetButtons works out the real state of all four buttons when
    // the form is shown.
    ExcludeBtn->setEnabled(false);
    ExAllBtn->setEnabled(false);

    Bevel = new QFrame(this);
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 217, 329, 2);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(182, 224, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(262, 224, 75, 25);
    BindModalResult(OKBtn, mrOk);
    BindModalResult(CancelBtn, mrCancel);

    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QPushButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QPushButton::clicked, this, [this] { ExcAllBtnClick(); });
    // A double click runs the same handler as the button, so it moves the whole selection and not
    // just the line that was hit.
    connect(SrcList, &QTreeWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(DstList, &QTreeWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    // Each list accepts a drag only from the other one. That fixes where the names come from, so
    // the drop handlers ignore the source and the position they are given.
    SrcList->OnDragOver = [this](QObject* source) { return SrcListDragOver(source); };
    SrcList->OnDragDrop = [this](QObject*, const QPoint&) { SrcListDragDrop(); };
    DstList->OnDragOver = [this](QObject* source) { return DstListDragOver(source); };
    DstList->OnDragDrop = [this](QObject*, const QPoint&) { DstListDragDrop(); };
}

void TLumarFieldsEditorF::FillFields(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                                     TStringGrid* stringGrid, const TStringList& fields) {
    TStringList available, exported;
    // The columns are fetched before the lists are cleared, so an error raised here leaves both
    // lists as they were.
    GetLumarColumns(source, dataSet, dbGrid, listView, stringGrid, fields, available, exported);
    SrcList->clear();
    DstList->clear();
    for (int i = 0; i < available.Count(); ++i) AddName(SrcList, AnsiToQString(available[i]));
    for (int i = 0; i < exported.Count(); ++i) AddName(DstList, AnsiToQString(exported[i]));
}

void TLumarFieldsEditorF::ApplyChanges(TStringList& fields) const {
    // The old names go first, so the result is exactly what DstList shows, from top to bottom. An
    // empty DstList gives an empty `fields`.
    fields.Clear();
    for (const QString& name : Names(DstList)) fields.Add(QStringToAnsi(name));
}

// Returns a copy of the texts, so the caller can go on to change or clear the list.
QStringList TLumarFieldsEditorF::Names(const TDragDropList* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

// Available names stand in the order a sorted list box keeps: alphabetical,
// ignoring case.
void TLumarFieldsEditorF::AddName(TDragDropList* list, const QString& name) {
    // The item is created without a parent; the list takes ownership when it is added or inserted
    // below.
    auto* item = new QTreeWidgetItem(QStringList{name});
    if (list != SrcList) {
        list->addTopLevelItem(item);
        return;
    }
    const std::string key = QStringToAnsi(name);
    int at = 0;
    // Stops at the first name greater than the new one. With "Age" and "Name" in the list, "id"
    // passes "Age", stops at "Name" and goes in at 1. Because of `<=`, a name equal to one already
    // there lands after it.
    while (at < list->topLevelItemCount() && CompareText(QStringToAnsi(list->topLevelItem(at)->text(0)), key) <= 0)
        ++at;
    list->insertTopLevelItem(at, item);
}

void TLumarFieldsEditorF::MoveSelected(TDragDropList* from, TDragDropList* to) {
    // Going backwards keeps the indexes of the lines not yet visited valid as lines are taken out.
    // It also means that names appended to DstList arrive in reverse: selecting A, B and C adds C,
    // B, A. In SrcList the sorted insert hides this.
    for (int i = from->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = from->topLevelItem(i);
        if (!item->isSelected()) continue;
        AddName(to, item->text(0));
        // takeTopLevelItem hands ownership back to the caller, so the old item has to be deleted
        // here. Its text was copied by AddName just before.
        delete from->takeTopLevelItem(i);
    }
}

// Gives the index of the topmost selected line, or -1 when nothing is selected. The button
// handlers read it before the move, because afterwards the selected lines are gone.
int TLumarFieldsEditorF::GetFirstSelection(const TDragDropList* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) return i;
    return -1;
}

void TLumarFieldsEditorF::SetItem(TDragDropList* list, int index) {
    list->setFocus();
    const int last = list->topLevelItemCount() - 1;
    if (index == -1)
        index = 0;
    else if (index > last)
        index = last;
    // In an empty list `last` is -1, so no index passes this test and only the focus and the
    // buttons change.
    if (index >= 0 && index <= last) {
        QTreeWidgetItem* item = list->topLevelItem(index);
        item->setSelected(true);
        list->setCurrentItem(item, 0, QItemSelectionModel::Select);
    }
    SetButtons();
}

// The buttons depend on whether a list has lines, not on whether one is selected.
void TLumarFieldsEditorF::SetButtons() {
    const bool src = SrcList->topLevelItemCount() > 0;
    const bool dst = DstList->topLevelItemCount() > 0;
    IncludeBtn->setEnabled(src);
    IncAllBtn->setEnabled(src);
    ExcludeBtn->setEnabled(dst);
    ExAllBtn->setEnabled(dst);
}

// Starts in the available list, or in the exported list when nothing is left to add. If both are
// empty, SetItem selects nothing.
void TLumarFieldsEditorF::FormShow() {
    SetButtons();
    if (SrcList->topLevelItemCount() > 0)
        SetItem(SrcList, 0);
    else
        SetItem(DstList, 0);
}

void TLumarFieldsEditorF::IncludeBtnClick() {
    const int first = GetFirstSelection(SrcList);
    MoveSelected(SrcList, DstList);
    SetItem(SrcList, first);
}

void TLumarFieldsEditorF::ExcludeBtnClick() {
    const int first = GetFirstSelection(DstList);
    MoveSelected(DstList, SrcList);
    SetItem(DstList, first);
}

void TLumarFieldsEditorF::IncAllBtnClick() {
    // Names are appended from top to bottom, so unlike MoveSelected this keeps their alphabetical
    // order, after any names already exported.
    for (const QString& name : Names(SrcList)) AddName(DstList, name);
    SrcList->clear();
    SetItem(SrcList, 0);
}

void TLumarFieldsEditorF::ExcAllBtnClick() {
    // AddName sorts each name into SrcList, so the export order is lost once everything is moved
    // back.
    for (const QString& name : Names(DstList)) AddName(SrcList, name);
    DstList->clear();
    SetItem(DstList, 0);
}

// A drop moves the other list's selected names; focus and selection stay.
void TLumarFieldsEditorF::DstListDragDrop() {
    // Holds back repainting until the whole selection has arrived. SetItem is not called on this
    // path, so the buttons are refreshed directly.
    DstList->setUpdatesEnabled(false);
    MoveSelected(SrcList, DstList);
    DstList->setUpdatesEnabled(true);
    SetButtons();
}

void TLumarFieldsEditorF::SrcListDragDrop() {
    SrcList->setUpdatesEnabled(false);
    MoveSelected(DstList, SrcList);
    SrcList->setUpdatesEnabled(true);
    SetButtons();
}

bool RunLumarFieldsEditor(TLumarSource source, TDataSet* dataSet, TDBGrid* dbGrid, TListView* listView,
                          TStringGrid* stringGrid, TStringList& fields) {
    TLumarFieldsEditorF form;
    // An error raised while filling leaves before the window is shown. `fields` is written only
    // after OK, so every other way out keeps the caller's list.
    form.FillFields(source, dataSet, dbGrid, listView, stringGrid, fields);
    if (form.ShowModal() != mrOk) return false;
    form.ApplyChanges(fields);
    return true;
}

}  // namespace lumar
