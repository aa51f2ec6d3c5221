#pragma once
// Texts of the design-time plug-in: palette page, context-menu commands,
// file filters of the property editors and the captions of its windows.
// Kept in one place so that they can be localised together.

namespace lumar {

inline constexpr const char* LDT_PaletteName = "Lumar II";
inline constexpr const char* LDT_Description = "Lumar II data export components, version 2, design time";
inline constexpr const char* LDT_Version = "2.25";

// Context-menu commands of the component editors.
inline constexpr const char* LDT_FieldsEditorVerb = "F&ields editor...";
inline constexpr const char* LDT_HTMLTemplateVerb = "Edit HTML template...";
inline constexpr const char* LDT_XLSFieldFormatsVerb = "Edit XLS field formats...";

// File filters of the file-name editors the export dialog has none of.
inline constexpr const char* LDT_WordOrRTFFilter = "Microsoft Word files (*.doc)|*.doc|RTF files (*.rtf)|*.rtf";
inline constexpr const char* LDT_CSSFilter = "Cascading style sheets files (*.css)|*.css";
// Programs on this system have no file-name extension.
inline constexpr const char* LDT_AppFilter = "Programs (*)|*";
inline constexpr const char* LDT_CFGFilter = "Configurations files (*.cfg)|*.cfg";

// The HTML template editor.
inline constexpr const char* LDT_HTMLTemplateEditorTitle = "%s%s%s -- HTML Template Editor";
inline constexpr const char* LDT_HTMLTemplateEditorCaption = "Editing HTML Template";
inline constexpr const char* LDT_SaveHTMLTemplate = "Save as HTML template";
inline constexpr const char* LDT_LoadHTMLTemplate = "Load HTML template";
inline constexpr const char* LDT_HTMLTemplateFilter = "HTML template file (*.htf)|*.htf";

// The fields editor.
inline constexpr const char* LDT_FieldsEditorCaption = "Fields Editor";
inline constexpr const char* LDT_AvailableFields = "Available fields:";
inline constexpr const char* LDT_ExportedFields = "Exported fields:";

}  // namespace lumar
