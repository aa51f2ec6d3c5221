/*
 * Backs a growable byte block with anonymous pages mapped from the system. Reserve computes a
 * rounded capacity, maps or moves the range, and only then stores address and capacity. The
 * destructor unmaps by that capacity, so the two fields must change together. Growth may move the
 * block, so take Data() again after Reserve.
 */
#include "platform/rtl/PageBlock.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace lumar {

namespace {

constexpr int64_t kBlockUnit = int64_t{2} << 20;

int64_t RoundUp(int64_t n) { return (n + kBlockUnit - 1) / kBlockUnit * kBlockUnit; }

void* MapPages(int64_t size) {
    void* p = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// A new range for the pages of `old`: moved by the system where it can.
void* GrowPages(void* old, int64_t oldSize, int64_t newSize) {
#if defined(__linux__)
    void* p = ::mremap(old, static_cast<size_t>(oldSize), static_cast<size_t>(newSize), MREMAP_MAYMOVE);
    return p == MAP_FAILED ? nullptr : p;
#else
    // The old range is released only after the copy, so a failed mapping leaves it intact.
    void* p = MapPages(newSize);
    if (!p) return nullptr;
    std::memcpy(p, old, static_cast<size_t>(oldSize));
    ::munmap(old, static_cast<size_t>(oldSize));
    return p;
#endif
}

void AskForHugePages(void* p, int64_t size) {
#ifdef MADV_HUGEPAGE
    ::madvise(p, static_cast<size_t>(size), MADV_HUGEPAGE);   // a hint: refused, it costs nothing
#else
    (void)p;
    (void)size;
#endif
}

}  // namespace

TPageBlock::~TPageBlock() {
    if (FData) ::munmap(FData, static_cast<size_t>(FCapacity));
}

void TPageBlock::Reserve(int64_t size) {
    if (size <= FCapacity) return;
    // Holding 4 MiB, a request for 5 MiB gives 8 MiB.
    const int64_t capacity = RoundUp(std::max(size, FCapacity * 2));
    void* block = FData ? GrowPages(FData, FCapacity, capacity) : MapPages(capacity);
    // Nothing is stored yet, so the block keeps its old pages.
    if (!block) throw std::bad_alloc();
    AskForHugePages(block, capacity);
    FData = static_cast<char*>(block);
    FCapacity = capacity;
}

}  // namespace lumar
