/*
 * Edits workbook cell formats for the entries selected in a tree list, through four tabs of
 * controls and a sample cell. A selection change picks one current entry and loads its format into
 * the controls; with several entries selected, choosers whose values disagree are blanked. A
 * user's edit takes the opposite path: the handler asks CanChange, writes to the current entry's
 * format through Change, and a matching copy member carries that one property to the other
 * selected entries. FShowing is raised while code fills the controls, so that their change signals
 * are not taken for edits. FCurrent is a plain pointer into the list, so the editor has to be told
 * through ForgetItem when that entry goes away.
 */
#include "dialog/XlsFormatEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QVBoxLayout>

#include "dialog/LumarDialogConsts.h"
#include "dialog/LumarPreview.h"
#include "dialog/LumarXLSColorEditor.h"
#include "engine/LumarConsts.h"
#include "platform/rtl/SysUtils.h"
#include "ui/Controls.h"
#include "ui/ListItems.h"
#include "ui/QtText.h"
#include "ui/Questions.h"
#include "xls/XLSColors.h"
#include "xls/XLSOptions.h"

namespace lumar {

namespace {

// The two counts are the numbers of rows in the choosers. A row index is cast straight to
// TxlsBorderStyle or TxlsPattern, so the rows have to follow the enum values from 0 without gaps.
constexpr int BorderStyleCount = 14, PatternCount = 19, ChooserItemHeight = 16;

// The position in this array is the side number used throughout the borders tab, so the order has
// to agree with sdTop, sdBottom, sdLeft and then right. The words also become parts of object
// names, such as btnBorderTopColor.
const char* const SideNames[4] = {"Top", "Bottom", "Left", "Right"};
// Parallel to btnUnderline: entry i is the value of button i. fulNone has no button and shows as a
// group with nothing down.
const TxlsFontUnderline UnderlineValues[4] = {fulSingle, fulSingleAccounting, fulDouble, fulDoubleAccounting};
// Parallel to btnHorizontal. halGeneral has no button; it is what remains when the last button is
// lifted.
const TxlsHorizontalAlignment HorizontalValues[4] = {halLeft, halCenter, halRight, halFill};
// Parallel to btnVertical. A format whose value is not among these three shows with no button
// down.
const TxlsVerticalAlignment VerticalValues[3] = {valTop, valCenter, valBottom};

QString Text(const char* ansi) { return AnsiToQString(ansi); }

// Gives the position of a button in its group, or -1 when it is not there. The click handlers use
// the result directly as an array subscript, so they have to pass a button of that same group.
int IndexOf(QToolButton* const* buttons, int count, const QToolButton* button) {
    for (int i = 0; i < count; ++i)
        if (buttons[i] == button) return i;
    return -1;
}

// At most one button of a group is down; `clicked` may be up.
void KeepOnlyDown(QToolButton* const* buttons, int count, const QToolButton* clicked) {
    // When the clicked button came up, the condition fails for all the others and nothing changes.
    // setChecked does not emit clicked, so lifting the neighbours starts no further handlers.
    for (int i = 0; i < count; ++i)
        if (buttons[i] != clicked && clicked->isChecked()) buttons[i]->setChecked(false);
}

}  // namespace

// Returns a reference into the format, so setting a style or colour on the result changes the
// format itself. The default branch makes any number other than the three named sides mean the
// right border.
TxlsBorder& SideBorder(TxlsFormat& format, int side) {
    switch (side) {
        case TXlsFormatEditor::sdTop: return format.Borders().Top();
        case TXlsFormatEditor::sdBottom: return format.Borders().Bottom();
        case TXlsFormatEditor::sdLeft: return format.Borders().Left();
        default: return format.Borders().Right();
    }
}

// Reuses the switch above for read access. The cast is confined to this line, since the result is
// const again and callers cannot write through it.
const TxlsBorder& SideBorder(const TxlsFormat& format, int side) {
    return SideBorder(const_cast<TxlsFormat&>(format), side);
}

// ------------------------------------------------------------ building

TXlsFormatEditor::TXlsFormatEditor(QWidget* parent) : QWidget(parent) {
    // The tabs and buttons have to exist before SetCaptions runs at the end, because it sets texts
    // and hints on controls from all four tabs.
    setObjectName(QStringLiteral("XlsFormatEditor"));
    pcXLSDataFormat = NewControl<QTabWidget>(this, "pcXLSDataFormat");
    CreateFontTab();
    CreateBordersTab();
    CreateFillTab();
    CreateAggregateTab();

    laXLSSampleCell = NewControl<QLabel>(this, "laXLSSampleCell");
    pbXLSCell = NewControl<TPaintBox>(this, "pbXLSCell");
    pbXLSCell->setFixedSize(110, 40);
    // The format is looked up when the box paints, not when it is set up. After an edit it is
    // therefore enough to invalidate the box, and without a current entry nothing is drawn.
    pbXLSCell->OnPaint = [this](TPaintBox& box) {
        if (const TxlsFormat* f = Current()) DrawXLSCell(box, *f);
    };
    btnXLSResetItem = NewControl<QPushButton>(this, "btnXLSResetItem");
    btnXLSResetAll = NewControl<QPushButton>(this, "btnXLSResetAll");
    connect(btnXLSResetItem, &QPushButton::clicked, this, [this] { btnXLSResetItemClick(); });
    connect(btnXLSResetAll, &QPushButton::clicked, this, [this] { btnXLSResetAllClick(); });

    auto* side = new QVBoxLayout;
    side->addWidget(laXLSSampleCell);
    side->addWidget(pbXLSCell);
    side->addStretch();
    side->addWidget(btnXLSResetItem);
    side->addWidget(btnXLSResetAll);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare width to the tabs; the column with the sample and the reset
    // buttons keeps its natural width.
    row->addWidget(pcXLSDataFormat, 1);
    row->addLayout(side);
    SetCaptions();
}

// A checkable button has already flipped by the time clicked is emitted, so the handlers read
// isChecked as the new state, not the old one.
QToolButton* TXlsFormatEditor::NewToggle(QWidget* parent, const char* name, const QString& text) {
    auto* button = NewControl<QToolButton>(parent, name);
    button->setCheckable(true);
    button->setText(text);
    button->setFixedSize(26, 24);
    return button;
}

// Builds a button with a small colour box on it and hands the box back through `swatch`. The box
// keeps no colour of its own: `color` reads it from the current format at each paint, so callers
// only have to invalidate the box after a change.
QPushButton* TXlsFormatEditor::NewColorButton(QWidget* parent, const char* name, const char* swatchName,
                                              TPaintBox*& swatch, std::function<TxlsColor(const TxlsFormat&)> color) {
    auto* button = NewControl<QPushButton>(parent, name);
    button->setFixedSize(34, 24);
    swatch = NewControl<TPaintBox>(button, swatchName);
    swatch->setGeometry(7, 6, 20, 12);
    // The button takes the clicks; the swatch follows it while it is down.
    swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    TPaintBox* box = swatch;
    swatch->OnPaint = [this, color](TPaintBox& b) {
        if (const TxlsFormat* f = Current()) PaintXLSColors(b, color(*f));
    };
    // Press and release come in pairs, so the shift made by the first is taken back by the second.
    // Using the box as the receiver ends both connections when it is destroyed.
    connect(button, &QPushButton::pressed, box, [box] { IncLeftAndTop(box); });
    connect(button, &QPushButton::released, box, [box] { DecLeftAndTop(box); });
    return button;
}

// Creates the controls, lays them out, and connects the signals last. That order matters for the
// size box, where adding the first item already changes the edit text.
void TXlsFormatEditor::CreateFontTab() {
    tshXLSFont = NewControl<QWidget>(pcXLSDataFormat, "tshXLSFont");
    pcXLSDataFormat->addTab(tshXLSFont, QString());
    laXLSFont = NewControl<QLabel>(tshXLSFont, "laXLSFont");
    cbxXLSFont = NewControl<QComboBox>(tshXLSFont, "cbxXLSFont");
    laXLSFontSize = NewControl<QLabel>(tshXLSFont, "laXLSFontSize");
    cbxXLSFontSize = NewControl<QComboBox>(tshXLSFont, "cbxXLSFontSize");
    // Editable, so that sizes outside the list can be typed and a format's unlisted size can be
    // shown.
    cbxXLSFontSize->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cbxXLSFontSize->addItem(QString::number(size));
    btnFontColor = NewColorButton(tshXLSFont, "btnFontColor", "pbFontColor", pbFontColor,
                                  [](const TxlsFormat& f) { return f.Font().Color(); });
    btnFontBold = NewToggle(tshXLSFont, "btnFontBold", QStringLiteral("B"));
    btnFontItalic = NewToggle(tshXLSFont, "btnFontItalic", QStringLiteral("I"));
    btnFontStrikeOut = NewToggle(tshXLSFont, "btnFontStrikeOut", QStringLiteral("S"));
    const char* underlineNames[4] = {"btnUnderlineSingle", "btnUnderlineSingleAccounting", "btnUnderlineDouble",
                                     "btnUnderlineDoubleAccounting"};
    const char* underlineTexts[4] = {"U", "Ua", "UU", "UUa"};
    for (int i = 0; i < 4; ++i)
        btnUnderline[i] = NewToggle(tshXLSFont, underlineNames[i], QLatin1String(underlineTexts[i]));
    const char* horizontalNames[4] = {"btnHorizontalLeft", "btnHorizontalCenter", "btnHorizontalRight",
                                      "btnHorizontalFill"};
    const char* horizontalTexts[4] = {"L", "C", "R", "F"};
    for (int i = 0; i < 4; ++i)
        btnHorizontal[i] = NewToggle(tshXLSFont, horizontalNames[i], QLatin1String(horizontalTexts[i]));
    const char* verticalNames[3] = {"btnVerticalTop", "btnVerticalCenter", "btnVerticalBottom"};
    const char* verticalTexts[3] = {"T", "M", "Bt"};
    for (int i = 0; i < 3; ++i)
        btnVertical[i] = NewToggle(tshXLSFont, verticalNames[i], QLatin1String(verticalTexts[i]));
    QFont bold = btnFontBold->font();
    bold.setBold(true);
    btnFontBold->setFont(bold);

    // The grid is seven columns wide: the font label in 0, the font box over 1 to 4, the size
    // label in 5 and the size box in 6. The two button rows below span all seven.
    auto* grid = new QGridLayout(tshXLSFont);
    grid->addWidget(laXLSFont, 0, 0);
    grid->addWidget(cbxXLSFont, 0, 1, 1, 4);
    grid->addWidget(laXLSFontSize, 0, 5);
    grid->addWidget(cbxXLSFontSize, 0, 6);
    auto* styles = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btnFontColor), static_cast<QWidget*>(btnFontBold),
                       static_cast<QWidget*>(btnFontItalic), static_cast<QWidget*>(btnFontStrikeOut)})
        styles->addWidget(w);
    styles->addSpacing(8);
    for (QToolButton* b : btnUnderline) styles->addWidget(b);
    styles->addStretch();
    grid->addLayout(styles, 1, 0, 1, 7);
    auto* alignment = new QHBoxLayout;
    for (QToolButton* b : btnHorizontal) alignment->addWidget(b);
    alignment->addSpacing(8);
    for (QToolButton* b : btnVertical) alignment->addWidget(b);
    alignment->addStretch();
    grid->addLayout(alignment, 2, 0, 1, 7);
    // Row 3 holds nothing and takes the spare height, which keeps the controls at the top.
    grid->setRowStretch(3, 1);

    // currentIndexChanged also fires when code sets the index, so the handler depends on FShowing
    // to tell a user's choice from a display update.
    connect(cbxXLSFont, &QComboBox::currentIndexChanged, this, [this] { cbxXLSFontChange(); });
    // Fires for picked and typed text alike, once per change of the text. Typing 12 into an empty
    // box therefore sets size 1 first and then 12.
    connect(cbxXLSFontSize, &QComboBox::editTextChanged, this, [this] { cbxXLSFontSizeChange(); });
    connect(btnFontColor, &QPushButton::clicked, this, [this] { btnFontColorClick(); });
    // The buttons use clicked and not toggled, because setChecked emits toggled too. Showing an
    // entry can then set the buttons without running these handlers.
    connect(btnFontBold, &QToolButton::clicked, this, [this] { btnFontStyleClick(xfsBold); });
    connect(btnFontItalic, &QToolButton::clicked, this, [this] { btnFontStyleClick(xfsItalic); });
    connect(btnFontStrikeOut, &QToolButton::clicked, this, [this] { btnFontStyleClick(xfsStrikeOut); });
    for (QToolButton* b : btnUnderline) connect(b, &QToolButton::clicked, this, [this, b] { btnUnderlineClick(b); });
    for (QToolButton* b : btnHorizontal) connect(b, &QToolButton::clicked, this, [this, b] { btnHorizontalClick(b); });
    for (QToolButton* b : btnVertical) connect(b, &QToolButton::clicked, this, [this, b] { btnVerticalClick(b); });
}

