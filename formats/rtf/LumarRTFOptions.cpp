/*
 * Publishes the fonts and page orientation of the RTF export as named properties, gives them their
 * starting values and copies them between instances.
 */
#include "formats/rtf/LumarRTFOptions.h"

#include "platform/rtl/Properties.h"

namespace lumar {

const TClassInfo& TRTFOptions::StaticClassInfo() {
    static const TClassInfo info("TRTFOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TRTFOptions> b(c);
        b.Object("DefaultFont", "TFont", [](auto& o) -> auto& { return o.DefaultFont(); });
        b.Object("HeaderFont", "TFont", [](auto& o) -> auto& { return o.HeaderFont(); });
        b.Enum("PageOrientation", "TLumarPageOrientation", {"poPortrait", "poLandscape"},
               &TRTFOptions::PageOrientation, &TRTFOptions::SetPageOrientation, poPortrait);
    });
    return info;
}

TRTFOptions::TRTFOptions() {
    FDefaultFont.SetSize(10);
    FDefaultFont.SetName("Arial");
    // Copied only after size and name are set, so the header font starts with both and differs by
    // the bold style alone.
    FHeaderFont.Assign(FDefaultFont);
    FHeaderFont.SetStyle(FHeaderFont.Style() | FontStyle(fsBold));
}

void TRTFOptions::Assign(const TPersistent& source) {
    auto* o = dynamic_cast<const TRTFOptions*>(&source);
    // The type is tested before anything is copied, so a source of another class leaves both fonts
    // and the orientation unchanged.
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    FDefaultFont.Assign(o->FDefaultFont);
    FHeaderFont.Assign(o->FHeaderFont);
    FPageOrientation = o->FPageOrientation;
}

}  // namespace lumar
