#pragma once
// The in-memory "Workbook" stream of the writer: a block of memory pages
// that grows by remapping, so that a large workbook is neither copied nor
// cleared each time it outgrows its block, and whose bytes the writer
// edits in place.

#include <cstdint>
#include <string_view>

#include "platform/rtl/Streams.h"

namespace lumar {

class TWorkbookBuffer final : public TStream {
public:
    TWorkbookBuffer() = default;
    ~TWorkbookBuffer() override;
    TWorkbookBuffer(const TWorkbookBuffer&) = delete;
    TWorkbookBuffer& operator=(const TWorkbookBuffer&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FSize; }
    // Bytes added at the end are undefined until written.
    void SetSize(int64_t size) override;

    char* Memory() { return FData; }
    std::string_view View() const { return {FData, static_cast<size_t>(FSize)}; }

private:
    void Reserve(int64_t size);

    char* FData = nullptr;
    int64_t FSize = 0, FCapacity = 0, FPosition = 0;
};

}  // namespace lumar