// Builds the same three controls for each side: a toggle for line or no line, a chooser for the
// style and a colour button. The side number is captured by value in the callbacks, because the
// loop variable is gone when they run.
void TXlsFormatEditor::CreateBordersTab() {
    tshXLSBorders = NewControl<QWidget>(pcXLSDataFormat, "tshXLSBorders");
    pcXLSDataFormat->addTab(tshXLSBorders, QString());
    auto* grid = new QGridLayout(tshXLSBorders);
    const char* sideTexts[4] = {"T", "B", "L", "R"};
    for (int side = 0; side < 4; ++side) {
        const std::string s = SideNames[side];
        btnBorder[side] = NewToggle(tshXLSBorders, ("btnBorder" + s).c_str(), QLatin1String(sideTexts[side]));
        cmbBorder[side] = new TOwnerDrawCombo(tshXLSBorders, BorderStyleCount, ChooserItemHeight);
        cmbBorder[side]->setObjectName(AnsiToQString("cmbBorder" + s));
        cmbBorder[side]->setMinimumWidth(110);
        cmbBorder[side]->OnDrawItem = [this, side](TQtCanvas& canvas, int index, const TRect& rect, bool selected) {
            DrawBorderItem(side, canvas, index, rect, selected);
        };
        btnBorderColor[side] = NewColorButton(tshXLSBorders, ("btnBorder" + s + "Color").c_str(),
                                              ("pbBorder" + s).c_str(), pbBorder[side],
                                              [side](const TxlsFormat& f) { return SideBorder(f, side).Color(); });
        // Sides fill two rows in blocks of three columns. Side 0 lands at row 0, column 0; side 1
        // at row 1, column 0; side 2 at row 0, column 3; side 3 at row 1, column 3.
        const int row = side % 2, column = (side / 2) * 3;
        grid->addWidget(btnBorder[side], row, column);
        grid->addWidget(cmbBorder[side], row, column + 1);
        grid->addWidget(btnBorderColor[side], row, column + 2);
        connect(btnBorder[side], &QToolButton::clicked, this, [this, side] { btnBorderClick(side); });
        connect(cmbBorder[side], &QComboBox::currentIndexChanged, this, [this, side] { cmbBorderChange(side); });
        connect(btnBorderColor[side], &QPushButton::clicked, this, [this, side] { btnBorderColorClick(side); });
    }
    // Row 2 and column 6 lie just past the last controls and absorb the spare space.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(6, 1);
}

