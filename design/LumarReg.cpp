// The plug-in's registration.

#include "design/LumarReg.h"

#include "design/LumarDesignConsts.h"
#include "design/LumarDsgn.h"
#include "dialog/LumarDialog.h"
#include "formats/LumarASCII.h"
#include "formats/LumarClipboard.h"
#include "formats/LumarDBF.h"
#include "formats/LumarLaTeX.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "formats/html/LumarHTML.h"
#include "formats/rtf/LumarRTF.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarXLS.h"

// Qt's resources of a static library are registered by hand.
static void InitLumarDTResources() { Q_INIT_RESOURCE(LumarDT); }

namespace lumar {

namespace {

// Bundles what the palette needs for class C: its class info, a function that creates an instance
// for a given owner, and its picture. The info is kept by address, so StaticClassInfo must return
// an object that outlives the registry. The picture is loaded at once, the component only when the
// function is called.
template <class C>
TPaletteClass PaletteClass() {
    const TClassInfo& info = C::StaticClassInfo();
    return {&info, [](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<C>(owner); },
            PaletteImage(info.Name())};
}

// Returns a function that builds an E on each call; registering creates no editor. E must derive
// from TPropertyEditor and take designer, instance and property in this order, or the template
// does not compile.
template <class E>
TPropertyEditorFactory PropertyEditor() {
    return [](TDesigner& d, TPersistent& instance, const TPropInfo& prop) -> std::unique_ptr<TPropertyEditor> {
        return std::make_unique<E>(d, instance, prop);
    };
}

// Same idea for component editors, but here the component comes first and the designer second.
template <class E>
TComponentEditorFactory ComponentEditor() {
    return [](TComponent& c, TDesigner& d) -> std::unique_ptr<TComponentEditor> { return std::make_unique<E>(c, d); };
}

}  // namespace

QImage PaletteImage(const std::string& className) {
    // Must come before the load, since a path starting with ":/" is found only once its resource
    // is registered.
    InitLumarDTResources();
    // The class name is put in upper case but folder and extension stay in lower case: "TLumarXLS"
    // gives ":/lumar/TLUMARXLS.png". Resource names are case-sensitive, so a new picture must
    // follow this pattern. A picture that is not found gives a null QImage, not an exception.
    return QImage(QStringLiteral(":/lumar/") + QString::fromLatin1(AnsiUpperCase(className)) + QStringLiteral(".png"));
}

const TDesignRegistry& LumarRegistry() {
    // Built on the first call and shared, read-only, by later ones. C++ runs this initialisation
    // once even if several threads arrive together; if Register throws, the next call tries again.
    static const TDesignRegistry registry = [] {
        TDesignRegistry r;
        Register(r);
        return r;
    }();
    return registry;
}

// Fills the registry it is given and keeps no state of its own, so a second call on the same
// registry repeats every registration.
void Register(TDesignRegistry& r) {
    r.SetDescription(LDT_Description);
    r.RegisterComponents(LDT_PaletteName,
                         {PaletteClass<TLumarDialog>(), PaletteClass<TLumarXLS>(), PaletteClass<TLumarRTF>(),
                          PaletteClass<TLumarHTML>(), PaletteClass<TLumarXML>(), PaletteClass<TLumarDBF>(),
                          PaletteClass<TLumarASCII>(), PaletteClass<TLumarSQL>(), PaletteClass<TLumarLaTeX>(),
                          PaletteClass<TLumarClipboard>()});

    // The three date and time formats are registered on this class rather than on each export
    // format.
    const auto& formats = TLumarFormats::StaticClassInfo();
    // The arguments are property type, owning class, property name, editor name and factory. The
    // names are plain strings that the compiler does not check against the classes, so a renamed
    // property or editor has to be changed here by hand.
    r.RegisterPropertyEditor("THTMLTemplate", TLumarHTML::StaticClassInfo(), "HTMLTemplate",
                             "TLHTMLTemplateProperty", PropertyEditor<TLHTMLTemplateProperty>());
    r.RegisterPropertyEditor("String", formats, "DateTimeFormat", "TLDateTimeFormatProperty",
                             PropertyEditor<TLDateTimeFormatProperty>());
    r.RegisterPropertyEditor("String", formats, "DateFormat", "TLDateFormatProperty",
                             PropertyEditor<TLDateFormatProperty>());
    r.RegisterPropertyEditor("String", formats, "TimeFormat", "TLTimeFormatProperty",
                             PropertyEditor<TLTimeFormatProperty>());
    r.RegisterPropertyEditor("String", TLumarXLS::StaticClassInfo(), "FileName", "TLExcelFileNameProperty",
                             PropertyEditor<TLExcelFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarRTF::StaticClassInfo(), "FileName", "TLRTFFileNameProperty",
                             PropertyEditor<TLRTFFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarHTML::StaticClassInfo(), "FileName", "TLHTMLFileNameProperty",
                             PropertyEditor<TLHTMLFileNameProperty>());
    // TLumarHTML has two file name properties with different editors; the property name tells them
    // apart.
    r.RegisterPropertyEditor("String", TLumarHTML::StaticClassInfo(), "CSSFileName", "TLCSSFileNameProperty",
                             PropertyEditor<TLCSSFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarLaTeX::StaticClassInfo(), "FileName", "TLLaTeXFileNameProperty",
                             PropertyEditor<TLLaTeXFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarASCII::StaticClassInfo(), "FileName", "TLASCIIFileNameProperty",
                             PropertyEditor<TLASCIIFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarSQL::StaticClassInfo(), "FileName", "TLSQLFileNameProperty",
                             PropertyEditor<TLSQLFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarClipboard::StaticClassInfo(), "ClipboardViewer",
                             "TLAppFileNameProperty", PropertyEditor<TLAppFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarXML::StaticClassInfo(), "FileName", "TLXMLFileNameProperty",
                             PropertyEditor<TLXMLFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarDBF::StaticClassInfo(), "FileName", "TLDBFFileNameProperty",
                             PropertyEditor<TLDBFFileNameProperty>());
    r.RegisterPropertyEditor("String", TLumarDialog::StaticClassInfo(), "OptionsFileName", "TLCFGFileNameProperty",
                             PropertyEditor<TLCFGFileNameProperty>());
    // The version property is registered once for TLumar and once for TLumarDialog, with the same
    // editor class. The component editor TLumarEditor is registered for the same pair below.
    r.RegisterPropertyEditor("String", TLumar::StaticClassInfo(), "_Version", "TLumarVersionProperty",
                             PropertyEditor<TLumarVersionProperty>());
    r.RegisterPropertyEditor("String", TLumarDialog::StaticClassInfo(), "_Version", "TLumarVersionProperty",
                             PropertyEditor<TLumarVersionProperty>());
    // TxlsFieldFormat is not in the palette list above: property editors work on a TPersistent, so
    // they can also serve objects that are not placed from the palette.
    r.RegisterPropertyEditor("String", TxlsFieldFormat::StaticClassInfo(), "FieldName", "TLExcelFieldNameProperty",
                             PropertyEditor<TLExcelFieldNameProperty>());

    r.RegisterComponentEditor(TLumar::StaticClassInfo(), "TLumarEditor", ComponentEditor<TLumarEditor>());
    r.RegisterComponentEditor(TLumarDialog::StaticClassInfo(), "TLumarEditor", ComponentEditor<TLumarEditor>());
    // TLumarHTML and TLumarXLS get component editors of their own, in addition to the entry for
    // TLumar.
    r.RegisterComponentEditor(TLumarHTML::StaticClassInfo(), "TLumarHTMLEditor", ComponentEditor<TLumarHTMLEditor>());
    r.RegisterComponentEditor(TLumarXLS::StaticClassInfo(), "TLumarXLSEditor", ComponentEditor<TLumarXLSEditor>());
}

}  // namespace lumar

// Entry point outside the namespace for a host that brings its own registry. It fills that object
// and not the shared one from LumarRegistry; a null pointer is ignored.
void LumarDTRegister(lumar::TDesignRegistry* registry) {
    if (registry) lumar::Register(*registry);
}
