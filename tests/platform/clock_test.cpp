// Clock: the 32-bit millisecond tick follows the steady clock, wraps, and can be
// replaced by a test source.
#include "platform/clock.h"

#include <chrono>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

struct ResetSource {
    ~ResetSource() { platform::SetTickSource({}); }
};

TEST(Clock, TestSourceReplacesTheClockUntilReset) {
    ResetSource reset;
    std::uint32_t next = 0xFFFFFFF0u;
    platform::SetTickSource([&] { return next; });
    const std::uint32_t before = platform::TickCount();
    next = 0x10u; // the count wrapped
    const std::uint32_t after = platform::TickCount();
    EXPECT_EQ(before, 0xFFFFFFF0u);
    EXPECT_EQ(after, 0x10u);
    // Elapsed time taken as an unsigned difference survives the wrap.
    EXPECT_EQ(static_cast<std::uint32_t>(after - before), 0x20u);

    platform::SetTickSource({});
    EXPECT_NE(platform::TickCount(), 0x10u) << "the real clock is back";
}

TEST(Clock, CountsMillisecondsOfTheSteadyClock) {
    using namespace std::chrono;
    const std::uint32_t t0 = platform::TickCount();
    const auto s0 = steady_clock::now();
    // Wait on the steady clock itself (a deadline, not a sleep).
    while (steady_clock::now() - s0 < milliseconds(50)) {
    }
    const std::uint32_t t1 = platform::TickCount();
    const auto s1 = steady_clock::now();
    const long long elapsed = duration_cast<milliseconds>(s1 - s0).count();
    const long long ticks = static_cast<std::uint32_t>(t1 - t0);
    EXPECT_GE(ticks, 49);
    EXPECT_LE(ticks, elapsed + 2);
}

} // namespace
