// The Excel page: three lists of cell formats (one entry per field, the
// four sheet parts, the strip styles) beside the cell-format editor, which
// edits the selected entries of the list shown; the strip styles' tool bar
// and style files; and the sheet's page header, footer and title.
//
// Each entry carries its own TxlsFieldFormat (dialog/LumarFormatEdit.h),
// freed with the entry. The field entries follow the exported fields:
// exported ones first, in export order (CorrectXLSFieldsList).

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialog/LumarDialogBindings.h"
#include "dialog/LumarDialogForm.h"
#include "engine/LumarCommon.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "ui/CodePageEdit.h"
#include "ui/ListItems.h"
#include "ui/Questions.h"

namespace lumar {

namespace {

// Each list entry owns a format object through a shared pointer in its item data, and the editor
// works on the entries of whichever list CurrXLSListView names. CreateXLSPage builds the widgets
// and connections; FillXLSLists, AddXLSFieldEntry and the style handlers then supply entries, and
// CorrectXLSFieldsList brings the field entries in line with the exported fields. Code that
// changes formats or entries behind the editor's back calls its Refresh or selects an entry again.
// Before an entry is deleted, the editor must be told to forget it, because it keeps a pointer to
// its current item.
constexpr int imgFieldOff = 0, imgFieldOn = 1, imgStyle = 2, imgOption = 3;
const char* const StyleSection = "XLS_STYLE_";

// Returned as a pointer to the base type because a QVariant remembers the exact type put into it:
// field and style entries must be stored under the same type to be read back in one way. The
// shared pointer still destroys the object as the derived type.
std::shared_ptr<TxlsFormat> NewEntryFormat() {
    auto f = std::make_shared<TxlsFieldFormat>();
    f->SetDefault();
    return f;
}

QString Text(const char* ansi) { return AnsiToQString(ansi); }

QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = NewControl<QToolButton>(parent, name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// ------------------------------------------------------------ building

void TLumarDialogF::CreateXLSPage() {
    auto* column = new QVBoxLayout(tshXLS);
    pcXLS = NewControl<QTabWidget>(tshXLS, "pcXLS");
    tshXLSDataFormat = NewControl<QWidget>(pcXLS, "tshXLSDataFormat");
    tshXLSAdvanced = NewControl<QWidget>(pcXLS, "tshXLSAdvanced");
    // The tabs are added without captions; SetCaptions supplies them later. The order of the
    // addTab calls is the order on screen.
    pcXLS->addTab(tshXLSDataFormat, QString());
    pcXLS->addTab(tshXLSAdvanced, QString());
    column->addWidget(pcXLS);

    // The data-format tab: the three lists, then the editor of the list shown.
    pcXLSFormats = NewControl<QTabWidget>(tshXLSDataFormat, "pcXLSFormats");
    tshXLSFields = NewControl<QWidget>(pcXLSFormats, "tshXLSFields");
    tshXLSOptions = NewControl<QWidget>(pcXLSFormats, "tshXLSOptions");
    pcXLSFormats->addTab(tshXLSFields, QString());
    pcXLSFormats->addTab(tshXLSOptions, QString());
    // CreateXLSStylesTab uses pcXLSFormats as parent and creates lstXLSStyles, so it has to run
    // after the one is made and before the other is watched below.
    pcXLSFormats->addTab(CreateXLSStylesTab(), QString());
    lstXLSFields = NewFieldList(tshXLSFields, "lstXLSFields");
    // Several fields can be selected together, so one change in the editor can apply to all of
    // them.
    lstXLSFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstXLSOptions = NewFieldList(tshXLSOptions, "lstXLSOptions");
    for (auto [page, list] : {std::pair{tshXLSFields, lstXLSFields}, std::pair{tshXLSOptions, lstXLSOptions}}) {
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(list);
    }
    pcXLSFormats->setMinimumWidth(235);

    XLSEditor = new TXlsFormatEditor(tshXLSDataFormat);
    // The editor asks for the list each time it needs it, so it follows a change of tab without
    // being handed a new list.
    XLSEditor->ListShown = [this] { return CurrXLSListView(); };
    // The aggregate is a field's: only the fields list offers it.
    XLSEditor->AggregateAllowed = [this](const QTreeWidgetItem* item) { return item->treeWidget() == lstXLSFields; };
    for (QTreeWidget* list : {lstXLSFields, lstXLSOptions, lstXLSStyles}) XLSEditor->WatchList(list);
    connect(lstXLSStyles, &QTreeWidget::itemSelectionChanged, this, [this] { XLSShowStyleButtons(); });
    // Connected only now, after the tabs were added and the editor was made. Adding the first tab
    // already emits currentChanged, and pcXLSFormatsChange uses XLSEditor.
    connect(pcXLSFormats, &QTabWidget::currentChanged, this, [this] { pcXLSFormatsChange(); });
    auto* data = new QHBoxLayout(tshXLSDataFormat);
    data->addWidget(pcXLSFormats);
    data->addWidget(XLSEditor, 1);

    laXLSPageHeader = NewControl<QLabel>(tshXLSAdvanced, "laXLSPageHeader");
    edXLSPageHeader = NewControl<QLineEdit>(tshXLSAdvanced, "edXLSPageHeader");
    laXLSPageFooter = NewControl<QLabel>(tshXLSAdvanced, "laXLSPageFooter");
    edXLSPageFooter = NewControl<QLineEdit>(tshXLSAdvanced, "edXLSPageFooter");
    laXLSSheetTitle = NewControl<QLabel>(tshXLSAdvanced, "laXLSSheetTitle");
    edXLSSheetTitle = NewControl<QLineEdit>(tshXLSAdvanced, "edXLSSheetTitle");
    for (QLineEdit* edit : {edXLSPageHeader, edXLSPageFooter, edXLSSheetTitle}) KeepToCodePage(edit);
    auto* advanced = new QFormLayout(tshXLSAdvanced);
    advanced->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    advanced->addRow(laXLSPageHeader, edXLSPageHeader);
    advanced->addRow(laXLSPageFooter, edXLSPageFooter);
    advanced->addRow(laXLSSheetTitle, edXLSSheetTitle);

    // Typed text goes through the setters and not straight into FState, so typing and setting from
    // code follow the same path.
    OnTextChange(edXLSPageHeader, this, [this](const std::string& t) { SetXLSPageHeader(t); });
    OnTextChange(edXLSPageFooter, this, [this](const std::string& t) { SetXLSPageFooter(t); });
    OnTextChange(edXLSSheetTitle, this, [this](const std::string& t) { SetXLSSheetTitle(t); });
}

// Builds the third tab of pcXLSFormats and returns it without adding it; the caller does that,
// which keeps the tab order in one place.
QWidget* TLumarDialogF::CreateXLSStylesTab() {
    tshXLSStyles = NewControl<QWidget>(pcXLSFormats, "tshXLSStyles");
    lstXLSStyles = NewFieldList(tshXLSStyles, "lstXLSStyles");
    rgXLSStripStyle = new TRadioGroup(tshXLSStyles, 3);
    rgXLSStripStyle->setObjectName(QStringLiteral("rgXLSStripStyle"));
    // One item for each value from ssNone to ssRow, so that index and enum value agree.
    for (int i = ssNone; i <= ssRow; ++i) rgXLSStripStyle->AddItem(QString());
    tbtAddXLSStyle = NewToolButton(tshXLSStyles, "tbtAddXLSStyle", QStringLiteral("+"));
    tbtDelXLSStyle = NewToolButton(tshXLSStyles, "tbtDelXLSStyle", QStringLiteral("\u2212"));
    tbtUpXLSStyle = NewToolButton(tshXLSStyles, "tbtUpXLSStyle", QStringLiteral("\u2191"));
    tbtDownXLSStyle = NewToolButton(tshXLSStyles, "tbtDownXLSStyle", QStringLiteral("\u2193"));
    tbtLoadXLSStyle = NewToolButton(tshXLSStyles, "tbtLoadXLSStyle", QString());
    tbtSaveXLSStyle = NewToolButton(tshXLSStyles, "tbtSaveXLSStyle", QString());
    tbtLoadXLSStyle->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    tbtSaveXLSStyle->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (QToolButton* b : {tbtAddXLSStyle, tbtDelXLSStyle, tbtUpXLSStyle, tbtDownXLSStyle}) bar->addWidget(b);
    bar->addSpacing(6);   // the separator
    bar->addWidget(tbtLoadXLSStyle);
    bar->addWidget(tbtSaveXLSStyle);
    bar->addStretch();
    auto* l = new QVBoxLayout(tshXLSStyles);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(rgXLSStripStyle);
    l->addLayout(bar);
    l->addWidget(lstXLSStyles);

    // With no item selected the index is -1, which is no strip style, so nothing is stored then.
    rgXLSStripStyle->OnClick = [this] {
        if (rgXLSStripStyle->ItemIndex() >= 0)
            SetXLSStripStyle(static_cast<TxlsStripStyle>(rgXLSStripStyle->ItemIndex()));
    };
    connect(tbtAddXLSStyle, &QToolButton::clicked, this, [this] { tbtAddXLSStyleClick(); });
    connect(tbtDelXLSStyle, &QToolButton::clicked, this, [this] { tbtDelXLSStyleClick(); });
    connect(tbtUpXLSStyle, &QToolButton::clicked, this, [this] { tbtUpXLSStyleClick(); });
    connect(tbtDownXLSStyle, &QToolButton::clicked, this, [this] { tbtDownXLSStyleClick(); });
    connect(tbtLoadXLSStyle, &QToolButton::clicked, this, [this] { tbtLoadXLSStyleClick(); });
    connect(tbtSaveXLSStyle, &QToolButton::clicked, this, [this] { tbtSaveXLSStyleClick(); });
    return tshXLSStyles;
}

// ------------------------------------------------------------ filling

// Empties the field list and makes the four option entries, copies of the
// Excel export's sheet-part formats.
void TLumarDialogF::FillXLSLists() {
    // clear() deletes the items, so the editor has to let go of its current one first.
    XLSEditor->ForgetItem(XLSEditor->CurrentItem());
    lstXLSFields->clear();
    lstXLSOptions->clear();
    // The options object is only a temporary carrier: the formats live on in the item data after
    // it is gone. The strip-style list is not touched.
    TExportOptions o;
    FillXlsEntries(o, XLSExp);
    for (const TXlsEntry& e : o.XlsOptions)
        AddListItem(lstXLSOptions, AnsiToQString(e.Caption), {}, imgOption, QVariant::fromValue(e.Format));
    // Filled once. A later call finds the box non-empty and leaves its choice alone.
    if (XLSEditor->cbxXLSFont->count() == 0) XLSEditor->FillFontNames(QFontDatabase::families());
}

// The caption is the field's name, and CorrectXLSFieldsList finds the entry by it. A new entry
// counts as exported until that method says otherwise.
void TLumarDialogF::AddXLSFieldEntry(const QString& fieldName) {
    AddListItem(lstXLSFields, fieldName, {}, imgFieldOn, QVariant::fromValue(NewEntryFormat()));
}

// Marks and reorders the entries after the exported fields. With entries A, B, C, D and exported
// fields C, A, the first pass moves C to the front (C, A, B, D) and the second finds A already at
// index 1. B and D then get the "off" image and keep their order behind the exported ones.
void TLumarDialogF::CorrectXLSFieldsList() {
    const QStringList exported = ListCaptions(lstExportedFields);
    const int count = lstXLSFields->topLevelItemCount();
    // No exported field chosen means that all of them are exported, so every entry is marked on
    // and the order stays.
    if (exported.isEmpty()) {
        for (int i = 0; i < count; ++i) SetItemImageIndex(lstXLSFields->topLevelItem(i), imgFieldOn);
        return;
    }
    for (int i = 0; i < exported.size(); ++i)
        for (int j = 0; j < count; ++j) {
            QTreeWidgetItem* entry = lstXLSFields->topLevelItem(j);
            if (entry->text(0).compare(exported[i], Qt::CaseInsensitive) != 0) continue;
            SetItemImageIndex(entry, imgFieldOn);
            SetListItemIndex(entry, i);
            // The move has shifted the entries under j, so the search must end here and start
            // afresh for the next field.
            break;
        }
    // Only the image changes. The entry stays with its format, so a field that is taken out and
    // added again later keeps its settings.
    for (int j = count - 1; j >= 0; --j) {
        QTreeWidgetItem* entry = lstXLSFields->topLevelItem(j);
        if (!exported.contains(entry->text(0), Qt::CaseInsensitive)) SetItemImageIndex(entry, imgFieldOff);
    }
    XLSEditor->Refresh();
}

// ------------------------------------------------------------ lists shown

QTreeWidget* TLumarDialogF::CurrXLSListView() const {
    QWidget* tab = pcXLSFormats->currentWidget();
    if (tab == tshXLSFields) return lstXLSFields;
    if (tab == tshXLSOptions) return lstXLSOptions;
    if (tab == tshXLSStyles) return lstXLSStyles;
    // Reached when the tab widget has no current page; callers must allow for a null list.
    return nullptr;
}

void TLumarDialogF::pcXLSFormatsChange() {
    QTabWidget* tabs = XLSEditor->pcXLSDataFormat;
    // When a hidden tab was the current one, Qt moves to another tab, so the aggregate page does
    // not stay open for an option or a style.
    tabs->setTabVisible(tabs->indexOf(XLSEditor->tshXLSAggregate), CurrXLSListView() == lstXLSFields);
    QTreeWidget* list = CurrXLSListView();
    // Without a selection the editor is left as it is; PrepareXLSPage is what makes a selection
    // when there is none.
    if (list && !list->selectedItems().isEmpty()) XLSEditor->Refresh();
}

// The page became current (or the window was initialised): the entry of
// the list shown gets the focus mark and the selection.
void TLumarDialogF::PrepareXLSPage() {
    if (pcXLS->currentWidget() == nullptr) pcXLS->setCurrentWidget(tshXLSDataFormat);
    // Called directly because currentChanged is not emitted for a tab that is current already, and
    // the aggregate tab must still be shown or hidden.
    pcXLSFormatsChange();
    QTreeWidget* list = CurrXLSListView();
    if (!list || list->topLevelItemCount() == 0) return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // An existing selection is kept: NoUpdate moves only the focus mark, while a plain
    // setCurrentItem would reduce several selected fields to one.
    if (selected.isEmpty()) SelectListItem(list->topLevelItem(0));
    else list->setCurrentItem(selected.first(), 0, QItemSelectionModel::NoUpdate);
    // During initialisation the page may not be visible yet, and the focus then stays where it is.
    if (tshXLS->isVisible()) list->setFocus();
    XLSEditor->Refresh();
}

// Works on all three lists, not just the one shown, and keeps the entries themselves. The editor
// is refreshed once, after the last list.
void TLumarDialogF::XLSResetAllItems_A() {
    for (QTreeWidget* list : {lstXLSFields, lstXLSOptions, lstXLSStyles}) {
        const TUpdateBracket bracket(list);
        for (int i = 0; i < list->topLevelItemCount(); ++i) TXlsFormatEditor::ResetEntry(list->topLevelItem(i));
    }
    XLSEditor->Refresh();
}

// ------------------------------------------------------------ strip styles

int TLumarDialogF::SelectedStyle() const {
    const QList<QTreeWidgetItem*> selected = lstXLSStyles->selectedItems();
    // -1 stands for "nothing selected", and the callers rely on it in their range tests.
    return selected.isEmpty() ? -1 : lstXLSStyles->indexOfTopLevelItem(selected.first());
}

// The item data holds a share of the format, so a caller that kept its own pointer can go on
// filling the same object.
QTreeWidgetItem* TLumarDialogF::AddXLSStyleEntry(const QString& caption, std::shared_ptr<TxlsFormat> format) {
    return AddListItem(lstXLSStyles, caption, {}, imgStyle, QVariant::fromValue(std::move(format)));
}

// With three styles, index 0 enables Down but not Up, index 2 enables Up but not Down, and no
// selection (-1) disables Delete, Up and Down. Saving needs only a non-empty list, not a
// selection.
void TLumarDialogF::XLSShowStyleButtons() {
    const int p = SelectedStyle(), count = lstXLSStyles->topLevelItemCount();
    tbtDelXLSStyle->setEnabled(p >= 0);
    tbtUpXLSStyle->setEnabled(p >= 1 && count >= 2);
    tbtDownXLSStyle->setEnabled(p >= 0 && count >= 2 && p < count - 1);
    tbtSaveXLSStyle->setEnabled(count > 0);
    tbtAddXLSStyle->setEnabled(true);
    tbtLoadXLSStyle->setEnabled(true);
}

// Captions count from 1 by position, so the entry at index 2 gets number 3. The inner block ends
// the update bracket before the selection is made again.
void TLumarDialogF::XLSRenumStyles() {
    const int p = SelectedStyle();
    {
        const TUpdateBracket bracket(lstXLSStyles);
        for (int i = 0; i < lstXLSStyles->topLevelItemCount(); ++i)
            lstXLSStyles->topLevelItem(i)->setText(0, Text(LED_XLS_StyleItem) + QString::number(i + 1));
    }
    if (p >= 0) SelectListItem(lstXLSStyles->topLevelItem(p));
}

void TLumarDialogF::tbtAddXLSStyleClick() {
    // The count is taken before the entry is added: with two styles in the list the new one gets
    // number 3.
    const QString caption = Text(LED_XLS_StyleItem) + QString::number(lstXLSStyles->topLevelItemCount() + 1);
    SelectListItem(AddXLSStyleEntry(caption, NewEntryFormat()));
    lstXLSStyles->setFocus();
    XLSShowStyleButtons();
}

void TLumarDialogF::tbtDelXLSStyleClick() {
    const int p = SelectedStyle();
    if (p < 0) return;
    QTreeWidgetItem* item = lstXLSStyles->topLevelItem(p);
    // Must come before the delete, or the editor would be left with a pointer to a destroyed item.
    XLSEditor->ForgetItem(item);
    delete item;   // frees its format with it
    const int count = lstXLSStyles->topLevelItemCount();
    // The entry that moved up into the gap is selected, or the last one if the end was deleted: of
    // three styles, deleting index 0 selects index 0 again, and deleting index 2 selects index 1.
    // After the last style is gone nothing is selected.
    if (count > 0) SelectListItem(lstXLSStyles->topLevelItem(p < count ? p : count - 1));
    XLSRenumStyles();
    lstXLSStyles->setFocus();
    XLSShowStyleButtons();
}

namespace {

// The formats of the styles at `from` and `to` change places (the captions
// keep their order); the style at `to` is selected.
void SwapStyles(QTreeWidget* list, int from, int to) {
    QTreeWidgetItem* a = list->topLevelItem(from);
    QTreeWidgetItem* b = list->topLevelItem(to);
    // This copy keeps the first format alive while its entry is given the other one; no format is
    // duplicated, only the pointers change places.
    const QVariant data = ItemData(a);
    SetItemData(a, ItemData(b));
    SetItemData(b, data);
    SelectListItem(b);
}

}  // namespace

void TLumarDialogF::tbtUpXLSStyleClick() {
    const int p = SelectedStyle();
    // Covers both no selection (-1) and the first style (0), which has nothing above it.
    if (p < 1) return;
    SwapStyles(lstXLSStyles, p, p - 1);
    XLSEditor->Refresh();
}

void TLumarDialogF::tbtDownXLSStyleClick() {
    const int p = SelectedStyle();
    // The last style has nothing below it: with three styles, index 1 may move and index 2 may
    // not.
    if (p < 0 || p > lstXLSStyles->topLevelItemCount() - 2) return;
    SwapStyles(lstXLSStyles, p, p + 1);
    XLSEditor->Refresh();
}

void TLumarDialogF::tbtSaveXLSStyleClick() {
    if (const std::optional<std::string> name = PickFileName(sdXLSStyle)) {
        HandleErrors([&] { XLSSaveStyle(*name); });
    }
}

void TLumarDialogF::tbtLoadXLSStyleClick() {
    if (const std::optional<std::string> name = PickFileName(odXLSStyle)) {
        // The call runs inside HandleErrors because reading a style can fail on a bad value.
        HandleErrors([&] { XLSLoadStyle(*name); });
    }
}

void TLumarDialogF::XLSSaveStyle(const std::string& fileName) {
    TIniFile ini(fileName, false);
    // Old sections must go first. Saving three styles over a file with five would otherwise leave
    // XLS_STYLE_3 and XLS_STYLE_4 behind, and loading would bring them back.
    ClearIniFile(ini);
    for (int i = 0; i < lstXLSStyles->topLevelItemCount(); ++i)
        ItemFormat(lstXLSStyles->topLevelItem(i))->SaveToIniFile(ini, StyleSection + std::to_string(i));
    ini.UpdateFile();
}

void TLumarDialogF::XLSLoadStyle(const std::string& fileName) {
    {
        const TUpdateBracket bracket(lstXLSStyles);
        // The loaded styles replace the list instead of being added to it, so the editor must drop
        // its current item before clear() deletes the entries.
        XLSEditor->ForgetItem(XLSEditor->CurrentItem());
        lstXLSStyles->clear();
        const TIniFile ini(fileName);
        TStringList sections;
        ini.ReadSections(sections);
        // The styles come in the order of the sections as read, not sorted by their number.
        for (int i = 0; i < sections.Count(); ++i) {
            const std::string& name = sections[i];
            // The 10 is the length of StyleSection and must change with it. The size test comes
            // first so that shorter names are passed over, and sections of other kinds are
            // skipped, so they do no harm in the file.
            if (name.size() < 10 || !SameText(std::string_view(name).substr(0, 10), StyleSection)) continue;
            auto format = NewEntryFormat();
            // The entry stands before its keys are read: a bad value keeps
            // what was read before it, in the list.
            AddXLSStyleEntry(Text(LED_XLS_StyleItem) + AnsiToQString(name.substr(10)), format);
            // Fills the object the entry already holds, since both share one pointer.
            format->LoadFromIniFile(ini, name);
        }
    }
    // A file without style sections leaves the list empty, and then there is nothing to select.
    if (lstXLSStyles->topLevelItemCount() > 0) {
        lstXLSStyles->setFocus();
        SelectListItem(lstXLSStyles->topLevelItem(0));
    }
    XLSShowStyleButtons();
}

}  // namespace lumar
