// The HTML template editor window.

#include "design/LumarHTMLTemplateEditor.h"

#include <QEvent>
#include <QMouseEvent>

#include "design/LumarDesignConsts.h"
#include "platform/rtl/Exceptions.h"
#include "ui/CodePageEdit.h"
#include "ui/QtGraphics.h"
#include "ui/QtText.h"
#include "ui/Questions.h"

namespace lumar {

namespace {

using TMember = TColor THTMLTemplateColors::*;


// The sample table: three columns, a header row and four data rows.
constexpr int kTableLeft = 10, kTableTop = 88, kRowHeight = 22;
// Each width includes the one-pixel gap after the cell. The columns start at x = 10, 60 and 190
// and end at 260, inside the 284-pixel-wide panel.
constexpr int kColumnWidths[3] = {50, 130, 70};
const char* const kHeads[3] = {"Num", "Name", "Age"};
// Indexed by row, then column, while the Data labels are numbered by column, then row; BuildSample
// converts between the two.
const char* const kData[4][3] = {
    {" 1", " John", " 34"}, {" 2", " Marcella", " 27"}, {" 3", " Alex", " 25"}, {" 4", " Julia", " 48"}};

// A file name the active code page can hold, or an error naming the
// character it cannot (the name would otherwise point elsewhere).
std::string PickedFileName(const QString& picked) {
    // An empty result means the name converts without loss. Otherwise the throw ends the save or
    // load before any TIniFile is created for the name.
    const QString lost = FirstLostCharacter(picked);
    if (!lost.isEmpty()) throw Exception(QStringToAnsi(LostCharacterMessage(lost)));
    return QStringToAnsi(picked);
}

}  // namespace

TLumarHTMLTemplateEditorF::TLumarHTMLTemplateEditorF(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("LumarHTMLTemplateEditorF"));
    setWindowTitle(AnsiToQString(LDT_HTMLTemplateEditorCaption));
    // setWindowFlags replaces the whole set of flags, so each wanted part of the title bar has to
    // be listed here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(448, 253);

    lbTemplate = new QLabel(QStringLiteral("&Template"), this);
    lbTemplate->setGeometry(8, 8, 140, 16);
    cbxTemplate = new QComboBox(this);
    cbxTemplate->setObjectName(QStringLiteral("cbxTemplate"));
    cbxTemplate->setEditable(false);
    cbxTemplate->setGeometry(8, 26, 140, 24);
    lbTemplate->setBuddy(cbxTemplate);
    // FormCreate: list position and template ordinal are the same.
    for (int t = htCustom; t <= htSimple; ++t)
        cbxTemplate->addItem(AnsiToQString(TemplateToStr(static_cast<THTMLTemplate>(t))));
    // Matches the initial value of FTemplate. FormShow sets the position again, since the caller
    // may have chosen another template in the meantime.
    cbxTemplate->setCurrentIndex(htCustom);

    btSaveTemplate = new QPushButton(QStringLiteral("S&ave as template ... "), this);
    btSaveTemplate->setObjectName(QStringLiteral("btSaveTemplate"));
    btSaveTemplate->setGeometry(8, 62, 140, 26);
    btLoadTemplate = new QPushButton(QStringLiteral("&Load template..."), this);
    btLoadTemplate->setObjectName(QStringLiteral("btLoadTemplate"));
    btLoadTemplate->setGeometry(8, 94, 140, 26);
    btStart = new QPushButton(QStringLiteral("OK"), this);
    btStart->setObjectName(QStringLiteral("btStart"));
    btStart->setGeometry(8, 219, 68, 26);
    btStart->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setGeometry(80, 219, 68, 26);
    BindModalResult(btStart, mrOk);
    BindModalResult(btCancel, mrCancel);

    // Has to run before the ShowColor loop, which paints the widgets created here and looks many
    // of them up by name.
    BuildSample();
    // The sample shows the stored values from the start.
    for (TMember m : {&THTMLTemplateColors::BackgroundColor, &THTMLTemplateColors::FontColor,
                      &THTMLTemplateColors::LinkColor, &THTMLTemplateColors::VLinkColor,
                      &THTMLTemplateColors::ALinkColor, &THTMLTemplateColors::HeadersRowBgColor,
                      &THTMLTemplateColors::HeadersRowFontColor, &THTMLTemplateColors::TableBgColor,
                      &THTMLTemplateColors::OddRowBgColor, &THTMLTemplateColors::TableFontColor})
        ShowColor(m);