void TXlsFormatEditor::CreateFillTab() {
    tshXLSFill = NewControl<QWidget>(pcXLSDataFormat, "tshXLSFill");
    pcXLSDataFormat->addTab(tshXLSFill, QString());
    btnFillBackground = NewColorButton(tshXLSFill, "btnFillBackground", "pbFillBackground", pbFillBackground,
                                       [](const TxlsFormat& f) { return f.Fill().Background(); });
    btnFillForeground = NewColorButton(tshXLSFill, "btnFillForeground", "pbFillForeground", pbFillForeground,
                                       [](const TxlsFormat& f) { return f.Fill().Foreground(); });
    cmbPattern = new TOwnerDrawCombo(tshXLSFill, PatternCount, ChooserItemHeight);
    cmbPattern->setObjectName(QStringLiteral("cmbPattern"));
    cmbPattern->setMinimumWidth(110);
    // The selected flag is dropped, so a highlighted row looks like the others and its pattern
    // stays visible in its real colours.
    cmbPattern->OnDrawItem = [this](TQtCanvas& canvas, int index, const TRect& rect, bool) {
        DrawPatternItem(canvas, index, rect);
    };
    auto* row = new QHBoxLayout;
    row->addWidget(btnFillBackground);
    row->addWidget(btnFillForeground);
    row->addWidget(cmbPattern);
    row->addStretch();
    auto* column = new QVBoxLayout(tshXLSFill);
    column->addLayout(row);
    column->addStretch();
    connect(btnFillBackground, &QPushButton::clicked, this, [this] { btnFillBackgroundClick(); });
    connect(btnFillForeground, &QPushButton::clicked, this, [this] { btnFillForegroundClick(); });
    connect(cmbPattern, &QComboBox::currentIndexChanged, this, [this] { cmbPatternChange(); });
}

// The radio group is left without items here. SetCaptions adds them, since their texts are
// captions like the rest.
void TXlsFormatEditor::CreateAggregateTab() {
    tshXLSAggregate = NewControl<QWidget>(pcXLSDataFormat, "tshXLSAggregate");
    pcXLSDataFormat->addTab(tshXLSAggregate, QString());
    rgXLSFunction = new TRadioGroup(tshXLSAggregate, 3);
    rgXLSFunction->setObjectName(QStringLiteral("rgXLSFunction"));
    auto* column = new QVBoxLayout(tshXLSAggregate);
    column->addWidget(rgXLSFunction);
    column->addStretch();
    rgXLSFunction->OnClick = [this] { rgXLSFunctionClick(); };
}

