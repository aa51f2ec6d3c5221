#pragma once
// Helpers of the fuzz harnesses: the input as a file that readers can open
// by name, and a reader that turns the input's bytes into choices.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/rtl/Locale.h"

namespace lumar::fuzz {

// The input as a file in memory, named /proc/self/fd/N while it lives, for
// readers that take a file name (INI files, CSV files).
class TMemoryFile {
public:
    TMemoryFile(const uint8_t* data, size_t size) {
        FHandle = ::memfd_create("lumar-fuzz", MFD_CLOEXEC);
        if (FHandle < 0) std::abort();
        for (size_t done = 0; done < size;) {
            ssize_t n = ::write(FHandle, data + done, size - done);
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        FPath = "/proc/self/fd/" + std::to_string(FHandle);
    }
    ~TMemoryFile() { ::close(FHandle); }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    const std::string& Path() const { return FPath; }

private:
    int FHandle = -1;
    std::string FPath;
};

// Takes choices from the front of the input; an exhausted input gives zeros.
class TChoices {
public:
    TChoices(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    template <class T>
    T Raw() {
        // The bytes left, up to sizeof(T); zeros past the end of the input.
        uint8_t bytes[sizeof(T)] = {};
        const size_t n = std::min(sizeof bytes, FSize - FPos);
        if (n > 0) std::memcpy(bytes, FData + FPos, n);
        FPos += n;
        T v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    // Up to `max` bytes: a length byte, then that many bytes.
    std::string Text(size_t max) {
        size_t n = std::min<size_t>(Byte(), max);
        n = std::min(n, FSize - FPos);
        std::string s(reinterpret_cast<const char*>(FData + FPos), n);
        FPos += n;
        return s;
    }
    // Whatever is left.
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(FData + FPos), FSize - FPos);
        FPos = FSize;
        return s;
    }
    bool Empty() const { return FPos >= FSize; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

// The locale's separators from the next four choices.
inline TFormatSettings SeparatorsFrom(TChoices& in) {
    TFormatSettings fs;
    fs.DecimalSeparator = static_cast<char>(in.Byte());
    fs.ThousandSeparator = static_cast<char>(in.Byte());
    fs.DateSeparator = static_cast<char>(in.Byte());
    fs.TimeSeparator = static_cast<char>(in.Byte());
    return fs;
}

}  // namespace lumar::fuzz
