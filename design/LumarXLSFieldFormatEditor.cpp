// The XLS field-format editor (interim: the window comes with the export
// dialog's shared format editing).

#include "design/LumarXLSFieldFormatEditor.h"

#include "platform/rtl/Exceptions.h"

namespace lumar {

bool RunExcelFieldFormatEditor(TLumarXLS* xls) {
    if (!xls) throw Exception("Parameter AExport cannot be nil");
    throw Exception("The XLS field-format editor is not part of this build yet");
}

}  // namespace lumar
