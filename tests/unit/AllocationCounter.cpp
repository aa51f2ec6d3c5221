#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t gAllocations = 0;
}

std::size_t lumar::testing::AllocationCount() { return gAllocations; }

// Replacements of the plain global allocation functions; the other forms
// (nothrow, sized and aligned delete, arrays) forward to these by default.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
