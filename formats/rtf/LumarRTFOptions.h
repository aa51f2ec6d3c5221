#pragma once
// Options of the RTF export: the document font, the caption-row font and
// the paper orientation.

#include "engine/LumarTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Graphics.h"

namespace lumar {

class TRTFOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    // DefaultFont Arial 10 points; HeaderFont the same in bold; portrait.
    TRTFOptions();
    TRTFOptions(const TRTFOptions& other) : TPersistent(other) { Assign(other); }
    TRTFOptions& operator=(const TRTFOptions& other) {
        Assign(other);
        return *this;
    }

    // Font of the document and of the data rows.
    TFont& DefaultFont() { return FDefaultFont; }
    const TFont& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const TFont& v) { FDefaultFont.Assign(v); }
    // Font of the caption row; its "X" also sets the column widths.
    TFont& HeaderFont() { return FHeaderFont; }
    const TFont& HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const TFont& v) { FHeaderFont.Assign(v); }
    // Orientation of the A4 paper.
    TLumarPageOrientation PageOrientation() const { return FPageOrientation; }
    void SetPageOrientation(TLumarPageOrientation v) { FPageOrientation = v; }

    // Copies both fonts and the orientation from another TRTFOptions; any
    // other source fails with the cannot-assign error.
    void Assign(const TPersistent& source) override;

private:
    TFont FDefaultFont, FHeaderFont;
    TLumarPageOrientation FPageOrientation = poPortrait;
};

}  // namespace lumar
