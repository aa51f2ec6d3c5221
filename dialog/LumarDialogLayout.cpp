// The export dialog window: the controls of the file panel, the button
// panel and the general pages (export type, fields, formats, header and
// footer, captions), their layout and the handlers they call. The texts
// come later, from SetCaptions.

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

#include "dialog/LumarDialogBindings.h"
#include "dialog/LumarDialogForm.h"
#include "dialog/LumarFormatEdit.h"
#include "ui/CodePageEdit.h"
#include "ui/ListItems.h"
#include "ui/QtText.h"

namespace lumar {

// The images of the field lists, by index: 0 a field not exported, 1 an
// exported field (or active Excel field), 2 a user format or strip style,
// 3 an Excel option entry.
QList<QIcon> FieldImages() {
    // Paints one icon from three choices: the box colour, the mark colour and the kind of mark.
    // Keeping this in one lambda gives the icons the same size and outline, so they line up in a
    // list.
    auto draw = [](const QColor& fill, const QColor& mark, int kind) {
        QPixmap pixmap(16, 16);
        // The pixels of a new QPixmap are undefined, so it is cleared before painting; what lies
        // outside the rounded box then stays see-through on any row colour.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(fill);
        // The half-pixel offsets suit a pen one pixel wide: a line centred on x = 1.5 covers pixel
        // 1 exactly instead of being smeared over two. The box runs from 1.5 to 14.5 across and
        // from 2.5 to 13.5 down, so its centre is (8, 8), where the marks are placed.
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
        p.setPen(QPen(mark, 2));
        // Kind 0 is a dash, 1 a tick, 2 a letter and 3 a small ring. Another value would match
        // none of these tests and leave a plain box.
        if (kind == 0) p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        if (kind == 1) p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
        if (kind == 2) p.drawText(QRectF(1.5, 2.5, 13, 11), Qt::AlignCenter, QStringLiteral("f"));
        if (kind == 3) p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        return QIcon(pixmap);
    };
    // The position in this list is the image index that list items use, so the order must not
    // change and a new image belongs at the end. The last argument of each call repeats that
    // position.
    return {draw(QColor(230, 230, 230), QColor(120, 120, 120), 0), draw(QColor(200, 235, 200), QColor(0, 120, 0), 1),
            draw(QColor(255, 245, 200), QColor(140, 90, 0), 2), draw(QColor(210, 225, 250), QColor(30, 70, 160), 3)};
}

namespace {

// A flat one-column list without a header.
template <class L>
L* NewList(QWidget* parent, const char* name) {
    // L has to be QTreeWidget or a class derived from it, since the calls below are tree calls.
    // The parent owns the list.
    auto* list = NewControl<L>(parent, name);
    list->setHeaderHidden(true);
    // Without root decoration the tree leaves no room for expand arrows, so its rows look like
    // those of a plain list.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(1);
    SetListImages(list, FieldImages());
    return list;
}

}  // namespace

// NewList is local to this source file; this member is the way for the dialog's other sources to
// get a list with the same look and images. It returns a plain QTreeWidget, without the drag and
// drop of the lists on the fields page.
QTreeWidget* TLumarDialogF::NewFieldList(QWidget* parent, const char* name) {
    return NewList<QTreeWidget>(parent, name);
}

// Builds the window from top to bottom: file panel, tabs, button panel. Qt's default Tab key order
// follows the order of creation, so moving a block here also changes how the keyboard walks
// through the dialog.
void TLumarDialogF::CreateControls() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    main->addWidget(CreateFilePanel());

