#pragma once
// The plug-in's registration: the ten component classes on the palette page
// "Lumar II" with their images, the eighteen property editors and the four
// component editors, in that order.

#include "design/DesignIntf.h"

namespace lumar {

void Register(TDesignRegistry& registry);

// The registry of the process, filled by Register on first use (what the
// Qt Designer plug-in and the component widgets of loaded forms use).
const TDesignRegistry& LumarRegistry();

// The palette image of a class: the plug-in's 24 x 24 image named after the
// class in upper case (TLUMARXLS); a null image for any other name.
QImage PaletteImage(const std::string& className);

}  // namespace lumar

// The entry point a host finds in the shared library by name.
extern "C" __attribute__((visibility("default"))) void LumarDTRegister(lumar::TDesignRegistry* registry);
