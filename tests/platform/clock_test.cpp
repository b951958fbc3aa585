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

// The steady clock in milliseconds, truncated to 32 bits.
std::uint32_t SteadyMs() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(ms.count()));
}

// The tick read between two readings of the steady clock lies between them; unsigned
// differences keep that true across the wrap. No time is waited or measured.
bool TickIsTheSteadyClock() {
    const std::uint32_t before = SteadyMs();
    const std::uint32_t tick = platform::TickCount();
    const std::uint32_t after = SteadyMs();
    return static_cast<std::uint32_t>(tick - before) <= static_cast<std::uint32_t>(after - before);
}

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
    EXPECT_TRUE(TickIsTheSteadyClock()) << "the real clock is back";
}

TEST(Clock, WithoutASourceCountsMillisecondsOfTheSteadyClock) {
    EXPECT_TRUE(TickIsTheSteadyClock());
}

} // namespace
