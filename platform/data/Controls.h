#pragma once
// Base of the non-visual control models (grids, list view).

#include "platform/rtl/Classes.h"
#include "platform/rtl/Graphics.h"

namespace lumar {

class TControl : public TComponent {
    LUMAR_CLASS_INFO()
public:
    explicit TControl(TComponent* owner = nullptr) : TComponent(owner) {}
    // The canvas when the control publishes one (none of the standard
    // models does; text measuring then counts a fixed width per character).
    virtual TCanvas* PublishedCanvas() { return nullptr; }
};

}  // namespace lumar
