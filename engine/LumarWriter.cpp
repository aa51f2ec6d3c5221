/*
 * Line output and padding for the format writers. Lines go to the stream as bytes ending in CR LF,
 * and the three Pad functions are AppendPadded with a fixed alignment, so the width rule lives in
 * one place.
 */
#include "engine/LumarWriter.h"

#include "platform/rtl/TextMeasure.h"

namespace lumar {

void TLumarWriter::WriteLn(std::string_view s) {
    // One write per line keeps buffered streams cheap.
    if (s.size() < 256) {
        // The longest text taken here is 255 bytes, which with CR LF fills 257 of the 258.
        char buf[258];
        s.copy(buf, s.size());
        buf[s.size()] = '\r';
        buf[s.size() + 1] = '\n';
        FStream->WriteBuffer(buf, static_cast<int64_t>(s.size() + 2));
        return;
    }
    Write(s);
    Write("\r\n");
}

void TLumarWriter::CharLine(char ch, int count) {
    // A negative count would turn into a huge size_t, hence the test before the cast.
    std::string line(count > 0 ? static_cast<size_t>(count) : 0, ch);
    WriteLn(line);
}

void TLumarWriter::AppendPadded(std::string& out, std::string_view s, char ch, int len, TLumarColAlign align) {
    const int d = len - static_cast<int>(DisplayColumns(s));
    if (d <= 0) {
        out += s;
        return;
    }
    // When centring, an odd column goes to the right: three columns padded to 8 leave d = 5, so 2
    // before and 3 after.
    const int left = align == ecaRight ? d : align == ecaCenter ? d / 2 : 0;
    out.append(static_cast<size_t>(left), ch);
    out += s;
    out.append(static_cast<size_t>(d - left), ch);
}

std::string TLumarWriter::PadL(std::string_view s, char ch, int len) {
    std::string r;
    AppendPadded(r, s, ch, len, ecaRight);
    return r;
}

std::string TLumarWriter::PadR(std::string_view s, char ch, int len) {
    std::string r;
    AppendPadded(r, s, ch, len, ecaLeft);
    return r;
}

std::string TLumarWriter::PadC(std::string_view s, char ch, int len) {
    std::string r;
    AppendPadded(r, s, ch, len, ecaCenter);
    return r;
}

std::string TLumarWriter::AlignToStr(TLumarColAlign align) const {
    switch (align) {
        case ecaLeft: return "Left alignment";
        case ecaCenter: return "Center alignment";
        case ecaRight: return "Right alignment";
    }
    return "Unknown alignment";
}

}  // namespace lumar
