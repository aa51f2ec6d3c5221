// The property editors and component editors of the design-time plug-in.

#include "design/LumarDsgn.h"

#include <memory>

#include "design/LumarDesignConsts.h"
#include "design/LumarFieldsEditor.h"
#include "design/LumarHTMLTemplateEditor.h"
#include "design/LumarXLSFieldFormatEditor.h"
#include "dialog/LumarDialog.h"
#include "engine/Lumar.h"
#include "engine/LumarConsts.h"
#include "platform/data/DataSet.h"
#include "formats/LumarASCII.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "ui/CodePageEdit.h"
#include "ui/Questions.h"
#include "ui/QtText.h"
#include "xls/LumarXLS.h"

namespace lumar {

namespace filenames {
// Connects the form designer to the suite's editors and dialogs. Menu commands are dispatched by
// index, so GetVerb and ExecuteVerb of a class must agree on what each index means. Property
// editors either fill a list of values or open a dialog and store the result, and code that
// changes a component directly reports it through Designer().Modified() once the user has
// confirmed. The constants below pair a file filter with a default extension and serve as template
// arguments for the fixed file-name editors.
const char* const ExcelFilter = SMSExcelFilter; const char* const ExcelExt = "xls";
// The extension doc belongs to the first pattern of this filter; rtf is the second.
const char* const RTFFilter = LDT_WordOrRTFFilter; const char* const RTFExt = "doc";
const char* const HTMLFilter = SHTMLFilter; const char* const HTMLExt = "html";
const char* const LaTeXFilter = SLaTeXFilter; const char* const LaTeXExt = "tex";
const char* const CSSFilter = LDT_CSSFilter; const char* const CSSExt = "css";
const char* const SQLFilter = SSQLFilter; const char* const SQLExt = "sql";
const char* const AppFilter = LDT_AppFilter; const char* const AppExt = "";
const char* const XMLFilter = SXMLFilter; const char* const XMLExt = "xml";
const char* const DBFFilter = SDBFFilter; const char* const DBFExt = "dbf";
const char* const CFGFilter = LDT_CFGFilter; const char* const CFGExt = "cfg";
}  // namespace filenames

namespace {

// The source settings and ExportedFields of an export or of the dialog
// component, which publish the same names.
template <class C>
bool RunFieldsEditorOn(C& c) {
    // Being a template, this needs only the same accessor names in both classes; if one of them
    // loses an accessor, the build fails. The result tells the caller whether to report a change.
    return RunLumarFieldsEditor(c.ExportSource(), c.DataSet(), c.DBGrid(), c.ListView(), c.StringGrid(),
                                c.ExportedFields());
}

}  // namespace

// ---- component editors

std::string TLumarEditor::GetVerb(int index) const { return index == 0 ? LDT_FieldsEditorVerb : std::string(); }

void TLumarEditor::ExecuteVerb(int index) {
    if (index == 0) RunFieldsEditor();
}

// The component is tried as an export first, then as the dialog. If it is neither, or the editor
// is cancelled, changed stays false and the form is not marked as modified.
void TLumarEditor::RunFieldsEditor() {
    bool changed = false;
    if (auto* e = dynamic_cast<TLumar*>(&Component()))
        changed = RunFieldsEditorOn(*e);
    else if (auto* d = dynamic_cast<TLumarDialog*>(&Component()))
        changed = RunFieldsEditorOn(*d);
    if (changed) Designer().Modified();
}

std::string TLumarHTMLEditor::GetVerb(int index) const {
    return index == 1 ? std::string(LDT_HTMLTemplateVerb) : TLumarEditor::GetVerb(index);
}

// Index 1 is taken here and all others go to the base class, so a second command added to the base
// would be hidden by this one.
void TLumarHTMLEditor::ExecuteVerb(int index) {
    if (index == 1)
        Edit();
    else
        TLumarEditor::ExecuteVerb(index);
}

// Walks the published properties to the template and runs its editor.
void TLumarHTMLEditor::Edit() {
    // The property editor is a temporary that lives until its Edit returns. The name is matched
    // without regard to case, and nothing happens if the property is not published.
    for (const TPropInfo& p : Component().ClassInfo().Properties()) {
        if (!SameText(p.Name, "HTMLTemplate")) continue;
        TLHTMLTemplateProperty(Designer(), Component(), p).Edit();
        break;
    }
}

std::string TLumarXLSEditor::GetVerb(int index) const {
    switch (index) {
        case 0: return LDT_FieldsEditorVerb;
        case 1: return LDT_XLSFieldFormatsVerb;
        default: return {};
    }
}

// The double-click also comes through here, with index 1. The cast comes first because both
// commands need the XLS component itself.
void TLumarXLSEditor::ExecuteVerb(int index) {
    auto* xls = dynamic_cast<TLumarXLS*>(&Component());
    if (!xls) return;
    bool changed = false;
    if (index == 0)
        changed = RunFieldsEditorOn(*xls);
    else if (index == 1)
        changed = RunExcelFieldFormatEditor(xls);
    if (changed) Designer().Modified();
}

// ---- the HTML template

void TLHTMLTemplateProperty::Edit() {
    auto* html = dynamic_cast<TLumarHTML*>(&Instance());
    if (!html) return;
    THTMLOptions& options = html->HTMLOptions();
    TTableOptions& table = html->TableOptions();

    TLumarHTMLTemplateEditorF form;
    const std::string owner = html->Owner() ? html->Owner()->Name() : std::string();
    // An owner Form1 and a component Export1 give "Form1->Export1 -- HTML Template Editor";
    // without an owner both the name and the arrow drop out.
    form.setWindowTitle(AnsiToQString(Format(LDT_HTMLTemplateEditorTitle, owner.c_str(), owner.empty() ? "" : "->",
                                             html->Name().c_str())));
    form.SetTemplate(html->HTMLTemplate());
    // Stored colours are handed over only for a custom template; for a built-in one the choice
    // alone is passed. The eleven values here match the eleven written back below, so a new one
    // needs a line in both blocks.
    if (html->HTMLTemplate() == htCustom) {
        form.SetBackGroundColor(options.BackgroundColor());
        form.SetDefaultTextColor(options.TextFont().Color());
        form.SetLinkColor(options.LinkColor());
        form.SetVLinkColor(options.VLinkColor());
        form.SetALinkColor(options.ALinkColor());
        form.SetTextFontName(options.TextFont().Name());
        form.SetHeadersRowBgColor(table.HeadersRowBgColor());
        form.SetHeadersRowFontColor(table.HeadersRowFontColor());
        form.SetTableBgColor(table.TableBgColor());
        form.SetTableFontColor(table.TableFontColor());
        form.SetOddRowBgColor(table.OddRowBgColor());
    }
    // Until this point only the form has been edited, so leaving it any other way than with OK
    // keeps the component as it was.
    if (form.ShowModal() != mrOk) return;
    // The setter applies a built-in template's colours.
    html->SetHTMLTemplate(form.Template());
    // For a built-in template, writing the form's values would overwrite the colours the setter
    // has just applied. Custom values are written after the setter for the same reason.
    if (form.Template() == htCustom) {
        options.SetBackgroundColor(form.BackGroundColor());
        options.TextFont().SetColor(form.DefaultTextColor());
        options.SetLinkColor(form.LinkColor());
        options.SetVLinkColor(form.VLinkColor());
        options.SetALinkColor(form.ALinkColor());
        options.TextFont().SetName(form.TextFontName());
        table.SetHeadersRowBgColor(form.HeadersRowBgColor());
        table.SetHeadersRowFontColor(form.HeadersRowFontColor());
        table.SetTableBgColor(form.TableBgColor());
        table.SetTableFontColor(form.TableFontColor());
        table.SetOddRowBgColor(form.OddRowBgColor());
    }
    Designer().Modified();
}

// ---- date and time pictures

void TLDateTimeFormatProperty::GetValues(std::vector<std::string>& values) const {
    // The settings are read on each call, so the list follows the current locale settings. The
    // four pairings of date and time come first, then the four single pictures.
    const TFormatSettings& s = FormatSettings();
    values = {s.ShortDateFormat + " " + s.ShortTimeFormat, s.ShortDateFormat + " " + s.LongTimeFormat,
              s.LongDateFormat + " " + s.ShortTimeFormat,  s.LongDateFormat + " " + s.LongTimeFormat,
              s.ShortDateFormat, s.LongDateFormat, s.ShortTimeFormat, s.LongTimeFormat};
}

// Replaces the inherited list with dates alone, since a picture with a time in it does not suit a
// date property; the time editor does the same the other way round.
void TLDateFormatProperty::GetValues(std::vector<std::string>& values) const {
    values = {FormatSettings().ShortDateFormat, FormatSettings().LongDateFormat};
}

void TLTimeFormatProperty::GetValues(std::vector<std::string>& values) const {
    values = {FormatSettings().ShortTimeFormat, FormatSettings().LongTimeFormat};
}

// ---- file names

void TLFileNameProperty::Edit() {
    TFileRequest request;
    request.Filter = AnsiToQString(Filter());
    request.DefaultExtension = AnsiToQString(DefaultExt());
    // The current value is the dialog's starting name. An empty result means the user cancelled,
    // and the property is left alone.
    request.FileName = AnsiToQString(GetValue());
    const std::optional<QString> picked = Questions().PickFile(request);
    if (!picked) return;
    // A name the code page cannot hold would be stored with '?' in it: the
    // component would write to another file than the one picked.
    const QString lost = FirstLostCharacter(*picked);
    // Thrown before SetValue, so the old file name stays in place.
    if (!lost.isEmpty()) throw Exception(QStringToAnsi(LostCharacterMessage(lost)));
    SetValue(QStringToAnsi(*picked));
}

std::string TLASCIIFileNameProperty::Filter() const {
    const auto* ascii = dynamic_cast<const TLumarASCII*>(&Instance());
    // An instance of another class is treated as plain text. DefaultExt makes the same choice and
    // has to stay in step: for etSYLK the SYLK filter goes with "slk", and a type without a case
    // of its own gets the text filter and "txt".
    switch (ascii ? ascii->ExportType() : etTXT) {
        case etCSV: return SCSVFilter;
        case etDIF: return SDIFFFilter;
        case etSYLK: return SSYLKFilter;
        default: return STextFilter;
    }
}

std::string TLASCIIFileNameProperty::DefaultExt() const {
    const auto* ascii = dynamic_cast<const TLumarASCII*>(&Instance());
    switch (ascii ? ascii->ExportType() : etTXT) {
        case etCSV: return "csv";
        case etDIF: return "dif";
        case etSYLK: return "slk";
        default: return "txt";
    }
}

// ---- version and field names

std::string TLumarVersionProperty::GetValue() const { return LDT_Version; }

void TLExcelFieldNameProperty::GetValues(std::vector<std::string>& values) const {
    values.clear();
    const auto* format = dynamic_cast<const TxlsFieldFormat*>(&Instance());
    // Follows the links from the field format to its collection, the owning spreadsheet and the
    // dataset. A missing link at any step ends with an empty list, not an error.
    TxlsCollectionBase* collection = format ? format->Collection() : nullptr;
    TLumarSpreadsheet* owner = collection ? collection->Owner() : nullptr;
    TDataSet* dataSet = owner ? owner->DataSet() : nullptr;
    if (!dataSet) return;
    // Remembers whether the dataset was closed before, so that one already in use is not closed
    // under its user.
    const bool openedHere = !dataSet->Active();
    if (openedHere) {
        try {
            dataSet->Open();
        } catch (const std::exception&) {
            return;   // a dataset that cannot be opened has no fields to offer
        }
    }
    // Names are offered in the dataset's own field order.
    for (int i = 0; i < dataSet->FieldCount(); ++i) values.push_back(dataSet->Fields(i)->FieldName());
    if (openedHere) {
        try {
            // The names are already collected, so a failure to close does not spoil the list.
            dataSet->Close();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace lumar
