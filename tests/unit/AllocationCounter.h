#pragma once
// Counts the calls of the global operator new in the test binary, so that
// tests can show that a hot path allocates nothing.

#include <cstddef>

namespace lumar::testing {

// Number of global operator new calls so far on this thread.
std::size_t AllocationCount();

}  // namespace lumar::testing
