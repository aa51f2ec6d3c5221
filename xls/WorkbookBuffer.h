#pragma once
// The in-memory "Workbook" stream of the writer: a block of memory pages
// that grows without copying (TPageBlock), so that a large workbook is
// neither copied nor cleared each time it outgrows its block, and whose
// bytes the writer edits in place.

#include <cstdint>
#include <string_view>

#include "platform/rtl/PageBlock.h"
#include "platform/rtl/Streams.h"

namespace lumar {

class TWorkbookBuffer final : public TStream {
public:
    TWorkbookBuffer() = default;
    TWorkbookBuffer(const TWorkbookBuffer&) = delete;
    TWorkbookBuffer& operator=(const TWorkbookBuffer&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FSize; }
    // Bytes added at the end are undefined until written.
    void SetSize(int64_t size) override;

    char* Memory() { return FBlock.Data(); }
    std::string_view View() const { return {FBlock.Data(), static_cast<size_t>(FSize)}; }

private:
    TPageBlock FBlock;
    int64_t FSize = 0, FPosition = 0;
};

}  // namespace lumar