    Pages = NewControl<QTabWidget>(this, "Pages");
    // Every tab of a type stays in sight: the window is as wide as they
    // need.
    Pages->setUsesScrollButtons(false);
    // Takes the page pointer by reference, so the call sets the dialog's own member as well as
    // adding the tab. The tab title stays empty at this point.
    auto addPage = [this](QWidget*& page, const char* name) {
        page = NewControl<QWidget>(Pages, name);
        Pages->addTab(page, QString());
    };
    // Tabs appear in the order of these calls, so a page is moved by moving its call.
    addPage(tshExportType, "tshExportType");
    addPage(tshFields, "tshFields");
    addPage(tshFormats, "tshFormats");
    addPage(tshHeaderFooter, "tshHeaderFooter");
    addPage(tshCaptions, "tshCaptions");
    addPage(tshRTF, "tshRTF");
    addPage(tshXML, "tshXML");
    addPage(tshSQL, "tshSQL");
    addPage(tshHTML, "tshHTML");
    addPage(tshXLS, "tshXLS");
    addPage(tshASCII, "tshASCII");
    // The page builders run after the tabs are added because each uses its page widget as a
    // parent; called earlier, a builder would work with a pointer not yet set.
    CreateExportTypePage();
    CreateFieldsPage();
    CreateFormatsPage();
    CreateHeaderFooterPage();
    CreateCaptionsPage();
    CreateRTFPage();
    CreateXMLPage();
    CreateSQLPage();
    CreateHTMLPage();
    CreateXLSPage();
    CreateASCIIPage();
    // Connected only now because QTabWidget emits currentChanged when its first tab is added,
    // going from index -1 to 0. With an earlier connection PagesChange would run while most
    // controls did not exist.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(); });
    // The stretch of 1 gives spare height to the pages; the panels above and below keep their
    // natural height.
    main->addWidget(Pages, 1);

    main->addWidget(CreateButtonPanel());
}