// Sets the texts and can be run again later to replace them. Refilling the radio group can look
// like a click, so FShowing is raised for the whole run to keep the selected formats untouched.
void TXlsFormatEditor::SetCaptions() {
    const bool showing = FShowing;
    FShowing = true;
    pcXLSDataFormat->setTabText(pcXLSDataFormat->indexOf(tshXLSFont), Text(LED_XLS_Font_Title));
    pcXLSDataFormat->setTabText(pcXLSDataFormat->indexOf(tshXLSBorders), Text(LED_XLS_Borders_Title));
    pcXLSDataFormat->setTabText(pcXLSDataFormat->indexOf(tshXLSFill), Text(LED_XLS_Fill_Title));
    pcXLSDataFormat->setTabText(pcXLSDataFormat->indexOf(tshXLSAggregate), Text(LED_XLS_Aggregate_Title));
    laXLSFont->setText(Text(LED_XLS_Font));
    laXLSFontSize->setText(Text(LED_XLS_FontSize));
    btnFontColor->setToolTip(Text(LED_XLS_Font_Color));
    btnFontBold->setToolTip(Text(LED_XLS_Font_Bold));
    btnFontItalic->setToolTip(Text(LED_XLS_Font_Italic));
    btnFontStrikeOut->setToolTip(Text(LED_XLS_Font_StrikeOut));
    const char* underline[4] = {LED_XLS_Underline_Single, LED_XLS_Underline_Single_Accounting,
                                LED_XLS_Underline_Double, LED_XLS_Underline_Double_Accounting};
    const char* horizontal[4] = {LED_XLS_Alignment_Horizontal_Left, LED_XLS_Alignment_Horizontal_Center,
                                 LED_XLS_Alignment_Horizontal_Right, LED_XLS_Alignment_Horizontal_Fill};
    const char* vertical[3] = {LED_XLS_Alignment_Vertical_Top, LED_XLS_Alignment_Vertical_Center,
                               LED_XLS_Alignment_Vertical_Bottom};
    for (int i = 0; i < 4; ++i) btnUnderline[i]->setToolTip(Text(underline[i]));
    for (int i = 0; i < 4; ++i) btnHorizontal[i]->setToolTip(Text(horizontal[i]));
    for (int i = 0; i < 3; ++i) btnVertical[i]->setToolTip(Text(vertical[i]));
    const char* border[4] = {LED_XLS_Border_Top, LED_XLS_Border_Bottom, LED_XLS_Border_Left, LED_XLS_Border_Right};
    const char* borderColor[4] = {LED_XLS_Border_Top_Color, LED_XLS_Border_Bottom_Color, LED_XLS_Border_Left_Color,
                                  LED_XLS_Border_Right_Color};
    for (int i = 0; i < 4; ++i) {
        btnBorder[i]->setToolTip(Text(border[i]));
        btnBorderColor[i]->setToolTip(Text(borderColor[i]));
    }
    btnFillBackground->setToolTip(Text(LED_XLS_Fill_Background));
    btnFillForeground->setToolTip(Text(LED_XLS_Fill_Foreground));
    rgXLSFunction->setTitle(Text(LED_XLS_Function));
    // Clearing the items loses the choice, so its index is saved and set again once the new texts
    // are in.
    const int aggregate = rgXLSFunction->ItemIndex();
    rgXLSFunction->ClearItems();
    // The order is part of the data: rgXLSFunctionClick casts the item index to TxlsAggregate, and
    // the show methods cast the other way. Moving an item here would change what gets stored.
    for (const char* item : {LED_XLS_Function_None, LED_XLS_Function_Sum, LED_XLS_Function_Avg,
                             LED_XLS_Function_Min, LED_XLS_Function_Max})
        rgXLSFunction->AddItem(Text(item));
    rgXLSFunction->SetItemIndex(aggregate);
    laXLSSampleCell->setText(Text(LED_XLS_SampleCell));
    // The caption depends on the selection at this moment. The show methods set it again whenever
    // an entry or a group of entries is shown.
    btnXLSResetItem->setText(Text(SelectedEntries().size() > 1 ? LED_XLS_Reset_SelectedItems : LED_XLS_Reset_Item));
    btnXLSResetAll->setText(Text(LED_XLS_Reset_All));
    // The former value is put back, not plain false, so a call made while the controls are being
    // filled does not end that protection early.
    FShowing = showing;
}

// Replaces the font list and leaves no font chosen. Adding items to an empty combo selects the
// first one, which without FShowing would write that font into the selected formats. A current
// entry's font appears again at the next Refresh.
void TXlsFormatEditor::FillFontNames(const QStringList& names) {
    const bool showing = FShowing;
    FShowing = true;
    cbxXLSFont->clear();
    cbxXLSFont->addItems(names);
    cbxXLSFont->setCurrentIndex(-1);
    FShowing = showing;
}

// Several lists can be watched at the same time: each passes itself along, and SelectionChanged
// drops the ones not on view. Watching the same list twice would connect it twice and handle each
// change twice.
void TXlsFormatEditor::WatchList(QTreeWidget* list) {
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] { SelectionChanged(list); });
}

// ------------------------------------------------------------ selection and showing

QList<QTreeWidgetItem*> TXlsFormatEditor::SelectedEntries() const {
    // Collects selected top-level entries that have a format. The result follows the order of the
    // list, not the order of clicking, so first() is the topmost one. It is worked out afresh on
    // every call and is empty when no list is shown.
    QList<QTreeWidgetItem*> entries;
    QTreeWidget* list = ListShown ? ListShown() : nullptr;
    if (!list) return entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->isSelected() && ItemFormat(item)) entries << item;
    }
    return entries;
}

// Has to be called before an entry is deleted. FCurrent is not told about the deletion and would
// otherwise keep pointing at the dead item.
void TXlsFormatEditor::ForgetItem(const QTreeWidgetItem* item) {
    if (item == FCurrent) FCurrent = nullptr;
}

void TXlsFormatEditor::SelectionChanged(QTreeWidget* list) {
    // A list that is not on view can still change its selection, for instance while it is being
    // filled. Acting on that would replace the current entry of the visible list.
    if (!ListShown || ListShown() != list) return;
    const QList<QTreeWidgetItem*> selected = SelectedEntries();
    if (selected.isEmpty()) {
        // With nothing selected the controls keep their last values, but CanChange now refuses
        // edits. The repaints let the boxes drop the colours of the former entry.
        FCurrent = nullptr;
        RepaintSwatches();
        pbXLSCell->Invalidate();
    } else if (selected.size() == 1) {
        FCurrent = selected.first();
        ShowXLSListItem(FCurrent);
    } else {
        // The current entry is kept for as long as it stays selected. If A is current and B is
        // added, A remains the source of values for later edits; if A is then deselected, the
        // topmost remaining entry takes over.
        if (!selected.contains(FCurrent)) FCurrent = selected.first();
        ShowXLSListItemM();
    }
}

// Shows the selection again after formats were changed behind the controls. If ListShown returns
// null, the two pointers compare equal, the selection is empty and the current entry is cleared.
void TXlsFormatEditor::Refresh() {
    if (ListShown) SelectionChanged(ListShown());
}

// The caller has to raise FShowing first, because setting the chooser's index would otherwise run
// cmbBorderChange and write to the format. The style's numeric value is the row index.
void TXlsFormatEditor::ShowBorders(const TxlsFormat& f) {
    for (int side = 0; side < 4; ++side) {
        const TxlsBorderStyle style = SideBorder(f, side).Style();
        btnBorder[side]->setChecked(style != bstNone);
        cmbBorder[side]->setCurrentIndex(style);
    }
}

