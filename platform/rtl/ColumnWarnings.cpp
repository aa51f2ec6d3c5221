#include "platform/rtl/ColumnWarnings.h"

namespace lumar {

namespace {

// What was done with the values of a kind, as the warning says it.
const char* WhatWasDone(TColumnWarningKind kind) {
    switch (kind) {
        case TColumnWarningKind::ValueAsText: return "written as text";
    }
    return "";
}

}  // namespace

void TColumnWarnings::Add(TColumnWarningKind kind, std::string_view column, std::string_view first) {
    // Few columns ever warn: a look through the list is enough.
    for (TColumnWarning& w : FItems)
        if (w.Kind == kind && w.Column == column) {
            ++w.Count;
            return;
        }
    FItems.push_back({kind, std::string(column), std::string(first), 1});
    if (OnWarning) OnWarning(FItems.back());
}

int64_t TColumnWarnings::Count(TColumnWarningKind kind) const {
    int64_t n = 0;
    for (const TColumnWarning& w : FItems)
        if (w.Kind == kind) n += w.Count;
    return n;
}

std::string ColumnWarningText(const TColumnWarning& warning) {
    std::string text = warning.First + "; " + WhatWasDone(warning.Kind) + " (" + std::to_string(warning.Count) +
                       (warning.Count == 1 ? " value" : " values") + " in this column)";
    return text;
}

}  // namespace lumar
