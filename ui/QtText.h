#pragma once
// Text between the library's code page and Qt's QString.
//
// Library text is bytes in the active code page (platform/rtl/CodePage.h);
// the conversion goes through that unit, so it follows whatever code page
// the host selected. A character that the code page lacks cannot be kept:
// it becomes '?' and is counted, so that a caller can tell the user.

#include <QString>

#include <string>
#include <string_view>

#include "platform/rtl/Strings.h"

namespace lumar {

QString AnsiToQString(std::string_view ansi);

// `lost` (when given) receives the number of characters that became '?'.
std::string QStringToAnsi(const QString& text, int* lost = nullptr);

// Lines of a list as the text of a multi-line control, and back (a line
// break of any kind ends a line; `lost` as above).
QString AnsiLinesToQString(const TStringList& lines);
TStringList QStringToAnsiLines(const QString& text, int* lost = nullptr);

}  // namespace lumar
