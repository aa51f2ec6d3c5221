#pragma once
// The XLS field-format editor: the four option formats (header, caption,
// aggregate, footer) and one field format per data field of a TLumarXLS,
// edited in one window and written back on OK.

namespace lumar {

class TLumarXLS;

// Runs the editor modally; true when OK was chosen and the component's
// Options and FieldFormats were rewritten. Fails with "Parameter AExport
// cannot be nil" without a component.
bool RunExcelFieldFormatEditor(TLumarXLS* xls);

}  // namespace lumar
