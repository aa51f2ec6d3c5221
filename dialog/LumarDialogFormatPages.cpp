// The export dialog window: the controls of the format pages (Word / RTF,
// XML, SQL, HTML, Excel, ASCII), their layout and the handlers they call.
// The texts come later, from SetCaptions.

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "dialog/LumarDialogBindings.h"
#include "dialog/LumarDialogForm.h"
#include "dialog/LumarPreview.h"
#include "ui/CodePageEdit.h"

namespace lumar {

namespace {

// Width in pixels shared by the number edits and the short text edits for the statement
// terminator, the spacing and the comma, so that they line up alike across the pages.
constexpr int kNumberWidth = 80;

// An edit within the active code page.
QLineEdit* NewTextEdit(QWidget* parent, const char* name) {
    auto* edit = NewControl<QLineEdit>(parent, name);
    // The bound handlers pass the text on as a std::string in the code page, so the limit is put
    // on the edit as it is created, before anything can be typed.
    KeepToCodePage(edit);
    return edit;
}

TNumberEdit* NewNumberEdit(QWidget* parent, const char* name) {
    auto* edit = NewControl<TNumberEdit>(parent, name);
    edit->setFixedWidth(kNumberWidth);
    return edit;
}

QPushButton* NewSmallButton(QWidget* parent, const char* name) {
    auto* button = NewControl<QPushButton>(parent, name);
    // Inside a QDialog, push buttons are auto-default unless told otherwise, and Enter pressed in
    // an edit could then click one of them.
    button->setAutoDefault(false);
    // The width is measured from the button's own font, with 24 pixels for the frame and margins,
    // so the dots still fit when the font is larger.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    return button;
}

// A label, a number edit and a second label on one row.
QHBoxLayout* NumberRow(QLabel* before, TNumberEdit* edit, QLabel* after) {
    // The row has no parent yet. The caller must add it to a layout, which then takes ownership;
    // the three widgets keep the parent they were created with.
    auto* row = new QHBoxLayout;
    row->addWidget(before);
    row->addWidget(edit);
    row->addWidget(after);
    row->addStretch();
    // Only the first label becomes the buddy: a shortcut letter in its text moves the focus to the
    // edit. The second label is just the end of the sentence around the number.
    before->setBuddy(edit);
    return row;
}

// A panel of the HTML preview: filled with its own colour, holding one
// label in its middle.
QFrame* PreviewCell(QWidget* parent, const QString& name, QLabel*& label, const QString& labelName) {
    // Creates the panel and its label together. The label comes back through the reference
    // parameter, so a caller passes the member that is to hold it, while the panel is the return
    // value.
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // A child widget normally lets its parent show through. Without this flag the colour put into
    // the panel's palette would not be painted.
    panel->setAutoFillBackground(true);
    panel->setMinimumSize(64, 22);
    auto* box = new QHBoxLayout(panel);
    box->setContentsMargins(4, 2, 4, 2);
    label = new QLabel(panel);
    label->setObjectName(labelName);
    // Centring keeps the label at the size of its text instead of stretching it over the panel.
    // The rim around it stays part of the panel, so panel and label can each have their own click
    // action.
    box->addWidget(label, 0, Qt::AlignCenter);
    return panel;
}

}  // namespace

// Like the other page functions, this one needs its page widget to exist already, because the
// layout and the controls are attached to it. It creates the controls, lays them out and connects
// the handlers last.
void TLumarDialogF::CreateRTFPage() {
    auto* column = new QVBoxLayout(tshRTF);
    auto* grid = new QGridLayout;
    laRTFDefaultFont = NewControl<QLabel>(tshRTF, "laRTFDefaultFont");
    laRTFHeaderFont = NewControl<QLabel>(tshRTF, "laRTFHeaderFont");
    pbRTFDefaultFont = NewControl<TPaintBox>(tshRTF, "pbRTFDefaultFont");
    pbRTFHeaderFont = NewControl<TPaintBox>(tshRTF, "pbRTFHeaderFont");
    bRTFDefaultFont = NewControl<QPushButton>(tshRTF, "bRTFDefaultFont");
    bRTFHeaderFont = NewControl<QPushButton>(tshRTF, "bRTFHeaderFont");
    int row = 0;
    // The tuples copy the pointers, so all six controls must be assigned before the loop. The
    // first tuple fills grid row 0 with the default font, the second fills row 1 with the header
    // font.
    for (auto [label, box, button] : {std::tuple{laRTFDefaultFont, pbRTFDefaultFont, bRTFDefaultFont},
                                      std::tuple{laRTFHeaderFont, pbRTFHeaderFont, bRTFHeaderFont}}) {
        box->setFixedSize(260, 44);
        button->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(button, row, 2, Qt::AlignVCenter);
        ++row;
    }
    // Column 3 holds nothing and takes the spare width, which keeps the label, sample and button
    // together on the left.
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    rgRTFPageOrientation = new TRadioGroup(tshRTF, 2);
    rgRTFPageOrientation->setObjectName(QStringLiteral("rgRTFPageOrientation"));
    // One item per enum value, in enum order and without text. The click handler below casts the
    // item index straight to TLumarPageOrientation, so the order must not change and the enum must
    // start at 0.
    for (int i = poPortrait; i <= poLandscape; ++i) rgRTFPageOrientation->AddItem(QString());
    column->addWidget(rgRTFPageOrientation);
    column->addStretch();

    // The font is read from RTFExp at each paint and no copy is kept in the page, so after a font
    // change a repaint is enough to show the new one.
    pbRTFDefaultFont->OnPaint = [this](TPaintBox& box) { PaintSampleFont(RTFExp.Options().DefaultFont(), box, false); };
    pbRTFHeaderFont->OnPaint = [this](TPaintBox& box) { PaintSampleFont(RTFExp.Options().HeaderFont(), box, false); };
    connect(bRTFDefaultFont, &QPushButton::clicked, this, [this] { bRTFDefaultFontClick(); });
    connect(bRTFHeaderFont, &QPushButton::clicked, this, [this] { bRTFHeaderFontClick(); });
    rgRTFPageOrientation->OnClick = [this] {
        // A negative index means that no item is selected, and casting it would put a value
        // outside the enum into the state.
        if (rgRTFPageOrientation->ItemIndex() >= 0)
            SetRTFPageOrientation(static_cast<TLumarPageOrientation>(rgRTFPageOrientation->ItemIndex()));
    };
}

void TLumarDialogF::CreateXMLPage() {
    auto* column = new QVBoxLayout(tshXML);
    chXMLStandalone = NewControl<QCheckBox>(tshXML, "chXMLStandalone");
    laXMLEncoding = NewControl<QLabel>(tshXML, "laXMLEncoding");
    edXMLEncoding = NewTextEdit(tshXML, "edXMLEncoding");
    edXMLEncoding->setFixedWidth(160);
    laXMLEncoding->setBuddy(edXMLEncoding);
    column->addWidget(chXMLStandalone);
    auto* row = new QHBoxLayout;
    row->addWidget(laXMLEncoding);
    row->addWidget(edXMLEncoding);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();

    // From here on a change in a control goes to its setter. Connecting after the controls are
    // built means that nothing done while building the page reaches the dialog state.
    OnToggle(chXMLStandalone, this, [this](bool v) { SetXMLStandalone(v); });
    OnTextChange(edXMLEncoding, this, [this](const std::string& t) { SetXMLEncoding(t); });
}

void TLumarDialogF::CreateSQLPage() {
    auto* column = new QVBoxLayout(tshSQL);
    // The controls of each section are children of its group box, not of the page, because the
    // form layout set on the box can only manage widgets inside that box.
    gbSQLTableOptions = NewControl<QGroupBox>(tshSQL, "gbSQLTableOptions");
    chSQLCreateTable = NewControl<QCheckBox>(gbSQLTableOptions, "chSQLCreateTable");
    laSQLTableName = NewControl<QLabel>(gbSQLTableOptions, "laSQLTableName");
    edSQLTableName = NewTextEdit(gbSQLTableOptions, "edSQLTableName");
    auto* table = new QFormLayout(gbSQLTableOptions);
    table->addRow(chSQLCreateTable);
    table->addRow(laSQLTableName, edSQLTableName);

    gbSQLCommit = NewControl<QGroupBox>(tshSQL, "gbSQLCommit");
    laSQLCommitRecCount_01 = NewControl<QLabel>(gbSQLCommit, "laSQLCommitRecCount_01");
    edSQLCommitRecCount = NewNumberEdit(gbSQLCommit, "edSQLCommitRecCount");
    laSQLCommitRecCount_02 = NewControl<QLabel>(gbSQLCommit, "laSQLCommitRecCount_02");
    chSQLCommitAfterScript = NewControl<QCheckBox>(gbSQLCommit, "chSQLCommitAfterScript");
    laSQLCommitStatement = NewControl<QLabel>(gbSQLCommit, "laSQLCommitStatement");
    edSQLCommitStatement = NewTextEdit(gbSQLCommit, "edSQLCommitStatement");
    auto* commit = new QFormLayout(gbSQLCommit);
    // The whole number row is added as one layout, so it spans both the label and the field
    // column, as the check boxes do.
    commit->addRow(NumberRow(laSQLCommitRecCount_01, edSQLCommitRecCount, laSQLCommitRecCount_02));
    commit->addRow(chSQLCommitAfterScript);
    commit->addRow(laSQLCommitStatement, edSQLCommitStatement);

    gbSQLMisc = NewControl<QGroupBox>(tshSQL, "gbSQLMisc");
    laSQLNullString = NewControl<QLabel>(gbSQLMisc, "laSQLNullString");
    edSQLNullString = NewTextEdit(gbSQLMisc, "edSQLNullString");
    laSQLStatementTerm = NewControl<QLabel>(gbSQLMisc, "laSQLStatementTerm");
    edSQLStatementTerm = NewTextEdit(gbSQLMisc, "edSQLStatementTerm");
    // Set before the change handler is connected at the end, so this text does not pass through
    // SetSQLStatementTerm. Anyone changing it must keep the starting value of the dialog state
    // equal to it.
    edSQLStatementTerm->setText(QStringLiteral(";"));
    edSQLStatementTerm->setFixedWidth(kNumberWidth);
    auto* misc = new QFormLayout(gbSQLMisc);
    misc->addRow(laSQLNullString, edSQLNullString);
    misc->addRow(laSQLStatementTerm, edSQLStatementTerm);
    // The default growth policy depends on the platform's style, and some styles leave the fields
    // at their preferred size. This makes the edits fill the row everywhere; the edits with a
    // fixed width keep it.
    for (QFormLayout* form : {table, commit, misc}) form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    column->addWidget(gbSQLTableOptions);
    column->addWidget(gbSQLCommit);
    column->addWidget(gbSQLMisc);
    column->addStretch();

    OnToggle(chSQLCreateTable, this, [this](bool v) { SetSQLCreateTable(v); });
    OnTextChange(edSQLTableName, this, [this](const std::string& t) { SetSQLTableName(t); });
    OnNumberChange(edSQLCommitRecCount, this, [this](int32_t v) { SetSQLCommitRecCount(v); });
    OnToggle(chSQLCommitAfterScript, this, [this](bool v) { SetSQLCommitAfterScript(v); });
    OnTextChange(edSQLCommitStatement, this, [this](const std::string& t) { SetSQLCommitStatement(t); });
    // The null text has no SQL setter of its own. This edit feeds SetNullString, the single null
    // text in the dialog state, so typing here changes that text for more than the SQL page.
    OnTextChange(edSQLNullString, this, [this](const std::string& t) { SetNullString(t); });
    OnTextChange(edSQLStatementTerm, this, [this](const std::string& t) { SetSQLStatementTerm(t); });
}

// Creates the three tab widgets first and fills them afterwards, since each of the tab functions
// sets a layout on its tab. The tabs are added with empty titles.
void TLumarDialogF::CreateHTMLPage() {
    auto* column = new QVBoxLayout(tshHTML);
    pcHTML = NewControl<QTabWidget>(tshHTML, "pcHTML");
    tshHTMLPreview = NewControl<QWidget>(pcHTML, "tshHTMLPreview");
    tshHTMLBasic = NewControl<QWidget>(pcHTML, "tshHTMLBasic");
    tshHTMLAdvanced = NewControl<QWidget>(pcHTML, "tshHTMLAdvanced");
    pcHTML->addTab(tshHTMLPreview, QString());
    pcHTML->addTab(tshHTMLBasic, QString());
    pcHTML->addTab(tshHTMLAdvanced, QString());
    column->addWidget(pcHTML);
    CreateHTMLPreviewTab();
    CreateHTMLBasicTab();
    CreateHTMLAdvancedTab();
}

// Builds a small mock web page whose parts are the colour pickers: clicking a part opens the
// picker for the colour it shows. Below it stands the row with the template list and its save and
// load buttons.
void TLumarDialogF::CreateHTMLPreviewTab() {
    auto* column = new QVBoxLayout(tshHTMLPreview);
    // This panel is the parent of the link labels and of all table cells, so the page background
    // colour shows behind and between them.
    paHTMLBackground = NewControl<QFrame>(tshHTMLPreview, "paHTMLBackground");
    paHTMLBackground->setAutoFillBackground(true);
    paHTMLBackground->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* preview = new QHBoxLayout(paHTMLBackground);
    preview->setContentsMargins(12, 12, 12, 12);
    preview->setSpacing(24);

    auto* links = new QVBoxLayout;
    laHTMLFont = NewControl<QLabel>(paHTMLBackground, "laHTMLFont");
    laHTMLLink = NewControl<QLabel>(paHTMLBackground, "laHTMLLink");
    laHTMLVLink = NewControl<QLabel>(paHTMLBackground, "laHTMLVLink");
    laHTMLALink = NewControl<QLabel>(paHTMLBackground, "laHTMLALink");
    // The font is copied, changed and set again because font() gives no writable access. Only the
    // three link labels are underlined; laHTMLFont stands for ordinary text.
    for (QLabel* l : {laHTMLLink, laHTMLVLink, laHTMLALink}) {
        QFont underlined = l->font();
        underlined.setUnderline(true);
        l->setFont(underlined);
    }
    // Left alignment keeps each label as wide as its text, so the area beside it still belongs to
    // the background panel and its click action.
    for (QLabel* l : {laHTMLFont, laHTMLLink, laHTMLVLink, laHTMLALink}) links->addWidget(l, 0, Qt::AlignLeft);
    links->addStretch();
    preview->addLayout(links);

    // The sample table: a head row, then odd and even rows by turns. The
    // numbered names are fixed: the colour rules find the controls by them.
    auto* table = new QGridLayout;
    // The one-pixel gaps let the background panel show through as thin lines between the cells.
    table->setSpacing(1);
    for (int c = 0; c < 3; ++c) {
        // Array indexes start at 0 but the control names at 1: index 0 is paHTMLColumnHead_1 with
        // the label laHTMLHead_1.
        paHTMLColumnHead[c] = PreviewCell(paHTMLBackground, QStringLiteral("paHTMLColumnHead_%1").arg(c + 1),
                                          laHTMLHead[c], QStringLiteral("laHTMLHead_%1").arg(c + 1));
        table->addWidget(paHTMLColumnHead[c], 0, c);
    }
    for (int r = 0; r < 4; ++r) {
        // r counts from 0 but the rows are named as counted from 1, so r = 0 and 2 are the odd
        // rows and r = 1 and 3 the even ones.
        const bool odd = r % 2 == 0;
        for (int c = 0; c < 3; ++c) {
            // Example: r = 3, c = 1 is an even row. cell = (3 / 2) * 3 + 1 = 4 and data = 3 * 3 +
            // 1 = 10, so the panel is paHTMLEvenRowCol_5, its label is laHTMLData_11, and both sit
            // in grid row 4.
            const int cell = (r / 2) * 3 + c;   // 0..5 within the odd (or even) rows
            const int data = r * 3 + c;         // 0..11
            // A reference to the array element, so the assignment below stores the new panel in
            // the member array. With a plain pointer the arrays would stay unset, and the click
            // handlers further down use them.
            QFrame*& panel = odd ? paHTMLOddRowCol[cell] : paHTMLEvenRowCol[cell];
            panel = PreviewCell(paHTMLBackground,
                                (odd ? QStringLiteral("paHTMLOddRowCol_%1") : QStringLiteral("paHTMLEvenRowCol_%1"))
                                    .arg(cell + 1),
                                laHTMLData[data], QStringLiteral("laHTMLData_%1").arg(data + 1));
            // Grid row 0 is taken by the column heads, so the data rows start at 1.
            table->addWidget(panel, r + 1, c);
        }
    }
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addLayout(table);
    tableColumn->addStretch();
    preview->addLayout(tableColumn, 1);
    column->addWidget(paHTMLBackground, 1);

    auto* templates = new QHBoxLayout;
    laHTMLTemplate = NewControl<QLabel>(tshHTMLPreview, "laHTMLTemplate");
    cbxHTMLTemplate = NewControl<QComboBox>(tshHTMLPreview, "cbxHTMLTemplate");
    laHTMLTemplate->setBuddy(cbxHTMLTemplate);
    // The items follow the enum from htCustom to htSimple. They are added before the change
    // handler is connected, because the first item added to an empty combo box becomes current and
    // signals a change, which would run cbxHTMLTemplateChange during construction.
    for (int t = htCustom; t <= htSimple; ++t)
        cbxHTMLTemplate->addItem(AnsiToQString(TemplateToStr(static_cast<THTMLTemplate>(t))));
    bHTMLSaveTemplate = NewControl<QPushButton>(tshHTMLPreview, "bHTMLSaveTemplate");
    bHTMLLoadTemplate = NewControl<QPushButton>(tshHTMLPreview, "bHTMLLoadTemplate");
    for (QPushButton* b : {bHTMLSaveTemplate, bHTMLLoadTemplate}) b->setAutoDefault(false);
    templates->addWidget(laHTMLTemplate);
    templates->addWidget(cbxHTMLTemplate);
    templates->addStretch();
    templates->addWidget(bHTMLSaveTemplate);
    templates->addWidget(bHTMLLoadTemplate);
    column->addLayout(templates);

    // Ten colours are reachable here. Several controls may share one, so a click on any of the
    // three column heads, for example, picks the same head background.
    SetClickHandler(paHTMLBackground, [this] { PickHTMLColor(hcBackground); });
    SetClickHandler(laHTMLFont, [this] { PickHTMLColor(hcFont); });
    SetClickHandler(laHTMLLink, [this] { PickHTMLColor(hcLink); });
    SetClickHandler(laHTMLVLink, [this] { PickHTMLColor(hcVLink); });
    SetClickHandler(laHTMLALink, [this] { PickHTMLColor(hcALink); });
    for (int i = 0; i < 3; ++i) {
        // The panel picks the background and the label inside it the font colour, so the two need
        // separate handlers.
        SetClickHandler(paHTMLColumnHead[i], [this] { PickHTMLColor(hcHeadBackground); });
        SetClickHandler(laHTMLHead[i], [this] { PickHTMLColor(hcHeadFont); });
    }
    for (int i = 0; i < 6; ++i) {
        SetClickHandler(paHTMLOddRowCol[i], [this] { PickHTMLColor(hcOddRowBackground); });
        SetClickHandler(paHTMLEvenRowCol[i], [this] { PickHTMLColor(hcEvenRowBackground); });
    }
    // All twelve data labels share one font colour; odd and even rows differ only in their
    // background.
    for (QLabel* data : laHTMLData) SetClickHandler(data, [this] { PickHTMLColor(hcDataFont); });
    connect(cbxHTMLTemplate, &QComboBox::currentIndexChanged, this, [this] { cbxHTMLTemplateChange(); });
    // Qt does not support exceptions that leave a slot, so saving and loading a template run
    // through HandleErrors.
    connect(bHTMLSaveTemplate, &QPushButton::clicked, this, [this] { HandleErrors([this] { bHTMLSaveTemplateClick(); }); });
    connect(bHTMLLoadTemplate, &QPushButton::clicked, this, [this] { HandleErrors([this] { bHTMLLoadTemplateClick(); }); });
}

void TLumarDialogF::CreateHTMLBasicTab() {
    auto* column = new QVBoxLayout(tshHTMLBasic);
    laHTMLTitle = NewControl<QLabel>(tshHTMLBasic, "laHTMLTitle");
    edHTMLTitle = NewTextEdit(tshHTMLBasic, "edHTMLTitle");
    laHTMLTitle->setBuddy(edHTMLTitle);
    auto* title = new QHBoxLayout;
    title->addWidget(laHTMLTitle);
    title->addWidget(edHTMLTitle, 1);
    column->addLayout(title);

    gbHTMLUsingCSS = NewControl<QGroupBox>(tshHTMLBasic, "gbHTMLUsingCSS");
    rbInternal = NewControl<QRadioButton>(gbHTMLUsingCSS, "rbInternal");
    rbExternal = NewControl<QRadioButton>(gbHTMLUsingCSS, "rbExternal");
    // Checked before the toggled handlers are connected, so this does not call SetHTMLUsingCSS.
    // The two buttons exclude each other because they share the group box as parent.
    rbInternal->setChecked(true);
    laHTMLCSSFileName = NewControl<QLabel>(gbHTMLUsingCSS, "laHTMLCSSFileName");
    edHTMLCSSFileName = NewTextEdit(gbHTMLUsingCSS, "edHTMLCSSFileName");
    btnHTMLCSSFileName = NewSmallButton(gbHTMLUsingCSS, "btnHTMLCSSFileName");
    laHTMLCSSFileName->setBuddy(edHTMLCSSFileName);
    auto* css = new QGridLayout(gbHTMLUsingCSS);
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbInternal);
    radios->addSpacing(24);
    radios->addWidget(rbExternal);
    radios->addStretch();
    // The radio buttons span all three columns, so their width does not disturb the label, edit
    // and button columns of the row below.
    css->addLayout(radios, 0, 0, 1, 3);
    css->addWidget(laHTMLCSSFileName, 1, 0);
    css->addWidget(edHTMLCSSFileName, 1, 1);
    css->addWidget(btnHTMLCSSFileName, 1, 2);
    css->setColumnStretch(1, 1);
    column->addWidget(gbHTMLUsingCSS);

