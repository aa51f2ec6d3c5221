#pragma once
// Sets the active code page for a test's duration; 1252 again afterwards.

#include "platform/rtl/CodePage.h"

namespace lumar::test {

struct TCodePage {
    explicit TCodePage(int cp) { SetActiveCodePage(cp); }
    ~TCodePage() { SetActiveCodePage(1252); }
    TCodePage(const TCodePage&) = delete;
    TCodePage& operator=(const TCodePage&) = delete;
};

}  // namespace lumar::test
