// The XLS field-format editor window.

#include "design/LumarXLSFieldFormatEditor.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

#include "dialog/LumarFormatEdit.h"
#include "dialog/XlsFormatEditor.h"
#include "engine/LumarCommon.h"
#include "platform/rtl/Exceptions.h"
#include "ui/ListItems.h"
#include "ui/QtText.h"
#include "xls/LumarXLS.h"

namespace lumar {

namespace {

// Runs a modal window that edits copies of a component's cell formats and writes them back only
// when OK closes it. LoadFields puts the four option formats first, in the order of this table,
// then one entry per field, and each list item carries its own format object. The shared editor
// changes those objects through the list it watches, and ApplyChanges walks the list and assigns
// them back. Rows 0 to 3 mean options throughout, so this table, OptionFormat, the
// AggregateAllowed test and the loops must agree on the number four.
const char* const kOptionEntries[4] = {"HEADER", "CAPTION", "AGGREGATE", "FOOTER"};

// Returns a reference into the options, so LoadFields reads and ApplyChanges writes through the
// same mapping. Every entry other than 0, 1 and 2 gives the footer, so callers keep to 0 to 3.
TxlsFormat& OptionFormat(TXLSOptions& o, int entry) {
    switch (entry) {
        case 0: return o.HeaderFormat();
        case 1: return o.CaptionsFormat();
        case 2: return o.AggregateFormat();
        default: return o.FooterFormat();
    }
}

}  // namespace

// Keeps a reference to the component, which must therefore outlive the window. The list stays
// empty until LoadFields is called.
TLumarXLSFieldFormatEditorF::TLumarXLSFieldFormatEditorF(TLumarXLS& xls, QWidget* owner) : TForm(owner), FXLS(xls) {
    setObjectName(QStringLiteral("LumarXLSFieldFormatEditorF"));
    // Wider than the classic 456 x 287: the shared cell-format editor's four
    // tabs, border choosers and sample cell do not fit there at Qt's style
    // without cutting captions.
    SetClientSize(640, 300);

    lstXLSFields = new QTreeWidget(this);
    lstXLSFields->setObjectName(QStringLiteral("lstXLSFields"));
    lstXLSFields->setHeaderHidden(true);
    lstXLSFields->setRootIsDecorated(false);
    lstXLSFields->setColumnCount(1);
    lstXLSFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstXLSFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstXLSFields->setFixedWidth(130);
    SetListImages(lstXLSFields, FieldImages());

    Editor = new TXlsFormatEditor(this);
    Editor->ListShown = [this] { return lstXLSFields; };
    // The aggregate is a field's: not for the four option entries.
    Editor->AggregateAllowed = [](const QTreeWidgetItem* item) { return ItemIndex(item) >= 4; };
    Editor->WatchList(lstXLSFields);
    Editor->btnXLSResetItem->setText(QStringLiteral("Reset Item"));
    Editor->laXLSSampleCell->setText(QStringLiteral("Sample Cell"));

    bOk = new QPushButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    BindModalResult(bOk, mrOk);
    BindModalResult(bCancel, mrCancel);

    auto* top = new QHBoxLayout;
    top->addWidget(lstXLSFields);
    top->addWidget(Editor, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(6);
    main->addLayout(top, 1);
    main->addLayout(buttons);
}

// Option entries get a TxlsFieldFormat too, so that the items all hold the same kind of object.
// Assigning the look to a new object keeps edits out of the component until ApplyChanges.
void TLumarXLSFieldFormatEditorF::AddEntry(const QString& caption, int image, const TxlsFormat& look) {
    auto format = std::make_shared<TxlsFieldFormat>();
    format->Assign(look);
    // The pointer is stored as one to the base type because a QVariant is read back by its exact
    // type. ApplyChanges recovers the field format with a dynamic_cast.
    AddListItem(lstXLSFields, caption, {}, image, QVariant::fromValue(std::shared_ptr<TxlsFormat>(format)));
}

void TLumarXLSFieldFormatEditorF::LoadFields() {
    // The list stays silent until this method returns, so no selection handler runs on a
    // half-filled list.
    const QSignalBlocker quiet(lstXLSFields);
    lstXLSFields->clear();
    for (int i = 0; i < 4; ++i)
        AddEntry(QString::fromLatin1(kOptionEntries[i]), fiOptionEntry, OptionFormat(FXLS.Options(), i));

    TStringList available, exported;
    try {
        GetLumarColumns(FXLS.ExportSource(), FXLS.DataSet(), FXLS.DBGrid(), FXLS.ListView(), FXLS.StringGrid(),
                        FXLS.ExportedFields(), available, exported);
    } catch (const Exception&) {
        // Without a source the fields are those that have formats already,
        // so that they stay editable.
        for (int i = 0; i < FXLS.FieldFormats().Count(); ++i) exported.Add(FXLS.FieldFormats()[i].FieldName());
    }
    // With no exported fields named, every field counts as exported, so the available ones get
    // that image as well. If the component names A, and B comes back as available, A shows as
    // exported and B as not exported.
    const bool named = FXLS.ExportedFields().Count() > 0;
    const auto addField = [this](const std::string& name, int image) {
        // A field starts as its field format, or as the data format when it
        // has none: OK without edits then leaves the field formats as they were.
        const int existing = FXLS.FieldFormats().IndexByName(name);
        // The cast gives both arms the base type, so look can refer to either a field format or
        // the data format.
        const TxlsFormat& look = existing >= 0 ? static_cast<const TxlsFormat&>(FXLS.FieldFormats()[existing])
                                               : FXLS.Options().DataFormat();
        AddEntry(AnsiToQString(name), image, look);
    };
    for (int i = 0; i < exported.Count(); ++i) addField(exported[i], fiExported);
    for (int i = 0; i < available.Count(); ++i) addField(available[i], named ? fiNotExported : fiExported);

    if (QTreeWidgetItem* first = lstXLSFields->topLevelItem(0)) {
        lstXLSFields->setCurrentItem(first);
        first->setSelected(true);
    }
    // The list's signals are still blocked here, so the editor has to be told directly to show the
    // first entry.
    Editor->SelectionChanged(lstXLSFields);
}

void TLumarXLSFieldFormatEditorF::ShowTitle() {
    setWindowTitle(QStringLiteral("Editing ") + AnsiToQString(FXLS.Name()) + QStringLiteral(".FieldsFormats"));
}

// Relies on the order made by LoadFields: the first four rows go to the options by position, the
// later ones to field formats by name. Field formats are overwritten or added, never removed.
void TLumarXLSFieldFormatEditorF::ApplyChanges() {
    for (int i = 0; i < 4; ++i)
        if (const TxlsFormat* f = ItemFormat(lstXLSFields->topLevelItem(i))) OptionFormat(FXLS.Options(), i).Assign(*f);
    for (int i = 4; i < lstXLSFields->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstXLSFields->topLevelItem(i);
        const TxlsFormat* f = ItemFormat(item);
        if (!f) continue;
        // The caption is the row's only record of the field name, so it is converted back the way
        // LoadFields converted it.
        const std::string name = QStringToAnsi(item->text(0));
        const int existing = FXLS.FieldFormats().IndexByName(name);
        // A format that exists is overwritten even when its look now equals the data format.
        if (existing >= 0) {
            FXLS.FieldFormats()[existing].Assign(*f);
            continue;
        }
        // A field whose look is the data format needs no field format;
        // one with an aggregate does (the aggregate is the field's own).
        const auto* field = dynamic_cast<const TxlsFieldFormat*>(f);
        // An unedited field without a format of its own equals the data format and has aggNone, so
        // it is skipped. The same look with an aggregate set is added.
        if (f->IsEqual(&FXLS.Options().DataFormat()) && (!field || field->Aggregate() == aggNone)) continue;
        TxlsFieldFormat& added = FXLS.FieldFormats().Add();
        added.SetFieldName(name);
        added.Assign(*f);
    }
}

bool RunExcelFieldFormatEditor(TLumarXLS* xls) {
    if (!xls) throw Exception("Parameter AExport cannot be nil");
    TLumarXLSFieldFormatEditorF form(*xls);
    form.LoadFields();
    form.Editor->FillFontNames(QFontDatabase::families());
    form.ShowTitle();
    form.Editor->pcXLSDataFormat->setCurrentIndex(0);
    form.Editor->btnXLSResetItem->setText(QStringLiteral("Reset Item"));
    // Any result but mrOk leaves the component untouched, since the edits live in the list's own
    // formats, which go away with the form.
    if (form.ShowModal() != mrOk) return false;
    form.ApplyChanges();
    return true;
}

}  // namespace lumar