    // Connected last on purpose of order: filling the combo box already changes its current index,
    // and cbxTemplateChange should not run for that.
    connect(cbxTemplate, &QComboBox::currentIndexChanged, this, [this] { cbxTemplateChange(); });
    // The file handlers can throw, as PickedFileName does, and exceptions must not escape from a
    // Qt slot, so both run inside HandleErrors.
    connect(btSaveTemplate, &QPushButton::clicked, this, [this] { HandleErrors([this] { btSaveTemplateClick(); }); });
    connect(btLoadTemplate, &QPushButton::clicked, this, [this] { HandleErrors([this] { btLoadTemplateClick(); }); });
}

// Creates a coloured area of the sample. The object name is more than a label: ShowColor finds the
// table panels by it. The event filter sends mouse releases on the panel to this form's
// eventFilter.
QFrame* TLumarHTMLTemplateEditorF::AddPanel(QWidget* parent, const char* name, const QRect& geometry,
                                            const char* hint) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    // Without autofill the panel would show its parent's background instead of its own colour.
    panel->setAutoFillBackground(true);
    panel->setCursor(Qt::PointingHandCursor);
    panel->setToolTip(QString::fromLatin1(hint));
    panel->installEventFilter(this);
    return panel;
}

// The text counterpart of AddPanel, with the same use of the name and the event filter. The font
// size is in pixels, like the fixed geometry, so the text keeps its proportion to its cell.
QLabel* TLumarHTMLTemplateEditorF::AddLabel(QWidget* parent, const char* name, const QString& text,
                                            const QRect& geometry, const char* hint, int pixelSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QString::fromLatin1(hint));
    label->installEventFilter(this);
    return label;
}

void TLumarHTMLTemplateEditorF::BuildSample() {
    BackPanel = AddPanel(this, "BackPanel", QRect(156, 8, 284, 237), "Click here for select background color");
    BackPanel->setFrameShape(QFrame::Box);
    lbHTMLDefaultText = AddLabel(BackPanel, "lbHTMLDefaultText", QStringLiteral("Default text"), QRect(10, 8, 200, 17),
                                 "Click here for default font color select", 13, true);
    lbHTMLLink = AddLabel(BackPanel, "lbHTMLLink", QStringLiteral("Non-visited link"), QRect(10, 26, 200, 17),
                          "Click here for non-visited link color select", 13, true);
    lbHTMLVLink = AddLabel(BackPanel, "lbHTMLVLink", QStringLiteral("Visited link"), QRect(10, 44, 200, 17),
                           "Click here for visited link color select", 13, true);
    lbHTMLALink = AddLabel(BackPanel, "lbHTMLALink", QStringLiteral("Active link"), QRect(10, 62, 200, 17),
                           "Click here for active link color select", 13, true);
    // The tags tell these four labels apart in SampleClick. A changed number has to be changed in
    // the switch there as well.
    lbHTMLDefaultText->setProperty("tag", 1);
    lbHTMLLink->setProperty("tag", 11);
    lbHTMLVLink->setProperty("tag", 12);
    lbHTMLALink->setProperty("tag", 13);

    int x = kTableLeft;
    for (int c = 0; c < 3; ++c) {
        const int w = kColumnWidths[c];
        // One pixel between the cells lets the page show through as grid lines.
        const QRect cell(0, 0, w - 1, kRowHeight - 1);
        // Names count from 1 while the arrays count from 0, so ColHead[0] is "ColHead1". ShowColor
        // builds the same names from 1 upwards, so both places must agree.
        const std::string headName = "ColHead" + std::to_string(c + 1);
        ColHead[c] = AddPanel(BackPanel, headName.c_str(), QRect(x, kTableTop, w - 1, kRowHeight - 1),
                              c == 0 ? "Click here for header row color select" : "Click for header row color select");
        const std::string captionName = "Head" + std::to_string(c + 1);
        Head[c] = AddLabel(ColHead[c], captionName.c_str(), QString::fromLatin1(kHeads[c]), cell,
                           "Click here to header font change", 15, true);
        Head[c]->setAlignment(Qt::AlignCenter);
        for (int r = 0; r < 4; ++r) {
            // Row 0 of the data sits one row below the header, at 88 + 22 = 110; row 3 starts at
            // 176.
            const QRect geometry(x, kTableTop + (r + 1) * kRowHeight, w - 1, kRowHeight - 1);
            // Rows 1 and 3 are Row1-3 and Row4-6, rows 2 and 4 OddRow1-3 and OddRow4-6.
            const int panelIndex = (r / 2) * 3 + c;
            QFrame* panel;
            // OddRow refers to r counted from zero: r = 1 and r = 3, the second and fourth data
            // rows. The tooltips count from one and so call the same rows even.
            if (r % 2 == 0) {
                const std::string name = "Row" + std::to_string(panelIndex + 1);
                panel = Row[panelIndex] = AddPanel(BackPanel, name.c_str(), geometry, "Click for odd row color change");
            } else {
                const std::string name = "OddRow" + std::to_string(panelIndex + 1);
                panel = OddRow[panelIndex] =
                    AddPanel(BackPanel, name.c_str(), geometry, "Click for even row color change");
            }
            // Labels run down each column before going on to the next. Column 1, row 2 gives 1 * 4
            // + 2 = 6, which is "Data7" and shows " Alex"; its panel index is 1 * 3 + 1 = 4,
            // "Row5".
            const int dataIndex = c * 4 + r;
            const std::string dataName = "Data" + std::to_string(dataIndex + 1);
            Data[dataIndex] = AddLabel(panel, dataName.c_str(), QString::fromLatin1(kData[r][c]), cell,
                                       "Click here to table font change", 15, false);
        }
        x += w;
    }
}

