#pragma once
// Explicit little-endian encoding of the integers and doubles that make up
// workbook records and compound-file structures. Every byte written to a file
// goes through these helpers, so the output is the same on any host and never
// depends on how the compiler lays out a struct.

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace lumar::le {

inline void PutU8(uint8_t* p, uint8_t v) { p[0] = v; }

inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void PutU64(uint8_t* p, uint64_t v) {
    PutU32(p, static_cast<uint32_t>(v));
    PutU32(p + 4, static_cast<uint32_t>(v >> 32));
}

// IEEE 754 double, least significant byte first. The files store the
// IEEE 754 bit pattern, which is the host's only where double is IEEE 754.
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "PutF64 writes the host's double bits: they must be IEEE 754 binary64");
inline void PutF64(uint8_t* p, double v) { PutU64(p, std::bit_cast<uint64_t>(v)); }

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A cursor that appends fields to a caller's buffer of `capacity` bytes. A
// field that would not fit fails (EWriteError) before a byte of it is
// written, so a record that outgrows its buffer cannot run past it.
class TByteWriter {
public:
    TByteWriter(uint8_t* dst, size_t capacity) : FStart(dst), FPos(dst), FEnd(dst + capacity) {}

    TByteWriter& U8(uint8_t v) { PutU8(Take(1), v); return *this; }
    TByteWriter& U16(uint16_t v) { PutU16(Take(2), v); return *this; }
    TByteWriter& U32(uint32_t v) { PutU32(Take(4), v); return *this; }
    TByteWriter& F64(double v) { PutF64(Take(8), v); return *this; }
    TByteWriter& Bytes(const void* src, size_t n) {
        uint8_t* p = Take(n);
        if (n) std::memcpy(p, src, n);
        return *this;
    }
    TByteWriter& Fill(uint8_t v, size_t n) {
        uint8_t* p = Take(n);
        if (n) std::memset(p, v, n);
        return *this;
    }

    size_t Count() const { return static_cast<size_t>(FPos - FStart); }
    size_t Capacity() const { return static_cast<size_t>(FEnd - FStart); }

private:
    // Room for `n` more bytes: where they go.
    uint8_t* Take(size_t n) {
        if (n > static_cast<size_t>(FEnd - FPos))
            throw EWriteError("A record of more than " + std::to_string(Capacity()) +
                              " bytes does not fit its buffer");
        uint8_t* p = FPos;
        FPos += n;
        return p;
    }

    uint8_t* FStart;
    uint8_t* FPos;
    uint8_t* FEnd;
};

}  // namespace lumar::le