void TXlsFormatEditor::ShowXLSListItem(QTreeWidgetItem* item) {
    const TxlsFormat* f = ItemFormat(item);
    if (!f) return;
    // From here until the flag is cleared, handlers started by the controls return at CanChange.
    // Without it, each control set below would write its value back, and into the other selected
    // entries as well.
    FShowing = true;
    btnXLSResetItem->setText(Text(LED_XLS_Reset_Item));
    // MatchFixedString compares whole names without regard to case. A font that is not in the list
    // gives -1: the box goes blank while the format keeps its font name.
    cbxXLSFont->setCurrentIndex(cbxXLSFont->findText(AnsiToQString(f->Font().Name()), Qt::MatchFixedString));
    cbxXLSFontSize->setEditText(QString::number(f->Font().Size()));
    const TxlsFontStyles styles(f->Font().Style());
    btnFontBold->setChecked(styles.Contains(xfsBold));
    btnFontItalic->setChecked(styles.Contains(xfsItalic));
    btnFontStrikeOut->setChecked(styles.Contains(xfsStrikeOut));
    // Comparing every button with the one value leaves at most one of a group down, and none when
    // the value has no button.
    for (int i = 0; i < 4; ++i) btnUnderline[i]->setChecked(f->Font().Underline() == UnderlineValues[i]);
    for (int i = 0; i < 4; ++i) btnHorizontal[i]->setChecked(f->Alignment().Horizontal() == HorizontalValues[i]);
    for (int i = 0; i < 3; ++i) btnVertical[i]->setChecked(f->Alignment().Vertical() == VerticalValues[i]);
    ShowBorders(*f);
    cmbPattern->setCurrentIndex(f->Fill().Pattern());
    // Two entries can share a pattern but differ in colours. Setting the same index repaints
    // nothing, so the repaint is asked for here.
    cmbPattern->update();
    // Only a TxlsFieldFormat has an aggregate. For any other format the cast gives null, the group
    // is disabled and no item is chosen.
    const auto* field = dynamic_cast<const TxlsFieldFormat*>(f);
    rgXLSFunction->setEnabled(field && AggregateEnabledFor({item}));
    // The group can only be enabled when `field` is not null, so testing isEnabled also guards the
    // pointer.
    rgXLSFunction->SetItemIndex(rgXLSFunction->isEnabled() ? field->Aggregate() : -1);
    // This clears the flag outright, so a caller that still has controls to fill has to raise it
    // again, as ShowXLSListItemM does.
    FShowing = false;
    RepaintSwatches();
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::ShowXLSListItemM() {
    const TxlsFormat* k = Current();
    if (!k) return;
    // Shows the current entry alone first (style toggles, underline and
    // alignment groups, swatches), then blanks what the others disagree on.
    QTreeWidgetItem* current = FCurrent;
    // Taken once and used for both the comparison and the aggregate check, so both look at the
    // same entries.
    const QList<QTreeWidgetItem*> selected = SelectedEntries();
    ShowXLSListItem(current);
    // ShowXLSListItem has just lowered the flag. The blanking below would count as edits if it
    // were not raised again.
    FShowing = true;
    btnXLSResetItem->setText(Text(LED_XLS_Reset_SelectedItems));
    bool sameName = true, sameSize = true, samePattern = true, sameAggregate = true;
    bool sameBorder[4] = {true, true, true, true};
    const auto* kField = dynamic_cast<const TxlsFieldFormat*>(k);
    // Comparing each entry with the current one is enough: if all of them equal it, they also
    // equal each other. A flag that has turned false stays false.
    for (QTreeWidgetItem* item : selected) {
        const TxlsFormat* f = ItemFormat(item);
        if (item == current || !f) continue;
        // Names are compared without regard to case, in line with the lookup that shows the name.
        sameName = sameName && SameText(f->Font().Name(), k->Font().Name());
        sameSize = sameSize && f->Font().Size() == k->Font().Size();
        for (int side = 0; side < 4; ++side)
            sameBorder[side] = sameBorder[side] && SideBorder(*f, side).Style() == SideBorder(*k, side).Style();
        samePattern = samePattern && f->Fill().Pattern() == k->Fill().Pattern();
        const auto* field = dynamic_cast<const TxlsFieldFormat*>(f);
        // An entry without an aggregate counts as a disagreement, so a mixed selection shows no
        // function chosen.
        sameAggregate = sameAggregate && field && kField && field->Aggregate() == kField->Aggregate();
    }
    if (!sameName) cbxXLSFont->setCurrentIndex(-1);
    // The empty text must not reach the handler as an edit: it would fail to parse as a number and
    // set size 10 on the whole selection.
    if (!sameSize) cbxXLSFontSize->setEditText(QString());
    // Only the chooser is blanked. The side's button keeps the state of the current entry, and
    // btnBorderClick relies on it to decide between adding and removing the line.
    for (int side = 0; side < 4; ++side)
        if (!sameBorder[side]) cmbBorder[side]->setCurrentIndex(-1);
    if (!samePattern) cmbPattern->setCurrentIndex(-1);
    rgXLSFunction->setEnabled(kField && AggregateEnabledFor(selected));
    rgXLSFunction->SetItemIndex(rgXLSFunction->isEnabled() && sameAggregate ? kField->Aggregate() : -1);
    FShowing = false;
    RepaintSwatches();
    pbXLSCell->Invalidate();
}

// Without an AggregateAllowed callback everything is permitted, and so is an empty list. With one,
// a single refusal disables the function group for the whole selection.
bool TXlsFormatEditor::AggregateEnabledFor(const QList<QTreeWidgetItem*>& selected) const {
    if (!AggregateAllowed) return true;
    for (const QTreeWidgetItem* item : selected)
        if (!AggregateAllowed(item)) return false;
    return true;
}

void TXlsFormatEditor::RepaintSwatches() {
    for (TPaintBox* box : {pbFontColor, pbBorder[0], pbBorder[1], pbBorder[2], pbBorder[3], pbFillBackground,
                           pbFillForeground})
        box->Invalidate();
    // The choosers are included because their rows are drawn in the colours of the selected
    // format.
    for (TOwnerDrawCombo* combo : cmbBorder) combo->update();
    cmbPattern->update();
}

// ------------------------------------------------------------ the choosers

void TXlsFormatEditor::DrawBorderItem(int side, TQtCanvas& canvas, int index, const TRect& rect, bool selected) {
    const QList<QTreeWidgetItem*> entries = SelectedEntries();
    // An empty selection leaves the row unpainted. Past this point the format pointer can be used
    // without a test, because SelectedEntries only returns entries that have one.
    if (entries.isEmpty()) return;
    const TxlsFormat& first = *ItemFormat(entries.first());
    canvas.Brush() = TBrush{selected ? ColorToRGB(clHighlight) : clWhite, bsSolid};
    canvas.FillRect(rect);
    // A highlighted row is drawn in white, as the border's own colour might not show against the
    // highlight. The font gets the same colour, so any text in the row matches its line.
    canvas.Pen().Color = selected ? clWhite : ColorByXLSColor(SideBorder(first, side).Color());
    canvas.Font().SetColor(canvas.Pen().Color);
    DrawBorderStyle(static_cast<TxlsBorderStyle>(index), canvas, rect);
}

void TXlsFormatEditor::DrawPatternItem(TQtCanvas& canvas, int index, const TRect& rect) {
    const QList<QTreeWidgetItem*> entries = SelectedEntries();
    if (entries.isEmpty()) return;
    const TxlsFill& fill = ItemFormat(entries.first())->Fill();
    // Row 0 is the absence of a pattern and is shown as a word. It is centred by halving what is
    // left over: in a row from 0 to 110, a text 30 wide starts at (0 + 110 - 30) / 2 = 40.
    if (index == 0) {
        canvas.Brush() = TBrush{clWhite, bsSolid};
        canvas.FillRect(rect);
        canvas.Font().SetColor(clBlack);
        const char* none = LED_XLS_Fill_Pattern_None;
        canvas.TextOut((rect.Left + rect.Right - canvas.TextWidth(none)) / 2,
                       (rect.Top + rect.Bottom - canvas.TextHeight(none)) / 2, none);
        return;
    }
    // The background goes down first over the whole row, then the pattern is tiled on top with the
    // foreground as pen colour. The other order would cover the pattern.
    canvas.Brush() = TBrush{ColorByXLSColor(fill.Background()), bsSolid};
    canvas.Pen().Color = ColorByXLSColor(fill.Foreground());
    canvas.FillRect(rect);
    TilePattern(canvas, static_cast<TxlsPattern>(index), rect);
}

// ------------------------------------------------------------ changing

bool TXlsFormatEditor::CanChange() const { return !FShowing && Current() && !SelectedEntries().isEmpty(); }

// Applies an edit to the current format, then has `copy` carry the result to the rest of the
// selection. The current format is dereferenced without a test, so handlers have to pass CanChange
// first. `copy` should cover the same property as `change`, or the other entries would receive
// something different.
void TXlsFormatEditor::Change(const std::function<void(TxlsFormat&)>& change,
                              void (TXlsFormatEditor::*copy)(QTreeWidgetItem*)) {
    change(*Current());
    if (SelectedEntries().size() > 1) XLSUpdateSelItems([this, copy](QTreeWidgetItem* item) { (this->*copy)(item); });
}

void TXlsFormatEditor::XLSUpdateSelItems(const TXLSListItemProc& proc) {
    // The selection is collected once before the loop starts, so `proc` does not affect which
    // entries are visited.
    for (QTreeWidgetItem* item : SelectedEntries()) proc(item);
}

// The common guard of the copy members. The current entry is skipped as it is the source, and so
// are entries without a format; `copy` then touches just the property it names, leaving other
// differences between the entries alone.
void TXlsFormatEditor::CopyFromCurrent(QTreeWidgetItem* item,
                                       const std::function<void(TxlsFormat& to, const TxlsFormat& from)>& copy) {
    TxlsFormat* to = ItemFormat(item);
    if (item == FCurrent || !to || !Current()) return;
    copy(*to, *Current());
}

void TXlsFormatEditor::XLSUpdateItemFont(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { to.Font().SetName(from.Font().Name()); });
}
void TXlsFormatEditor::XLSUpdateItemFontSize(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { to.Font().SetSize(from.Font().Size()); });
}
void TXlsFormatEditor::XLSUpdateItemFontColor(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { to.Font().SetColor(from.Font().Color()); });
}
namespace {
// Sets or clears one style and leaves the rest. If the current entry is bold and the target
// italic, copying xfsBold makes the target bold and italic.
void CopyStyle(TxlsFormat& to, const TxlsFormat& from, TxlsFontStyle style) {
    EditFontStyleXLS(to.Font(), style, TxlsFontStyles(from.Font().Style()).Contains(style));
}
}  // namespace
void TXlsFormatEditor::XLSUpdateItemFontBold(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { CopyStyle(to, from, xfsBold); });
}
void TXlsFormatEditor::XLSUpdateItemFontItalic(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { CopyStyle(to, from, xfsItalic); });
}
void TXlsFormatEditor::XLSUpdateItemFontStrikeOut(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { CopyStyle(to, from, xfsStrikeOut); });
}
void TXlsFormatEditor::XLSUpdateItemFontUnderline(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { to.Font().SetUnderline(from.Font().Underline()); });
}
void TXlsFormatEditor::XLSUpdateItemHorAlignment(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) {
        to.Alignment().SetHorizontal(from.Alignment().Horizontal());
    });
}
void TXlsFormatEditor::XLSUpdateItemVertAlignment(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) {
        to.Alignment().SetVertical(from.Alignment().Vertical());
    });
}
// Style and colour are copied by separate members, so giving the selection one line style does not
// level out its line colours.
void TXlsFormatEditor::XLSUpdateItemBorder(QTreeWidgetItem* item, int side) {
    CopyFromCurrent(item, [side](TxlsFormat& to, const TxlsFormat& from) {
        SideBorder(to, side).SetStyle(SideBorder(from, side).Style());
    });
}
void TXlsFormatEditor::XLSUpdateItemBorderColor(QTreeWidgetItem* item, int side) {
    CopyFromCurrent(item, [side](TxlsFormat& to, const TxlsFormat& from) {
        SideBorder(to, side).SetColor(SideBorder(from, side).Color());
    });
}
void TXlsFormatEditor::XLSUpdateItemFillPattern(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) { to.Fill().SetPattern(from.Fill().Pattern()); });
}
void TXlsFormatEditor::XLSUpdateItemFillBackground(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) {
        to.Fill().SetBackground(from.Fill().Background());
    });
}
void TXlsFormatEditor::XLSUpdateItemFillForeground(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) {
        to.Fill().SetForeground(from.Fill().Foreground());
    });
}
void TXlsFormatEditor::XLSUpdateItemAggregate(QTreeWidgetItem* item) {
    CopyFromCurrent(item, [](TxlsFormat& to, const TxlsFormat& from) {
        auto* t = dynamic_cast<TxlsFieldFormat*>(&to);
        auto* f = dynamic_cast<const TxlsFieldFormat*>(&from);
        // Both sides have to be field formats. An entry of another kind in a mixed selection is
        // passed over.
        if (t && f) t->SetAggregate(f->Aggregate());
    });
}
// Resets instead of copying, because entries do not all share one default: ResetEntry treats the
// caption entry differently. The current entry is left out, as btnXLSResetItemClick has already
// reset it.
void TXlsFormatEditor::XLSUpdateItemSetDefault(QTreeWidgetItem* item) {
    if (item != FCurrent) ResetEntry(item);
}