// ---- stored values

void TLumarHTMLTemplateEditorF::SetTemplate(THTMLTemplate value) {
    // Choosing the current template again changes nothing, so colours that were set separately are
    // not overwritten. FormShow and SetCustomTemplate depend on this.
    if (value == FTemplate) return;
    FTemplate = value;
    const RHTMLTemplate* r = TemplateRecord(value);
    if (!r) return;   // Custom: the colours stay
    // Every colour goes through its setter, so the sample is repainted as the values change. The
    // font name is not among the values taken from the template.
    SetBackGroundColor(r->BackgroundColor);
    SetLinkColor(r->LinkColor);
    SetVLinkColor(r->VLinkColor);
    SetALinkColor(r->ALinkColor);
    SetDefaultTextColor(r->FontColor);
    SetHeadersRowFontColor(r->HeadersRowFontColor);
    SetHeadersRowBgColor(r->HeadersRowBgColor);
    SetTableBgColor(r->TableBgColor);
    SetOddRowBgColor(r->OddRowBgColor);
    SetTableFontColor(r->TableFontColor);
}

// The common path of all colour setters: store the value and repaint the elements that show it. An
// unchanged value is not repainted, which is why the constructor calls ShowColor itself for the
// initial colours. FTemplate is left alone; a caller that makes a custom change must call
// SetCustomTemplate too.
void TLumarHTMLTemplateEditorF::SetColor(TMember which, TColor value) {
    if (FColors.*which == value) return;
    FColors.*which = value;
    ShowColor(which);
}

// The named setters only choose the member; comparing, storing and painting happen in SetColor.
void TLumarHTMLTemplateEditorF::SetBackGroundColor(TColor v) { SetColor(&THTMLTemplateColors::BackgroundColor, v); }
void TLumarHTMLTemplateEditorF::SetDefaultTextColor(TColor v) { SetColor(&THTMLTemplateColors::FontColor, v); }
void TLumarHTMLTemplateEditorF::SetLinkColor(TColor v) { SetColor(&THTMLTemplateColors::LinkColor, v); }
void TLumarHTMLTemplateEditorF::SetVLinkColor(TColor v) { SetColor(&THTMLTemplateColors::VLinkColor, v); }
void TLumarHTMLTemplateEditorF::SetALinkColor(TColor v) { SetColor(&THTMLTemplateColors::ALinkColor, v); }
void TLumarHTMLTemplateEditorF::SetHeadersRowBgColor(TColor v) { SetColor(&THTMLTemplateColors::HeadersRowBgColor, v); }
void TLumarHTMLTemplateEditorF::SetHeadersRowFontColor(TColor v) {
    SetColor(&THTMLTemplateColors::HeadersRowFontColor, v);
}
void TLumarHTMLTemplateEditorF::SetTableBgColor(TColor v) { SetColor(&THTMLTemplateColors::TableBgColor, v); }
void TLumarHTMLTemplateEditorF::SetTableFontColor(TColor v) { SetColor(&THTMLTemplateColors::TableFontColor, v); }
void TLumarHTMLTemplateEditorF::SetOddRowBgColor(TColor v) { SetColor(&THTMLTemplateColors::OddRowBgColor, v); }