    gbHTMLMultifileOptions = NewControl<QGroupBox>(tshHTMLBasic, "gbHTMLMultifileOptions");
    chHTMLUseMultifile = NewControl<QCheckBox>(gbHTMLMultifileOptions, "chHTMLUseMultifile");
    laHTMLFileRecCount_01 = NewControl<QLabel>(gbHTMLMultifileOptions, "laHTMLFileRecCount_01");
    edHTMLFileRecCount = NewNumberEdit(gbHTMLMultifileOptions, "edHTMLFileRecCount");
    laHTMLFileRecCount_02 = NewControl<QLabel>(gbHTMLMultifileOptions, "laHTMLFileRecCount_02");
    chHTMLGenerateIndex = NewControl<QCheckBox>(gbHTMLMultifileOptions, "chHTMLGenerateIndex");
    auto* multi = new QVBoxLayout(gbHTMLMultifileOptions);
    multi->addWidget(chHTMLUseMultifile);
    auto* count = NumberRow(laHTMLFileRecCount_01, edHTMLFileRecCount, laHTMLFileRecCount_02);
    // Indents the row that NumberRow returned, so that it reads as belonging to the check box
    // above it. The index check box gets the same 20 pixels.
    count->insertSpacing(0, 20);
    multi->addLayout(count);
    auto* index = new QHBoxLayout;
    index->addSpacing(20);
    index->addWidget(chHTMLGenerateIndex);
    multi->addLayout(index);
    column->addWidget(gbHTMLMultifileOptions);
    column->addStretch();

