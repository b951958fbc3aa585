// Test helper: allocation failure on demand. While an AllocationLimit lives, requests for
// more than its bytes throw std::bad_alloc as the library would. Link allocation_limit.cpp,
// which replaces the global operator new of the test binary.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace testsupport {

extern std::atomic<std::size_t> gFailAbove;

struct AllocationLimit {
    explicit AllocationLimit(std::size_t bytes) { gFailAbove = bytes; }
    ~AllocationLimit() { gFailAbove = SIZE_MAX; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

} // namespace testsupport
