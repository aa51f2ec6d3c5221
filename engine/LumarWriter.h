#pragma once
// The per-run text writer: 8-bit text, CR LF line ends and padding helpers.
// Format writers derive from it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/LumarTypes.h"
#include "platform/rtl/Streams.h"

namespace lumar {

class TLumarWriter {
public:
    explicit TLumarWriter(TStream& stream) : FStream(&stream) {}
    virtual ~TLumarWriter() = default;
    TLumarWriter(const TLumarWriter&) = delete;
    TLumarWriter& operator=(const TLumarWriter&) = delete;

    TStream& Stream() const { return *FStream; }

    // Writes the bytes of `s` unchanged; EWriteError when the stream refuses.
    void Write(std::string_view s) { FStream->WriteBuffer(s.data(), static_cast<int64_t>(s.size())); }
    void WriteLn(std::string_view s);
    void EmptyLine() { Write("\r\n"); }
    // `count` copies of `ch` and CR LF (only CR LF when count < 1).
    void CharLine(char ch, int count);

    // Padding to `len` display columns (characters in a classic code page;
    // wide characters count two in UTF-8); a longer text is returned unchanged.
    static std::string PadL(std::string_view s, char ch, int len);
    static std::string PadR(std::string_view s, char ch, int len);
    static std::string PadC(std::string_view s, char ch, int len);
    // `s` padded as `align` says (PadR, PadC or PadL) appended to `out`.
    static void AppendPadded(std::string& out, std::string_view s, char ch, int len, TLumarColAlign align);

    virtual std::string AlignToStr(TLumarColAlign align) const;

    // Called once when the run is over, stopped or not, before the writer
    // is freed: a writer that keeps structure open (begun and not yet
    // ended) ends it here. The base writes nothing.
    virtual void Finish() {}

protected:
    TStream* FStream;
};

// A writer class: creates the writer over a run's stream.
using TLumarWriterClass = std::unique_ptr<TLumarWriter> (*)(TStream& stream);

template <class W>
std::unique_ptr<TLumarWriter> CreateWriterOf(TStream& stream) {
    return std::make_unique<W>(stream);
}

}  // namespace lumar
