// Millisecond tick count, 32 bits, wrapping; tests can replace the source.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t TickCount();

// Test seam: replaces the source of TickCount until reset with an empty function.
void SetTickSource(std::function<std::uint32_t()> source);

} // namespace platform