// The sample elements are found by their names, as numbered controls are.
void TLumarHTMLTemplateEditorF::ShowColor(TMember which) {
    const TColor c = FColors.*which;
    // Looks for prefix plus number at any depth below the form, since the Head and Data labels sit
    // inside cell panels. The whole name must match, so "Row1" does not also find "OddRow1". A
    // name that is not found is skipped.
    const auto named = [this](const char* prefix, int count, auto paint, TColor color) {
        for (int i = 1; i <= count; ++i)
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(prefix) + QString::number(i))) paint(w, color);
    };
    // Pointers to members cannot be used in a switch, hence the chain of comparisons. A new colour
    // needs a branch here and an entry in the constructor's list to be shown from the start.
    if (which == &THTMLTemplateColors::BackgroundColor) PaintWidgetBackground(BackPanel, c);
    else if (which == &THTMLTemplateColors::FontColor) PaintWidgetText(lbHTMLDefaultText, c);
    else if (which == &THTMLTemplateColors::LinkColor) PaintWidgetText(lbHTMLLink, c);
    else if (which == &THTMLTemplateColors::VLinkColor) PaintWidgetText(lbHTMLVLink, c);
    else if (which == &THTMLTemplateColors::ALinkColor) PaintWidgetText(lbHTMLALink, c);
    else if (which == &THTMLTemplateColors::HeadersRowBgColor) named("ColHead", 3, PaintWidgetBackground, c);
    else if (which == &THTMLTemplateColors::HeadersRowFontColor) named("Head", 3, PaintWidgetText, c);
    else if (which == &THTMLTemplateColors::TableBgColor) named("Row", 6, PaintWidgetBackground, c);
    else if (which == &THTMLTemplateColors::OddRowBgColor) named("OddRow", 6, PaintWidgetBackground, c);
    else if (which == &THTMLTemplateColors::TableFontColor) named("Data", 12, PaintWidgetText, c);
}

// Takes over a full set of values, including the font name, which has no sample element to
// repaint. The template choice is left to the caller.
void TLumarHTMLTemplateEditorF::ApplyColors(const THTMLTemplateColors& c) {
    SetBackGroundColor(c.BackgroundColor);
    SetDefaultTextColor(c.FontColor);
    SetTextFontName(c.FontName);
    SetLinkColor(c.LinkColor);
    SetVLinkColor(c.VLinkColor);
    SetALinkColor(c.ALinkColor);
    SetHeadersRowBgColor(c.HeadersRowBgColor);
    SetHeadersRowFontColor(c.HeadersRowFontColor);
    SetTableFontColor(c.TableFontColor);
    SetTableBgColor(c.TableBgColor);
    SetOddRowBgColor(c.OddRowBgColor);
}

// ---- handlers

void TLumarHTMLTemplateEditorF::FormShow() {
    // If the index changes, the signal already runs cbxTemplateChange. Either way SetTemplate
    // receives the value it already holds and returns at once, so colours set by the caller before
    // showing the form survive.
    cbxTemplate->setCurrentIndex(FTemplate);
    cbxTemplateChange();
}

void TLumarHTMLTemplateEditorF::cbxTemplateChange() {
    const int item = cbxTemplate->currentIndex();
    // A combo box without a current item reports -1; the range test keeps such a value from being
    // cast to a template.
    if (item >= htCustom && item <= htSimple) SetTemplate(static_cast<THTMLTemplate>(item));
}