// The panel is created as a child of the dialog but not placed; the caller adds the returned
// widget to its layout.
QWidget* TLumarDialogF::CreateFilePanel() {
    auto* panel = NewControl<QWidget>(this, "pnFile");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    laFileName = NewControl<QLabel>(panel, "laFileName");
    edFileName = NewControl<QLineEdit>(panel, "edFileName");
    KeepToCodePage(edFileName);
    laFileName->setBuddy(edFileName);
    bBrowse = NewControl<QPushButton>(panel, "bBrowse");
    chShowFile = NewControl<QCheckBox>(panel, "chShowFile");
    chPrintFile = NewControl<QCheckBox>(panel, "chPrintFile");
    grid->addWidget(laFileName, 0, 0);
    grid->addWidget(edFileName, 0, 1);
    grid->addWidget(bBrowse, 0, 2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chShowFile);
    checks->addSpacing(16);
    checks->addWidget(chPrintFile);
    checks->addStretch();
    // Row 1, column 1, one row high and two columns wide: the check boxes start under the edit,
    // not under its label, and may run on below the browse button.
    grid->addLayout(checks, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    // The name is stored first and the buttons are refreshed second, so ShowButtons runs with the
    // new name already set.
    OnTextChange(edFileName, this, [this](const std::string& t) {
        SetFileName(t);
        ShowButtons();
    });
    connect(bBrowse, &QPushButton::clicked, this, [this] { bBrowseClick(); });
    OnToggle(chShowFile, this, [this](bool v) { SetShowFile(v); });
    OnToggle(chPrintFile, this, [this](bool v) { SetPrintFile(v); });
    return panel;
}

QWidget* TLumarDialogF::CreateButtonPanel() {
    auto* panel = NewControl<QWidget>(this, "pnButtons");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    bStart = NewControl<QPushButton>(panel, "bStart");
    bCancel = NewControl<QPushButton>(panel, "bCancel");
    bStart->setDefault(true);
    // In a QDialog a push button is auto-default: once focused, it takes the Enter key from the
    // default button. Turning this off leaves Enter to bStart.
    bCancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(bStart);
    row->addWidget(bCancel);
    connect(bStart, &QPushButton::clicked, this, [this] { HandleErrors([this] { bStartClick(); }); });
    BindModalResult(bCancel, mrCancel);
    return panel;
}

// Nests a second tab widget, with a formats and an options tab, inside the page. The save and load
// buttons belong to the outer page, so they stay visible whichever inner tab is open.
void TLumarDialogF::CreateExportTypePage() {
    auto* page = new QVBoxLayout(tshExportType);
    pcExportType = NewControl<QTabWidget>(tshExportType, "pcExportType");
    tshExportFormats = NewControl<QWidget>(pcExportType, "tshExportFormats");
    tshExportOptions = NewControl<QWidget>(pcExportType, "tshExportOptions");
    pcExportType->addTab(tshExportFormats, QString());
    pcExportType->addTab(tshExportOptions, QString());
    page->addWidget(pcExportType, 1);

    auto* formats = new QVBoxLayout(tshExportFormats);
    rgExportType = new TRadioGroup(tshExportFormats, 3);
    rgExportType->setObjectName(QStringLiteral("rgExportType"));
    // The flag is tested at click time, not when connecting. Code that changes the group without
    // wanting the type change handled must set FFillingTypes before and clear it after, or later
    // clicks by the user would be ignored too.
    rgExportType->OnClick = [this] {
        if (!FFillingTypes) rgExportTypeClick();
    };
    formats->addWidget(rgExportType);
    formats->addStretch();

    auto* options = new QVBoxLayout(tshExportOptions);
    gbExportConstraints = NewControl<QGroupBox>(tshExportOptions, "gbExportConstraints");
    auto* grid = new QGridLayout(gbExportConstraints);
    chGoToFirstRecord = NewControl<QCheckBox>(gbExportConstraints, "chGoToFirstRecord");
    chCurrentRecordOnly = NewControl<QCheckBox>(gbExportConstraints, "chCurrentRecordOnly");
    laSkipRecCount_01 = NewControl<QLabel>(gbExportConstraints, "laSkipRecCount_01");
    edSkipRecCount = NewControl<TNumberEdit>(gbExportConstraints, "edSkipRecCount");
    laSkipRecCount_02 = NewControl<QLabel>(gbExportConstraints, "laSkipRecCount_02");
    rbExportAllRecords = NewControl<QRadioButton>(gbExportConstraints, "rbExportAllRecords");
    rbExportOnly = NewControl<QRadioButton>(gbExportConstraints, "rbExportOnly");
    edExportRecCount = NewControl<TNumberEdit>(gbExportConstraints, "edExportRecCount");
    laExportRecCount_02 = NewControl<QLabel>(gbExportConstraints, "laExportRecCount_02");
    laSkipRecCount_01->setBuddy(edSkipRecCount);
    // The zeros are written before OnNumberChange is attached further down, so this first text
    // does not call the setters.
    for (TNumberEdit* e : {edSkipRecCount, edExportRecCount}) {
        e->setText(QStringLiteral("0"));
        e->setFixedWidth(90);
    }
    grid->addWidget(chGoToFirstRecord, 0, 0, 1, 3);
    grid->addWidget(chCurrentRecordOnly, 1, 0, 1, 3);
    grid->addWidget(laSkipRecCount_01, 2, 0);
    grid->addWidget(edSkipRecCount, 2, 1);
    grid->addWidget(laSkipRecCount_02, 2, 2);
    grid->addWidget(rbExportAllRecords, 3, 0, 1, 3);
    // Radio button, edit and label share one row and read as a single phrase, which is why this
    // edit has no label in front of it.
    grid->addWidget(rbExportOnly, 4, 0);
    grid->addWidget(edExportRecCount, 4, 1);
    grid->addWidget(laExportRecCount_02, 4, 2);
    // Spare width goes to the last column, which keeps the number edits close to the text on their
    // left.
    grid->setColumnStretch(2, 1);
    // The two radio buttons exclude each other because they share a parent. Their handlers are not
    // connected yet, so checking one here runs nothing, and the count edit and its label are
    // disabled by hand to match the choice.
    rbExportAllRecords->setChecked(true);
    edExportRecCount->setEnabled(false);
    laExportRecCount_02->setEnabled(false);
    options->addWidget(gbExportConstraints);
    options->addStretch();

    auto* buttons = new QHBoxLayout;
    bSaveOptions = NewControl<QPushButton>(tshExportType, "bSaveOptions");
    bLoadOptions = NewControl<QPushButton>(tshExportType, "bLoadOptions");
    buttons->addWidget(bSaveOptions);
    buttons->addWidget(bLoadOptions);
    buttons->addStretch();
    page->addLayout(buttons);
    connect(bSaveOptions, &QPushButton::clicked, this, [this] { HandleErrors([this] { bSaveOptionsClick(); }); });
    connect(bLoadOptions, &QPushButton::clicked, this, [this] { HandleErrors([this] { bLoadOptionsClick(); }); });

    OnToggle(chGoToFirstRecord, this, [this](bool v) { SetGoToFirstRecord(v); });
    OnToggle(chCurrentRecordOnly, this, [this](bool v) { SetCurrentRecordOnly(v); });
    OnNumberChange(edSkipRecCount, this, [this](int32_t v) { SetSkipRecCount(v); });
    OnNumberChange(edExportRecCount, this, [this](int32_t v) { SetExportRecCount(v); });
    // A switch makes both buttons emit toggled: going from all records to a limited count sends
    // false here and true from rbExportOnly. Testing for true lets just the handler of the new
    // choice run. Unlike clicked, toggled also fires when code checks the button.
    connect(rbExportAllRecords, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbExportAllRecordsClick();
    });
    connect(rbExportOnly, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbExportOnlyClick();
    });
}

