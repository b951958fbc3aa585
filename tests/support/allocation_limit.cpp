// The replaced global operator new behind AllocationLimit. It lives in a file of its own so
// the compiler never inlines it into code that pairs it with the library's delete.
#include "support/allocation_limit.h"

#include <cstdlib>
#include <new>

std::atomic<std::size_t> testsupport::gFailAbove{SIZE_MAX};

void* operator new(std::size_t n) {
    if (n > testsupport::gFailAbove.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