    OnTextChange(edHTMLTitle, this, [this](const std::string& t) { SetHTMLTitle(t); });
    // A switch fires toggled on both buttons, and the test keeps only the one being checked. Going
    // from internal to external, rbInternal reports false and is ignored, then or before that
    // rbExternal reports true and sets usExternal.
    connect(rbInternal, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetHTMLUsingCSS(usInternal);
    });
    connect(rbExternal, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetHTMLUsingCSS(usExternal);
    });
    OnTextChange(edHTMLCSSFileName, this, [this](const std::string& t) { SetHTMLCSSFileName(t); });
    connect(btnHTMLCSSFileName, &QPushButton::clicked, this, [this] { btnHTMLCSSFileNameClick(); });
    // The new check state is dropped here: this box has no setter in the dialog state, and
    // chHTMLUseMultifileClick takes no argument.
    OnToggle(chHTMLUseMultifile, this, [this](bool) { chHTMLUseMultifileClick(); });
    OnNumberChange(edHTMLFileRecCount, this, [this](int32_t v) { SetHTMLFileRecCount(v); });
    OnToggle(chHTMLGenerateIndex, this, [this](bool v) { SetHTMLGenerateIndex(v); });
}

void TLumarDialogF::CreateHTMLAdvancedTab() {
    auto* column = new QVBoxLayout(tshHTMLAdvanced);
    gbHTMLBodyOptions = NewControl<QGroupBox>(tshHTMLAdvanced, "gbHTMLBodyOptions");
    laHTMLFontName = NewControl<QLabel>(gbHTMLBodyOptions, "laHTMLFontName");
    cbxHTMLFontName = NewControl<QComboBox>(gbHTMLBodyOptions, "cbxHTMLFontName");
    // Editable: a font the page names need not be installed here.
    cbxHTMLFontName->setEditable(true);
    // Without this, pressing Enter would add the typed font name to the list as a new item.
    cbxHTMLFontName->setInsertPolicy(QComboBox::NoInsert);
    // The combo box has a line edit only once it is editable, so this must come after setEditable;
    // before that, lineEdit() returns null.
    KeepToCodePage(cbxHTMLFontName->lineEdit());
    laHTMLBackground = NewControl<QLabel>(gbHTMLBodyOptions, "laHTMLBackground");
    edHTMLBackground = NewTextEdit(gbHTMLBodyOptions, "edHTMLBackground");
    btnHTMLBackground = NewSmallButton(gbHTMLBodyOptions, "btnHTMLBackground");
    laHTMLBodyAdvanced = NewControl<QLabel>(gbHTMLBodyOptions, "laHTMLBodyAdvanced");
    edHTMLBodyAdvanced = NewTextEdit(gbHTMLBodyOptions, "edHTMLBodyAdvanced");
    auto* body = new QGridLayout(gbHTMLBodyOptions);
    body->addWidget(laHTMLFontName, 0, 0);
    // Rows without a browse button let their field span columns 1 and 2, so its right edge meets
    // that of the button in row 1.
    body->addWidget(cbxHTMLFontName, 0, 1, 1, 2);
    body->addWidget(laHTMLBackground, 1, 0);
    body->addWidget(edHTMLBackground, 1, 1);
    body->addWidget(btnHTMLBackground, 1, 2);
    body->addWidget(laHTMLBodyAdvanced, 2, 0);
    body->addWidget(edHTMLBodyAdvanced, 2, 1, 1, 2);
    body->setColumnStretch(1, 1);
    laHTMLFontName->setBuddy(cbxHTMLFontName);
    laHTMLBackground->setBuddy(edHTMLBackground);
    laHTMLBodyAdvanced->setBuddy(edHTMLBodyAdvanced);
    column->addWidget(gbHTMLBodyOptions);

    gbHTMLTableOptions = NewControl<QGroupBox>(tshHTMLAdvanced, "gbHTMLTableOptions");
    laHTMLCellPadding = NewControl<QLabel>(gbHTMLTableOptions, "laHTMLCellPadding");
    edHTMLCellPadding = NewNumberEdit(gbHTMLTableOptions, "edHTMLCellPadding");
    laHTMLCellSpacing = NewControl<QLabel>(gbHTMLTableOptions, "laHTMLCellSpacing");
    edHTMLCellSpacing = NewNumberEdit(gbHTMLTableOptions, "edHTMLCellSpacing");
    laHTMLBorderWidth = NewControl<QLabel>(gbHTMLTableOptions, "laHTMLBorderWidth");
    edHTMLBorderWidth = NewNumberEdit(gbHTMLTableOptions, "edHTMLBorderWidth");
    laHTMLTableAdvanced = NewControl<QLabel>(gbHTMLTableOptions, "laHTMLTableAdvanced");
    edHTMLTableAdvanced = NewTextEdit(gbHTMLTableOptions, "edHTMLTableAdvanced");
    auto* table = new QGridLayout(gbHTMLTableOptions);
    int row = 0;
    // The three number edits take rows 0 to 2. The loop leaves row at 3, where the free-text table
    // options go, so a pair added here moves that row down by itself.
    for (auto [label, edit] : {std::pair{laHTMLCellPadding, edHTMLCellPadding},
                               std::pair{laHTMLCellSpacing, edHTMLCellSpacing},
                               std::pair{laHTMLBorderWidth, edHTMLBorderWidth}}) {
        table->addWidget(label, row, 0);
        table->addWidget(edit, row, 1, Qt::AlignLeft);
        label->setBuddy(edit);
        ++row;
    }
    table->addWidget(laHTMLTableAdvanced, row, 0);
    table->addWidget(edHTMLTableAdvanced, row, 1);
    laHTMLTableAdvanced->setBuddy(edHTMLTableAdvanced);
    table->setColumnStretch(1, 1);
    column->addWidget(gbHTMLTableOptions);
    column->addStretch();

    // currentTextChanged fires both for typed text and for a choice from the list. The text is
    // converted here because the setter takes a string in the active code page, not a QString.
    connect(cbxHTMLFontName, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { SetHTMLFontName(QStringToAnsi(t)); });
    OnTextChange(edHTMLBackground, this, [this](const std::string& t) { SetHTMLBackground(t); });
    connect(btnHTMLBackground, &QPushButton::clicked, this, [this] { btnHTMLBackgroundClick(); });
    OnTextChange(edHTMLBodyAdvanced, this, [this](const std::string& t) { SetHTMLBodyAdvanced(t); });
    OnNumberChange(edHTMLCellPadding, this, [this](int32_t v) { SetHTMLCellPadding(v); });
    OnNumberChange(edHTMLCellSpacing, this, [this](int32_t v) { SetHTMLCellSpacing(v); });
    OnNumberChange(edHTMLBorderWidth, this, [this](int32_t v) { SetHTMLBorderWidth(v); });
    OnTextChange(edHTMLTableAdvanced, this, [this](const std::string& t) { SetHTMLTableAdvanced(t); });
}

