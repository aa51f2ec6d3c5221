/*
 * Implements a seekable stream over one growing memory block, with a size and a position that
 * reads, writes and seeks share. The position may lie past the end: reading there yields nothing,
 * and writing there extends the stream.
 */
#include "xls/WorkbookBuffer.h"

#include <algorithm>
#include <cstring>

namespace lumar {

int64_t TWorkbookBuffer::Read(void* buffer, int64_t count) {
    const int64_t n = std::max<int64_t>(0, std::min(count, FSize - FPosition));
    if (n > 0) std::memcpy(buffer, FBlock.Data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TWorkbookBuffer::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const int64_t end = FPosition + count;
    FBlock.Reserve(end);
    // Writing past the end leaves no undefined bytes in between.
    if (FPosition > FSize) std::memset(FBlock.Data() + FSize, 0, static_cast<size_t>(FPosition - FSize));
    std::memcpy(FBlock.Data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    FSize = std::max(FSize, end);
    return count;
}

int64_t TWorkbookBuffer::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning: FPosition = offset; break;
        case TSeekOrigin::soCurrent: FPosition += offset; break;
        case TSeekOrigin::soEnd: FPosition = FSize + offset; break;
    }
    // Only the lower bound is enforced.
    FPosition = std::max<int64_t>(0, FPosition);
    return FPosition;
}

void TWorkbookBuffer::SetSize(int64_t size) {
    size = std::max<int64_t>(0, size);
    FBlock.Reserve(size);
    FSize = size;
    // Shrinking pulls the position back to the new end; growing leaves it alone.
    FPosition = std::min(FPosition, FSize);
}

}  // namespace lumar
