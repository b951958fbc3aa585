// Millisecond tick count from the steady clock, truncated to 32 bits so that it wraps
// like the system tick it stands for; tests replace the source through SetTickSource.
#include "platform/clock.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

std::function<std::uint32_t()>& Source() {
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

std::uint32_t TickCount() {
    std::function<std::uint32_t()> source;
    {
        std::lock_guard<std::mutex> lock(SourceMutex());
        source = Source();
    }
    if (source) return source(); // called unlocked, so a source may itself replace the source
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(ms));
}

void SetTickSource(std::function<std::uint32_t()> source) {
    std::lock_guard<std::mutex> lock(SourceMutex());
    Source() = std::move(source);
}

} // namespace platform
