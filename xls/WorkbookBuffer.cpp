#include "xls/WorkbookBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace lumar {

namespace {

// Blocks are whole huge pages. Where the system offers them on request,
// a large workbook is then a few page faults instead of thousands, which
// in a virtual machine is most of the time it takes to fill the block.
constexpr int64_t kBlockUnit = int64_t{2} << 20;

int64_t RoundUp(int64_t n) { return (n + kBlockUnit - 1) / kBlockUnit * kBlockUnit; }

void AskForHugePages(void* p, int64_t size) {
#ifdef MADV_HUGEPAGE
    ::madvise(p, static_cast<size_t>(size), MADV_HUGEPAGE);   // a hint: refused, it costs nothing
#endif
}

}  // namespace

TWorkbookBuffer::~TWorkbookBuffer() {
    if (FData) ::munmap(FData, static_cast<size_t>(FCapacity));
}

void TWorkbookBuffer::Reserve(int64_t size) {
    if (size <= FCapacity) return;
    const int64_t capacity = RoundUp(std::max(size, FCapacity * 2));
    // The system moves a grown block by its pages, without copying bytes.
    void* block = FData ? ::mremap(FData, static_cast<size_t>(FCapacity), static_cast<size_t>(capacity), MREMAP_MAYMOVE)
                        : ::mmap(nullptr, static_cast<size_t>(capacity), PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    AskForHugePages(block, capacity);
    FData = static_cast<char*>(block);
    FCapacity = capacity;
}

int64_t TWorkbookBuffer::Read(void* buffer, int64_t count) {
    const int64_t n = std::max<int64_t>(0, std::min(count, FSize - FPosition));
    if (n > 0) std::memcpy(buffer, FData + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TWorkbookBuffer::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    const int64_t end = FPosition + count;
    Reserve(end);
    // Writing past the end leaves no undefined bytes in between.
    if (FPosition > FSize) std::memset(FData + FSize, 0, static_cast<size_t>(FPosition - FSize));
    std::memcpy(FData + FPosition, buffer, static_cast<size_t>(count));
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
    FPosition = std::max<int64_t>(0, FPosition);
    return FPosition;
}

void TWorkbookBuffer::SetSize(int64_t size) {
    size = std::max<int64_t>(0, size);
    Reserve(size);
    FSize = size;
    FPosition = std::min(FPosition, FSize);
}

}  // namespace lumar
