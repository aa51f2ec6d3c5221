#pragma once
// A block of memory pages that grows without copying its bytes: where the
// system can (Linux), a grown block keeps its pages and is only given a new
// address range; elsewhere the bytes are copied into the larger block.
// Blocks are whole 2 MiB units and ask for huge pages, so that a large
// block takes a few page faults rather than thousands.

#include <cstdint>

namespace lumar {

class TPageBlock {
public:
    TPageBlock() = default;
    ~TPageBlock();
    TPageBlock(const TPageBlock&) = delete;
    TPageBlock& operator=(const TPageBlock&) = delete;

    // The block's bytes; none before the first Reserve.
    char* Data() const { return FData; }
    int64_t Capacity() const { return FCapacity; }
    // Grows the block to at least `size` bytes (and at least twice its
    // size), keeping its contents; bytes beyond them are undefined. Fails
    // with std::bad_alloc when the system refuses.
    void Reserve(int64_t size);

private:
    char* FData = nullptr;
    int64_t FCapacity = 0;
};

}  // namespace lumar