void TLumarDialogF::CreateFieldsPage() {
    auto* row = new QHBoxLayout(tshFields);
    laAvailableFields = NewControl<QLabel>(tshFields, "laAvailableFields");
    laExportedFields = NewControl<QLabel>(tshFields, "laExportedFields");
    lstAvailableFields = NewList<TDragDropList>(tshFields, "lstAvailableFields");
    lstExportedFields = NewList<TDragDropList>(tshFields, "lstExportedFields");
    laAvailableFields->setBuddy(lstAvailableFields);
    laExportedFields->setBuddy(lstExportedFields);

    auto* available = new QVBoxLayout;
    available->addWidget(laAvailableFields);
    available->addWidget(lstAvailableFields, 1);
    auto* exported = new QVBoxLayout;
    exported->addWidget(laExportedFields);
    exported->addWidget(lstExportedFields, 1);
    auto* buttons = new QVBoxLayout;
    // This stretch and the one after the loop centre the buttons vertically between the two lists.
    buttons->addStretch();
    bAddOneExportedField = NewControl<QPushButton>(tshFields, "bAddOneExportedField");
    bAddAllExportedField = NewControl<QPushButton>(tshFields, "bAddAllExportedField");
    bDelOneExportedField = NewControl<QPushButton>(tshFields, "bDelOneExportedField");
    bDelAllExportedField = NewControl<QPushButton>(tshFields, "bDelAllExportedField");
    for (QPushButton* b : {bAddOneExportedField, bAddAllExportedField, bDelOneExportedField, bDelAllExportedField}) {
        b->setFixedWidth(48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Equal stretches keep both lists the same width as the window grows, while the button column
    // stays narrow.
    row->addLayout(available, 1);
    row->addLayout(buttons);
    row->addLayout(exported, 1);

    connect(bAddOneExportedField, &QPushButton::clicked, this, [this] { bAddOneExportedFieldClick(); });
    connect(bAddAllExportedField, &QPushButton::clicked, this, [this] { bAddAllExportedFieldClick(); });
    connect(bDelOneExportedField, &QPushButton::clicked, this, [this] { bDelOneExportedFieldClick(); });
    connect(bDelAllExportedField, &QPushButton::clicked, this, [this] { bDelAllExportedFieldClick(); });
    // A double click does the same as the matching button. The item and column sent by the signal
    // are dropped, so the handler has to go by the list's own state.
    connect(lstAvailableFields, &QTreeWidget::itemDoubleClicked, this, [this] { bAddOneExportedFieldClick(); });
    connect(lstExportedFields, &QTreeWidget::itemDoubleClicked, this, [this] { bDelOneExportedFieldClick(); });
    // Both lists ask the same question, and just the source of the drag is passed on; the answer
    // cannot depend on which list the pointer is over.
    for (TDragDropList* list : {lstAvailableFields, lstExportedFields})
        list->OnDragOver = [this](QObject* source) { return FieldsListDragOver(source); };
    // Dropping needs a handler per list, because the target decides whether a field is being added
    // to the export or taken out.
    lstAvailableFields->OnDragDrop = [this](QObject* s, const QPoint& p) { lstAvailableFieldsDragDrop(s, p); };
    lstExportedFields->OnDragDrop = [this](QObject* s, const QPoint& p) { lstExportedFieldsDragDrop(s, p); };
}

void TLumarDialogF::CreateFormatsPage() {
    auto* row = new QHBoxLayout(tshFormats);
    gbStandardFormats = NewControl<QGroupBox>(tshFormats, "gbStandardFormats");
    auto* form = new QFormLayout(gbStandardFormats);
    // One row of the table below. Label and Edit are references to the dialog's pointer members,
    // so assigning through them in the loop fills the members themselves.
    struct TPair {
        QLabel*& Label;
        QLineEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        void (TLumarDialogF::*Setter)(const std::string&);
    };
    // The order here is the order of the rows on the form. A further format needs a line in this
    // table and no change to the loop.
    const TPair pairs[] = {
        {laIntegerFormat, edIntegerFormat, "laIntegerFormat", "edIntegerFormat", &TLumarDialogF::SetIntegerFmt},
        {laFloatFormat, edFloatFormat, "laFloatFormat", "edFloatFormat", &TLumarDialogF::SetFloatFmt},
        {laDateFormat, edDateFormat, "laDateFormat", "edDateFormat", &TLumarDialogF::SetDateFmt},
        {laTimeFormat, edTimeFormat, "laTimeFormat", "edTimeFormat", &TLumarDialogF::SetTimeFmt},
        {laDateTimeFormat, edDateTimeFormat, "laDateTimeFormat", "edDateTimeFormat", &TLumarDialogF::SetDateTimeFmt},
        {laCurrencyFormat, edCurrencyFormat, "laCurrencyFormat", "edCurrencyFormat", &TLumarDialogF::SetCurrencyFmt},
        {laBooleanTrue, edBooleanTrue, "laBooleanTrue", "edBooleanTrue", &TLumarDialogF::SetBooleanTrue},
        {laBooleanFalse, edBooleanFalse, "laBooleanFalse", "edBooleanFalse", &TLumarDialogF::SetBooleanFalse},
        {laNullString, edNullString, "laNullString", "edNullString", &TLumarDialogF::SetNullString},
    };
    for (const TPair& p : pairs) {
        p.Label = NewControl<QLabel>(gbStandardFormats, p.LabelName);
        p.Edit = NewControl<QLineEdit>(gbStandardFormats, p.EditName);
        KeepToCodePage(p.Edit);
        p.Label->setBuddy(p.Edit);
        form->addRow(p.Label, p.Edit);
        // The setter is copied into the lambda because the table is a local array, gone by the
        // time the user types. Capturing p by reference would leave the handler with a dangling
        // reference.
        OnTextChange(p.Edit, this, [this, setter = p.Setter](const std::string& t) { (this->*setter)(t); });
    }

    gbUserFormat = NewControl<QGroupBox>(tshFormats, "gbUserFormat");
    auto* user = new QVBoxLayout(gbUserFormat);
    cbxFormatFields = NewControl<QComboBox>(gbUserFormat, "cbxFormatFields");
    cbxUserFormats = NewControl<QComboBox>(gbUserFormat, "cbxUserFormats");
    cbxUserFormats->setEditable(true);
    // By default, Enter in an editable combo box adds the typed text to its items. NoInsert keeps
    // the list as the code filled it, while the typed text can still be read.
    cbxUserFormats->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable(true): lineEdit() returns null for a combo box that is not editable.
    KeepToCodePage(cbxUserFormats->lineEdit());
    // Set up by hand rather than through NewList, which makes lists of one column; this one needs
    // three.
    lstUserFormats = NewControl<QTreeWidget>(gbUserFormat, "lstUserFormats");
    lstUserFormats->setHeaderHidden(true);
    lstUserFormats->setRootIsDecorated(false);
    lstUserFormats->setColumnCount(3);
    // The hidden header still governs the column widths: columns fit their contents, and the last
    // one takes the width that is left.
    lstUserFormats->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstUserFormats->header()->setStretchLastSection(true);
    SetListImages(lstUserFormats, FieldImages());
    user->addWidget(cbxFormatFields);
    user->addWidget(cbxUserFormats);
    user->addWidget(lstUserFormats, 1);
    auto* buttons = new QGridLayout;
    bAddUserFormat = NewControl<QPushButton>(gbUserFormat, "bAddUserFormat");
    bEditUserFormat = NewControl<QPushButton>(gbUserFormat, "bEditUserFormat");
    bDeleteUserFormat = NewControl<QPushButton>(gbUserFormat, "bDeleteUserFormat");
    bClearUserFormats = NewControl<QPushButton>(gbUserFormat, "bClearUserFormats");
    buttons->addWidget(bAddUserFormat, 0, 0);
    buttons->addWidget(bEditUserFormat, 0, 1);
    buttons->addWidget(bDeleteUserFormat, 1, 0);
    buttons->addWidget(bClearUserFormats, 1, 1);
    for (QPushButton* b : {bAddUserFormat, bEditUserFormat, bDeleteUserFormat, bClearUserFormats})
        b->setAutoDefault(false);
    user->addLayout(buttons);
    row->addWidget(gbStandardFormats, 1);
    row->addWidget(gbUserFormat, 1);

    // Also fires when code changes the index, for instance when the first item is added to the
    // empty box and the index goes from -1 to 0, so the handler must cope with a list still being
    // filled.
    connect(cbxFormatFields, &QComboBox::currentIndexChanged, this, [this] { cbxFormatFieldsChange(); });
    connect(bAddUserFormat, &QPushButton::clicked, this, [this] { bAddUserFormatClick(); });
    connect(bEditUserFormat, &QPushButton::clicked, this, [this] { bEditUserFormatClick(); });
    connect(bDeleteUserFormat, &QPushButton::clicked, this, [this] { bDeleteUserFormatClick(); });
    connect(bClearUserFormats, &QPushButton::clicked, this, [this] { bClearUserFormatsClick(); });
}

void TLumarDialogF::CreateHeaderFooterPage() {
    auto* column = new QVBoxLayout(tshHeaderFooter);
    laHeader = NewControl<QLabel>(tshHeaderFooter, "laHeader");
    memHeader = NewControl<QPlainTextEdit>(tshHeaderFooter, "memHeader");
    laFooter = NewControl<QLabel>(tshHeaderFooter, "laFooter");
    memFooter = NewControl<QPlainTextEdit>(tshHeaderFooter, "memFooter");
    // Without wrapping, a row on screen is one line of the text, so the user sees where the real
    // line breaks are; long lines scroll sideways.
    for (QPlainTextEdit* memo : {memHeader, memFooter}) memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    laHeader->setBuddy(memHeader);
    laFooter->setBuddy(memFooter);
    column->addWidget(laHeader);
    column->addWidget(memHeader, 1);
    column->addWidget(laFooter);
    column->addWidget(memFooter, 1);
}

void TLumarDialogF::CreateCaptionsPage() {
    auto* column = new QVBoxLayout(tshCaptions);
    // Created directly rather than through NewControl, so its object name is set separately, as
    // with rgExportType.
    sgrCaptions = new TCaptionsGrid(tshCaptions);
    sgrCaptions->setObjectName(QStringLiteral("sgrCaptions"));
    chAllowCaptions = NewControl<QCheckBox>(tshCaptions, "chAllowCaptions");
    column->addWidget(sgrCaptions, 1);
    column->addWidget(chAllowCaptions);
    // The new state is not passed on; the handler takes no argument and has to read the check box
    // itself.
    OnToggle(chAllowCaptions, this, [this](bool) { chAllowCaptionsClick(); });
}

}  // namespace lumar