// Moving the list normally reaches SetTemplate through the signal. If the list already stands at
// Custom, no signal comes, and the direct call brings FTemplate in line. The colours stay in both
// cases.
void TLumarHTMLTemplateEditorF::SetCustomTemplate() {
    cbxTemplate->setCurrentIndex(htCustom);
    SetTemplate(htCustom);
}

// Receives the events of all sample panels and labels. The type is tested first because only then
// may the event be cast to QMouseEvent.
bool TLumarHTMLTemplateEditorF::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        HandleErrors([&] { SampleClick(watched); });
        // Ends the event at the element that was clicked. Otherwise a release ignored by a label
        // would travel on to its parent, and BackPanel would ask for a second colour.
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Translates the clicked control into the colour member it stands for, then asks for a new value.
// `which` stays null for an unknown control, and nothing happens.
void TLumarHTMLTemplateEditorF::SampleClick(QObject* element) {
    TMember which = nullptr;
    const auto in = [element](const auto& controls) {
        for (QObject* c : controls)
            if (c == element) return true;
        return false;
    };
    if (element == BackPanel) which = &THTMLTemplateColors::BackgroundColor;
    else if (auto* label = qobject_cast<QLabel*>(element); label && label->parent() == BackPanel) {
        // Only the four text labels have BackPanel as their direct parent; Head and Data labels
        // sit in cell panels and are matched further down. A missing tag reads as 0 and falls to
        // the default.
        switch (label->property("tag").toInt()) {
            case 1: which = &THTMLTemplateColors::FontColor; break;
            case 11: which = &THTMLTemplateColors::LinkColor; break;
            case 12: which = &THTMLTemplateColors::VLinkColor; break;
            case 13: which = &THTMLTemplateColors::ALinkColor; break;
            default: break;
        }
    }
    else if (in(ColHead)) which = &THTMLTemplateColors::HeadersRowBgColor;
    else if (in(Head)) which = &THTMLTemplateColors::HeadersRowFontColor;
    else if (in(Row)) which = &THTMLTemplateColors::TableBgColor;
    else if (in(OddRow)) which = &THTMLTemplateColors::OddRowBgColor;
    else if (in(Data)) which = &THTMLTemplateColors::TableFontColor;
    if (!which) return;
    // The present colour is passed to the question. An empty answer leaves both the colour and the
    // template unchanged.
    const std::optional<TColor> picked = Questions().PickColor(FColors.*which);
    if (!picked) return;
    SetColor(which, *picked);
    // Runs even when the picked colour equals the old one, so any completed pick turns the
    // template into Custom.
    SetCustomTemplate();
}

void TLumarHTMLTemplateEditorF::btSaveTemplateClick() {
    TFileRequest request;
    request.Title = AnsiToQString(LDT_SaveHTMLTemplate);
    request.Filter = AnsiToQString(LDT_HTMLTemplateFilter);
    request.DefaultExtension = QStringLiteral("htf");
    request.Save = true;
    const std::optional<QString> picked = Questions().PickFile(request);
    // No file was chosen, so nothing is written.
    if (!picked) return;
    TIniFile ini(PickedFileName(*picked));
    // Writes the values held by the form, whether or not the window is later closed with OK.
    WriteTemplateColors(ini, FColors);
}

void TLumarHTMLTemplateEditorF::btLoadTemplateClick() {
    TFileRequest request;
    request.Title = AnsiToQString(LDT_LoadHTMLTemplate);
    request.Filter = AnsiToQString(LDT_HTMLTemplateFilter);
    request.DefaultExtension = QStringLiteral("htf");
    const std::optional<QString> picked = Questions().PickFile(request);
    if (!picked) return;
    // The file is read into a copy, so an exception while opening or reading leaves the stored
    // values and the sample as they were. The inner block ends the life of `ini` before the
    // colours are applied.
    THTMLTemplateColors colors = FColors;
    {
        const TIniFile ini(PickedFileName(*picked));
        ReadTemplateColors(ini, colors);
    }
    ApplyColors(colors);
    // Loaded colours belong to no built-in template, so the choice becomes Custom; that does not
    // touch the colours just applied.
    SetCustomTemplate();
}

}  // namespace lumar
