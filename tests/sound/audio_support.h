// Helpers of the audio tests: an environment variable set for one scope (to pick SDL's
// disk or a missing driver), and a recorder of finished buffers to wait on.
#pragma once

#include "platform/sdlwaveout.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's disk driver writes what it plays to a file, paced like a real device.
struct DiskCapture {
    explicit DiskCapture(const std::string& file)
        : driver("SDL_AUDIODRIVER", "disk"), path("SDL_DISKAUDIOFILE", file) {}
    ScopedEnv driver, path;
};

// Records the buffers the wave output hands back, with the thread that got them.
class DoneRecorder {
  public:
    // Optionally called (on the worker) after recording, e.g. to queue again.
    std::function<void(platform::WaveBuffer*)> then;

    platform::WaveOut::DoneHandler Handler() {
        return [this](platform::WaveBuffer* b) {
            {
                std::lock_guard lock(mutex_);
                done_.push_back(b);
                threads_.push_back(std::this_thread::get_id());
            }
            cv_.notify_all();
            if (then) then(b);
        };
    }

    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, timeout, [&] { return done_.size() >= count; });
    }
    std::vector<platform::WaveBuffer*> Done() {
        std::lock_guard lock(mutex_);
        return done_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<platform::WaveBuffer*> done_;
    std::vector<std::thread::id> threads_;
};

} // namespace testsupport
