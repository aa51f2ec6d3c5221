#pragma once
// The property editors and component editors of the design-time plug-in:
// file names picked in a file dialog, date and time pictures chosen from the
// locale's, the HTML template edited on a sample page, the version shown
// read-only, the field name of a workbook field format chosen from the
// dataset's fields, and the context-menu commands that open the fields
// editor, the HTML template editor and the XLS field-format editor.

#include <string>
#include <vector>

#include "design/DesignIntf.h"

namespace lumar {

// ---- component editors

// Every export component and the dialog component: "F&ields editor...".
// The double-click is the designer's own.
class TLumarEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    int GetVerbCount() const override { return 1; }
    std::string GetVerb(int index) const override;
    void ExecuteVerb(int index) override;

protected:
    // Runs the fields editor on the component's source and ExportedFields;
    // tells the designer when OK was chosen.
    void RunFieldsEditor();
};

// TLumarHTML: the fields editor and "Edit HTML template..."; the
// double-click runs the editor of HTMLTemplate.
class TLumarHTMLEditor : public TLumarEditor {
public:
    using TLumarEditor::TLumarEditor;
    int GetVerbCount() const override { return 2; }
    std::string GetVerb(int index) const override;
    void ExecuteVerb(int index) override;
    void Edit() override;
    int EditVerb() const override { return 1; }
};

// TLumarXLS: the fields editor and "Edit XLS field formats..."; the
// double-click runs the second.
class TLumarXLSEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    int GetVerbCount() const override { return 2; }
    std::string GetVerb(int index) const override;
    void ExecuteVerb(int index) override;
    void Edit() override { ExecuteVerb(1); }
    int EditVerb() const override { return 1; }
};

// ---- property editors

// TLumarHTML.HTMLTemplate: the template list plus the template editor.
class TLHTMLTemplateProperty : public TEnumProperty {
public:
    using TEnumProperty::TEnumProperty;
    TPropertyAttributes GetAttributes() const override { return TEnumProperty::GetAttributes() | paDialog; }
    void Edit() override;
};

// TLumarFormats.DateTimeFormat: the locale's date and time pictures, or any
// typed picture.
class TLDateTimeFormatProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return TStringProperty::GetAttributes() | paValueList; }
    void GetValues(std::vector<std::string>& values) const override;
};

class TLDateFormatProperty : public TLDateTimeFormatProperty {
public:
    using TLDateTimeFormatProperty::TLDateTimeFormatProperty;
    void GetValues(std::vector<std::string>& values) const override;
};

class TLTimeFormatProperty : public TLDateTimeFormatProperty {
public:
    using TLDateTimeFormatProperty::TLDateTimeFormatProperty;
    void GetValues(std::vector<std::string>& values) const override;
};

// A file name typed or picked in the open-file dialog.
class TLFileNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return TStringProperty::GetAttributes() | paDialog; }
    void Edit() override;
    // "Description|pattern" pairs, and the extension added to a bare name.
    virtual std::string Filter() const = 0;
    virtual std::string DefaultExt() const = 0;
};

// The concrete file-name editors: a filter and an extension each.
template <const char* const& FilterText, const char* const& Extension>
class TLFixedFileNameProperty : public TLFileNameProperty {
public:
    using TLFileNameProperty::TLFileNameProperty;
    std::string Filter() const override { return FilterText; }
    std::string DefaultExt() const override { return Extension; }
};

namespace filenames {
extern const char* const ExcelFilter; extern const char* const ExcelExt;
extern const char* const RTFFilter;   extern const char* const RTFExt;
extern const char* const HTMLFilter;  extern const char* const HTMLExt;
extern const char* const LaTeXFilter; extern const char* const LaTeXExt;
extern const char* const CSSFilter;   extern const char* const CSSExt;
extern const char* const SQLFilter;   extern const char* const SQLExt;
extern const char* const AppFilter;   extern const char* const AppExt;
extern const char* const XMLFilter;   extern const char* const XMLExt;
extern const char* const DBFFilter;   extern const char* const DBFExt;
extern const char* const CFGFilter;   extern const char* const CFGExt;
}  // namespace filenames

using TLExcelFileNameProperty = TLFixedFileNameProperty<filenames::ExcelFilter, filenames::ExcelExt>;
using TLRTFFileNameProperty = TLFixedFileNameProperty<filenames::RTFFilter, filenames::RTFExt>;
using TLHTMLFileNameProperty = TLFixedFileNameProperty<filenames::HTMLFilter, filenames::HTMLExt>;
using TLLaTeXFileNameProperty = TLFixedFileNameProperty<filenames::LaTeXFilter, filenames::LaTeXExt>;
using TLCSSFileNameProperty = TLFixedFileNameProperty<filenames::CSSFilter, filenames::CSSExt>;
using TLSQLFileNameProperty = TLFixedFileNameProperty<filenames::SQLFilter, filenames::SQLExt>;
using TLAppFileNameProperty = TLFixedFileNameProperty<filenames::AppFilter, filenames::AppExt>;
using TLXMLFileNameProperty = TLFixedFileNameProperty<filenames::XMLFilter, filenames::XMLExt>;
using TLDBFFileNameProperty = TLFixedFileNameProperty<filenames::DBFFilter, filenames::DBFExt>;
using TLCFGFileNameProperty = TLFixedFileNameProperty<filenames::CFGFilter, filenames::CFGExt>;

// TLumarASCII.FileName: filter and extension by the component's ExportType.
class TLASCIIFileNameProperty : public TLFileNameProperty {
public:
    using TLFileNameProperty::TLFileNameProperty;
    std::string Filter() const override;
    std::string DefaultExt() const override;
};

// _Version: shows the suite's version whatever the stored text.
class TLumarVersionProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paReadOnly; }
    std::string GetValue() const override;
    void SetValue(const std::string&) override {}
};

// TxlsFieldFormat.FieldName: the fields of the owning component's dataset.
class TLExcelFieldNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paValueList; }
    void GetValues(std::vector<std::string>& values) const override;
};

}  // namespace lumar