void TXlsFormatEditor::cbxXLSFontChange() {
    // An index of -1 means that no listed font is chosen, so there is no name to store.
    if (!CanChange() || cbxXLSFont->currentIndex() < 0) return;
    const std::string name = QStringToAnsi(cbxXLSFont->currentText());
    Change([&name](TxlsFormat& f) { f.Font().SetName(name); }, &TXlsFormatEditor::XLSUpdateItemFont);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::cbxXLSFontSizeChange() {
    if (!CanChange()) return;
    bool ok = false;
    int size = cbxXLSFontSize->currentText().trimmed().toInt(&ok);
    // Text that is not a whole number, such as an empty box or 10.5, counts as 10. The box itself
    // is not rewritten, so typing can go on.
    if (!ok) size = 10;
    Change([size](TxlsFormat& f) { f.Font().SetSize(size); }, &TXlsFormatEditor::XLSUpdateItemFontSize);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnFontColorClick() {
    if (!CanChange()) return;
    const TxlsColor color = RunXLSColorEditor(Current()->Font().Color());
    // The picker returns the colour it was given when it is cancelled. Stopping here keeps a
    // cancelled choice from being copied to other selected entries with colours of their own.
    if (color == Current()->Font().Color()) return;
    Change([color](TxlsFormat& f) { f.Font().SetColor(color); }, &TXlsFormatEditor::XLSUpdateItemFontColor);
    pbFontColor->Invalidate();
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnFontStyleClick(TxlsFontStyle style) {
    if (!CanChange()) return;
    QToolButton* button = style == xfsBold ? btnFontBold : style == xfsItalic ? btnFontItalic : btnFontStrikeOut;
    const bool down = button->isChecked();
    // The copy member has to belong to the same style as the button, so both are chosen by the
    // same test. A style other than bold or italic is taken as strike-out.
    auto copy = style == xfsBold     ? &TXlsFormatEditor::XLSUpdateItemFontBold
                : style == xfsItalic ? &TXlsFormatEditor::XLSUpdateItemFontItalic
                                     : &TXlsFormatEditor::XLSUpdateItemFontStrikeOut;
    Change([style, down](TxlsFormat& f) { EditFontStyleXLS(f.Font(), style, down); }, copy);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnUnderlineClick(QToolButton* button) {
    // Runs before the CanChange test, so the group never shows two buttons down even when there is
    // no entry to edit.
    KeepOnlyDown(btnUnderline, 4, button);
    if (!CanChange()) return;
    // Clicking the button that was down lifts it, which means no underline. The subscript is only
    // worked out for a button that is down.
    const TxlsFontUnderline value = button->isChecked() ? UnderlineValues[IndexOf(btnUnderline, 4, button)] : fulNone;
    Change([value](TxlsFormat& f) { f.Font().SetUnderline(value); }, &TXlsFormatEditor::XLSUpdateItemFontUnderline);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnHorizontalClick(QToolButton* button) {
    // As with the underlines, the group is put in order first; lifting the last button returns the
    // entry to halGeneral.
    KeepOnlyDown(btnHorizontal, 4, button);
    if (!CanChange()) return;
    const TxlsHorizontalAlignment value =
        button->isChecked() ? HorizontalValues[IndexOf(btnHorizontal, 4, button)] : halGeneral;
    Change([value](TxlsFormat& f) { f.Alignment().SetHorizontal(value); }, &TXlsFormatEditor::XLSUpdateItemHorAlignment);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnVerticalClick(QToolButton* button) {
    // A down button stays down: one vertical alignment always applies.
    if (!button->isChecked()) {
        // Qt has already lifted the button, so it is put down again. Nothing is written, since
        // this click chooses no new alignment.
        button->setChecked(true);
        return;
    }
    KeepOnlyDown(btnVertical, 3, button);
    if (!CanChange()) return;
    const TxlsVerticalAlignment value = VerticalValues[IndexOf(btnVertical, 3, button)];
    Change([value](TxlsFormat& f) { f.Alignment().SetVertical(value); }, &TXlsFormatEditor::XLSUpdateItemVertAlignment);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnBorderClick(int side) {
    if (!CanChange()) return;
    TOwnerDrawCombo* chooser = cmbBorder[side];
    // The new button state decides. Pressed with the chooser at 0 or blank (-1), it gives a thin
    // line; lifted from a thick one, it gives bstNone. The format is written by cmbBorderChange,
    // which a changed index starts.
    const int item = btnBorder[side]->isChecked() && chooser->currentIndex() <= 0 ? bstThin : bstNone;
    if (chooser->currentIndex() == item)
        cmbBorderChange(side);   // the chooser does not change, its rule runs all the same
    else
        chooser->setCurrentIndex(item);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::cmbBorderChange(int side) {
    if (!CanChange()) return;
    const int item = cmbBorder[side]->currentIndex();
    // The button follows the chooser: down for any line style, up for row 0 or a blank chooser.
    // This happens before the return below, and setChecked emits no clicked, so btnBorderClick is
    // not started in turn.
    btnBorder[side]->setChecked(item > 0);
    if (item < 0) return;
    const auto style = static_cast<TxlsBorderStyle>(item);
    // The edit can capture the side, but Change takes a pointer to a member with only an item
    // parameter. The side therefore has to be chosen here, among four members that each have it
    // built in.
    Change([side, style](TxlsFormat& f) { SideBorder(f, side).SetStyle(style); },
           side == sdTop      ? &TXlsFormatEditor::XLSUpdateItemBorderTop
           : side == sdBottom ? &TXlsFormatEditor::XLSUpdateItemBorderBottom
           : side == sdLeft   ? &TXlsFormatEditor::XLSUpdateItemBorderLeft
                              : &TXlsFormatEditor::XLSUpdateItemBorderRight);
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnBorderColorClick(int side) {
    if (!CanChange()) return;
    const TxlsColor color = RunXLSColorEditor(SideBorder(*Current(), side).Color());
    Change([side, color](TxlsFormat& f) { SideBorder(f, side).SetColor(color); },
           side == sdTop      ? &TXlsFormatEditor::XLSUpdateItemBorderTopColor
           : side == sdBottom ? &TXlsFormatEditor::XLSUpdateItemBorderBottomColor
           : side == sdLeft   ? &TXlsFormatEditor::XLSUpdateItemBorderLeftColor
                              : &TXlsFormatEditor::XLSUpdateItemBorderRightColor);
    pbBorder[side]->Invalidate();
    // The chooser draws its lines in the border colour, so it needs a repaint as well as the
    // swatch and the sample.
    cmbBorder[side]->update();
    pbXLSCell->Invalidate();
}

void TXlsFormatEditor::btnFillBackgroundClick() {
    if (!CanChange()) return;
    const TxlsColor color = RunXLSColorEditor(Current()->Fill().Background());
    Change([color](TxlsFormat& f) { f.Fill().SetBackground(color); }, &TXlsFormatEditor::XLSUpdateItemFillBackground);
    pbFillBackground->Invalidate();
    pbXLSCell->Invalidate();
    cmbPattern->update();
    // A colour behind no pattern would not show: the fill becomes solid.
    if (Current()->Fill().Background() != clrWhite && Current()->Fill().Pattern() == ptNone) {
        // Sent through Change again, so the other selected entries become solid along with the
        // current one.
        Change([](TxlsFormat& f) { f.Fill().SetPattern(ptSolid); }, &TXlsFormatEditor::XLSUpdateItemFillPattern);
        // The pattern was changed without its chooser, so the controls are loaded again to show
        // it.
        Refresh();
    }
}

void TXlsFormatEditor::btnFillForegroundClick() {
    if (!CanChange()) return;
    const TxlsColor color = RunXLSColorEditor(Current()->Fill().Foreground());
    Change([color](TxlsFormat& f) { f.Fill().SetForeground(color); }, &TXlsFormatEditor::XLSUpdateItemFillForeground);
    pbFillForeground->Invalidate();
    pbXLSCell->Invalidate();
    cmbPattern->update();
}

void TXlsFormatEditor::cmbPatternChange() {
    // The index is -1 when no pattern is shown as chosen, which is not a value to store.
    if (!CanChange() || cmbPattern->currentIndex() < 0) return;
    const auto pattern = static_cast<TxlsPattern>(cmbPattern->currentIndex());
    Change([pattern](TxlsFormat& f) { f.Fill().SetPattern(pattern); }, &TXlsFormatEditor::XLSUpdateItemFillPattern);
    pbXLSCell->Invalidate();
    // No pattern means no fill: the background goes back to white.
    if (pattern == ptNone && Current()->Fill().Background() != clrWhite) {
        // A second pass through Change whitens the background across the selection too. Choosing
        // row 0 on a red fill thus stores ptNone and then clrWhite.
        Change([](TxlsFormat& f) { f.Fill().SetBackground(clrWhite); }, &TXlsFormatEditor::XLSUpdateItemFillBackground);
        // Refresh sets this chooser again, but with FShowing raised, so the handler does not act a
        // second time.
        Refresh();
    }
}

void TXlsFormatEditor::rgXLSFunctionClick() {
    // The group holds -1 when it is disabled or when the selected entries disagree; casting that
    // would store an invalid aggregate.
    if (!CanChange() || rgXLSFunction->ItemIndex() < 0) return;
    const auto aggregate = static_cast<TxlsAggregate>(rgXLSFunction->ItemIndex());
    Change(
        [aggregate](TxlsFormat& f) {
            // The cast leaves formats without an aggregate as they are.
            if (auto* field = dynamic_cast<TxlsFieldFormat*>(&f)) field->SetAggregate(aggregate);
        },
        &TXlsFormatEditor::XLSUpdateItemAggregate);
}

// ------------------------------------------------------------ resetting

void TXlsFormatEditor::ResetEntry(QTreeWidgetItem* item) {
    TxlsFormat* f = ItemFormat(item);
    if (!f) return;
    // The caption entry is recognised by its text in column 0, ignoring case, so the list has to
    // label it with LED_XLS_Caption. It gets a default of its own; under another label it would
    // receive the ordinary one.
    if (item->text(0).compare(Text(LED_XLS_Caption), Qt::CaseInsensitive) == 0)
        SetDefaultXLSCaption(*f);
    else
        f->SetDefault();
}

void TXlsFormatEditor::btnXLSResetItemClick() {
    if (!Current() || SelectedEntries().isEmpty()) return;
    // The current entry is reset first and the others after it, as XLSUpdateItemSetDefault passes
    // over the current one.
    ResetEntry(FCurrent);
    if (SelectedEntries().size() > 1)
        XLSUpdateSelItems([this](QTreeWidgetItem* item) { XLSUpdateItemSetDefault(item); });
    Refresh();
}

void TXlsFormatEditor::btnXLSResetAllClick() {
    QTreeWidget* list = ListShown ? ListShown() : nullptr;
    // With nothing to reset, the user is not asked.
    if (!list || list->topLevelItemCount() == 0) return;
    const TModalResult answer = Questions().MessageBox({Text(LED_XLS_Reset_All_Question_Caption),
                                                        Text(LED_XLS_Reset_All_Question), miWarning, mbYes | mbNo,
                                                        mrNo});
    if (answer != mrNo) XLSResetAllItems();
}

void TXlsFormatEditor::XLSResetAllItems() {
    QTreeWidget* list = ListShown ? ListShown() : nullptr;
    if (!list) return;
    // Remembers the row to select afterwards. indexOfTopLevelItem gives -1 when the current entry
    // is not in this list, and the first row is used then.
    const int position = FCurrent ? list->indexOfTopLevelItem(FCurrent) : 0;
    {
        // The inner block ends the bracket before Refresh runs, so the controls are loaded once
        // the list is out of its update.
        const TUpdateBracket bracket(list);
        // Resets every top-level entry, selected or not; those without a format are skipped inside
        // ResetEntry.
        for (int i = 0; i < list->topLevelItemCount(); ++i) ResetEntry(list->topLevelItem(i));
        // topLevelItem returns null for an empty list, in which case nothing is selected.
        if (QTreeWidgetItem* item = list->topLevelItem(position >= 0 ? position : 0)) SelectListItem(item);
    }
    // Needed even when the same row stays selected, because the list then has no selection change
    // to report while the formats have changed.
    Refresh();
}

// The side-specific members the copy table names.
void TXlsFormatEditor::XLSUpdateItemBorderTop(QTreeWidgetItem* item) { XLSUpdateItemBorder(item, sdTop); }
// Each of these fixes one side so that it fits the single-item signature Change expects. A wrong
// constant here would leave the current entry correct and put the copies on another side.
void TXlsFormatEditor::XLSUpdateItemBorderBottom(QTreeWidgetItem* item) { XLSUpdateItemBorder(item, sdBottom); }
void TXlsFormatEditor::XLSUpdateItemBorderLeft(QTreeWidgetItem* item) { XLSUpdateItemBorder(item, sdLeft); }
void TXlsFormatEditor::XLSUpdateItemBorderRight(QTreeWidgetItem* item) { XLSUpdateItemBorder(item, sdRight); }
void TXlsFormatEditor::XLSUpdateItemBorderTopColor(QTreeWidgetItem* item) { XLSUpdateItemBorderColor(item, sdTop); }
void TXlsFormatEditor::XLSUpdateItemBorderBottomColor(QTreeWidgetItem* item) {
    XLSUpdateItemBorderColor(item, sdBottom);
}
void TXlsFormatEditor::XLSUpdateItemBorderLeftColor(QTreeWidgetItem* item) { XLSUpdateItemBorderColor(item, sdLeft); }
void TXlsFormatEditor::XLSUpdateItemBorderRightColor(QTreeWidgetItem* item) {
    XLSUpdateItemBorderColor(item, sdRight);
}

}  // namespace lumar
