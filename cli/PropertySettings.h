#pragma once
// --set NAME=VALUE and --list-properties: published properties of a
// component, by name, through the property registry.

#include <ostream>
#include <string_view>

#include "platform/rtl/Classes.h"

namespace lumar::cli {

// Sets the property at `path` ("ExportRecCount", "Formats.DateFormat") from
// text in UTF-8; a string-list property gets the text as one more line.
// Fails with EPropertyError naming the property and what it accepts.
void ApplySetting(TPersistent& component, std::string_view path, std::string_view utf8Value);

// One line per property, "Name = value", then its type, what it accepts
// (the members of an enumeration, the 40 workbook colours) and its default
// after a "#"; a string list shows each line on its own indented line.
void ListPropertiesTo(const TPersistent& component, std::ostream& out);

}  // namespace lumar::cli