void TLumarDialogF::CreateASCIIPage() {
    auto* column = new QVBoxLayout(tshASCII);
    gbTXTOptions = NewControl<QGroupBox>(tshASCII, "gbTXTOptions");
    chTXTAutoCalcColWidth = NewControl<QCheckBox>(gbTXTOptions, "chTXTAutoCalcColWidth");
    laTXTSpacing = NewControl<QLabel>(gbTXTOptions, "laTXTSpacing");
    // A plain text edit, unlike the number edits on the other pages. OnNumberChange still binds it
    // below, so SetTXTSpacing receives an int32_t.
    edTXTSpacing = NewTextEdit(gbTXTOptions, "edTXTSpacing");
    // Like the comma below, this starting text is set before its handler is connected and so does
    // not reach the setter. It has to agree with the starting value of the dialog state.
    edTXTSpacing->setText(QStringLiteral("1"));
    edTXTSpacing->setFixedWidth(kNumberWidth);
    auto* txt = new QFormLayout(gbTXTOptions);
    txt->addRow(chTXTAutoCalcColWidth);
    txt->addRow(laTXTSpacing, edTXTSpacing);

    gbCSVOptions = NewControl<QGroupBox>(tshASCII, "gbCSVOptions");
    chCSVQuoteStrings = NewControl<QCheckBox>(gbCSVOptions, "chCSVQuoteStrings");
    laCSVComma = NewControl<QLabel>(gbCSVOptions, "laCSVComma");
    // The state holds a single char for the separator, so the handler below passes on only the
    // first one: with ";x" in the edit, SetCSVComma receives ';'.
    edCSVComma = NewTextEdit(gbCSVOptions, "edCSVComma");
    edCSVComma->setText(QStringLiteral(","));
    edCSVComma->setFixedWidth(kNumberWidth);
    auto* csv = new QFormLayout(gbCSVOptions);
    csv->addRow(chCSVQuoteStrings);
    csv->addRow(laCSVComma, edCSVComma);

    column->addWidget(gbTXTOptions);
    column->addWidget(gbCSVOptions);
    column->addStretch();

    OnToggle(chTXTAutoCalcColWidth, this, [this](bool v) { SetTXTAutoCalcColWidth(v); });
    OnNumberChange(edTXTSpacing, this, [this](int32_t v) { SetTXTSpacing(v); });
    OnToggle(chCSVQuoteStrings, this, [this](bool v) { SetCSVQuoteStrings(v); });
    // The first character; an empty edit stands for the character 0.
    OnTextChange(edCSVComma, this, [this](const std::string& t) { SetCSVComma(t.empty() ? '\0' : t[0]); });
}

}  // namespace lumar
