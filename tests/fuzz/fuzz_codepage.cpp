// Code-page conversion both ways over any bytes: UTF-8 that is not valid,
// characters a code page lacks, bytes a code page does not define, and
// the character and column counts of any text in UTF-8.

#include <cstdint>
#include <string>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextMeasure.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kCodePages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258,
                                     437,  850,  852,  866,  874,  932,  936,  949,  950, 65001};
    lumar::fuzz::TChoices in(data, size);
    const int codePage = kCodePages[in.Byte() % std::size(kCodePages)];
    const std::string text = in.Rest();
    try {
        // Switching builds the code page's tables: only when it changes.
        if (codePage != lumar::ActiveCodePage() && lumar::IsCodePageSupported(codePage))
            lumar::SetActiveCodePage(codePage);
        const std::string ansi = lumar::Utf8ToAnsi(text);
        const std::string utf8 = lumar::AnsiToUtf8(text);
        lumar::AnsiToUtf16(text);
        // Text that came from UTF-8 goes back to the same characters.
        if (lumar::Utf8ToAnsi(lumar::AnsiToUtf8(ansi)) != ansi) __builtin_trap();
        for (size_t i = 0; i < text.size();) lumar::DecodeUtf8(text, i);
        for (size_t i = 0; i < text.size();) lumar::NextChar(text, i);
        if (lumar::WholeCharBytes(text, text.size() / 2) > text.size() / 2) __builtin_trap();
        lumar::DisplayColumns(text);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
