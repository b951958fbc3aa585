// SDL2 wave output. SDL's callback only copies queued bytes and moves finished buffers
// to a list; a worker thread of ours calls the completion function, so that function may
// take locks, render and queue again without ever running inside SDL's callback. SDL is
// loaded on the first Open: sound is off by default, and a start-up without it does not
// load the library and the many it depends on.
#include "platform/sdlwaveout.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

namespace platform {

namespace {

// The SDL functions the output calls, from the library loaded at first use; all null when
// it cannot be loaded, and Open then finds no device.
struct Sdl {
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;

    bool Loaded() const { return InitSubSystem != nullptr; }
};

template <class F> bool Resolve(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(library, name));
    return f != nullptr;
}

const Sdl& TheSdl() {
    static Sdl sdl;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for the rest of the run: SDL's threads may outlive a device.
        void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return;
        Sdl found;
        if (Resolve(library, "SDL_InitSubSystem", found.InitSubSystem) &&
            Resolve(library, "SDL_QuitSubSystem", found.QuitSubSystem) &&
            Resolve(library, "SDL_OpenAudioDevice", found.OpenAudioDevice) &&
            Resolve(library, "SDL_CloseAudioDevice", found.CloseAudioDevice) &&
            Resolve(library, "SDL_PauseAudioDevice", found.PauseAudioDevice))
            sdl = found;
    });
    return sdl;
}

// About 20 ms per device period: short enough that a reset is heard at once, long
// enough that the callback is not woken needlessly often.
Uint16 DevicePeriod(int samplesPerSec) {
    int samples = 64;
    while (samples < 4096 && samples < samplesPerSec / 50)
        samples *= 2;
    return static_cast<Uint16>(samples);
}

} // namespace

WaveOut::~WaveOut() {
    Close();
}

bool WaveOut::Open(int bitsPerSample, int samplesPerSec, DoneHandler done) {
    Close();
    if ((bitsPerSample != 8 && bitsPerSample != 16) || !IsSupportedRate(samplesPerSec))
        return false;
    const Sdl& sdl = TheSdl();
    if (!sdl.Loaded() || sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    SDL_AudioSpec want{};
    want.freq = samplesPerSec;
    want.format = bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = 1;
    want.samples = DevicePeriod(samplesPerSec);
    want.callback = &WaveOut::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to whatever the device plays.
    const SDL_AudioDeviceID id = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        finished_.clear();
        position_ = 0;
        returned_ = delivered_ = 0;
        stop_ = false;
        accepting_ = true;
        silence_ = bitsPerSample == 8 ? 128 : 0;
        done_ = std::move(done);
    }
    worker_ = std::thread([this] { Work(); });
    device_ = id;
    sdl.PauseAudioDevice(id, 0);
    return true;
}

bool WaveOut::Write(WaveBuffer* buffer) {
    if (buffer == nullptr) return false;
    std::lock_guard lock(mutex_);
    if (!accepting_) return false;
    queue_.push_back({buffer, buffer->data, buffer->data != nullptr ? buffer->length : 0});
    return true;
}

void WaveOut::Reset() {
    std::unique_lock lock(mutex_);
    for (const Entry& e : queue_)
        finished_.push_back(e.buffer);
    returned_ += queue_.size();
    queue_.clear();
    position_ = 0;
    wake_.notify_one();
    // The completion function itself cannot wait for its own thread.
    if (!worker_.joinable() || std::this_thread::get_id() == worker_.get_id()) return;
    const std::uint64_t target = returned_;
    drained_.wait(lock, [&] { return delivered_ >= target; });
}

void WaveOut::Close() {
    if (device_ == 0) return;
    Reset();
    // After this SDL's callback runs no more; what the completion function queued
    // meanwhile comes back as finished too, and the worker delivers it before it ends.
    const Sdl& sdl = TheSdl(); // loaded: the device was opened through it
    sdl.CloseAudioDevice(device_);
    device_ = 0;
    {
        std::lock_guard lock(mutex_);
        accepting_ = false;
        for (const Entry& e : queue_)
            finished_.push_back(e.buffer);
        returned_ += queue_.size();
        queue_.clear();
        position_ = 0;
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    done_ = nullptr;
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
}

void WaveOut::Callback(void* self, std::uint8_t* stream, int len) {
    static_cast<WaveOut*>(self)->Fill(stream, len > 0 ? static_cast<std::size_t>(len) : 0);
}

void WaveOut::Fill(std::uint8_t* stream, std::size_t len) {
    std::size_t filled = 0;
    bool anyFinished = false;
    unsigned char silence = 0;
    {
        std::lock_guard lock(mutex_);
        silence = silence_;
        // An empty buffer finishes here too, even with the stream already full.
        while (!queue_.empty()) {
            Entry& front = queue_.front();
            const std::size_t n = std::min(front.length - position_, len - filled);
            if (n > 0) {
                std::memcpy(stream + filled, front.data + position_, n);
                filled += n;
                position_ += n;
            }
            if (position_ < front.length) break;
            finished_.push_back(front.buffer);
            ++returned_;
            queue_.pop_front();
            position_ = 0;
            anyFinished = true;
            if (filled == len && !queue_.empty() && queue_.front().length > 0) break;
        }
        if (anyFinished) wake_.notify_one();
    }
    if (filled < len) std::memset(stream + filled, silence, len - filled);
}

void WaveOut::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !finished_.empty(); });
        if (finished_.empty()) break; // stop, and everything delivered
        WaveBuffer* buffer = finished_.front();
        finished_.pop_front();
        lock.unlock();
        if (done_) done_(buffer);
        lock.lock();
        ++delivered_;
        drained_.notify_all();
    }
}

} // namespace platform
