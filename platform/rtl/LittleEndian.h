#pragma once
// Explicit little-endian encoding of the integers and doubles that make up
// workbook records and compound-file structures. Every byte written to a file
// goes through these helpers, so the output is the same on any host and never
// depends on how the compiler lays out a struct.

#include <bit>
#include <cstdint>
#include <cstring>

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

// IEEE 754 double, least significant byte first.
inline void PutF64(uint8_t* p, double v) { PutU64(p, std::bit_cast<uint64_t>(v)); }

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// A cursor that appends fields to a caller's buffer; the caller sizes the
// buffer for the record it builds.
class TByteWriter {
public:
    explicit TByteWriter(uint8_t* dst) : FStart(dst), FPos(dst) {}

    TByteWriter& U8(uint8_t v) { PutU8(FPos, v); FPos += 1; return *this; }
    TByteWriter& U16(uint16_t v) { PutU16(FPos, v); FPos += 2; return *this; }
    TByteWriter& U32(uint32_t v) { PutU32(FPos, v); FPos += 4; return *this; }
    TByteWriter& F64(double v) { PutF64(FPos, v); FPos += 8; return *this; }
    TByteWriter& Bytes(const void* src, size_t n) {
        if (n) std::memcpy(FPos, src, n);
        FPos += n;
        return *this;
    }
    TByteWriter& Fill(uint8_t v, size_t n) {
        if (n) std::memset(FPos, v, n);
        FPos += n;
        return *this;
    }

    size_t Count() const { return static_cast<size_t>(FPos - FStart); }

private:
    uint8_t* FStart;
    uint8_t* FPos;
};

}  // namespace lumar::le
