// Wave output over SDL2 audio: queued mono PCM buffers played in order without a gap,
// each finished one handed back to a completion function on an audio worker thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One queued block of samples: the caller owns it and the bytes it points at, and
// keeps both unchanged from Write until the block comes back as finished.
struct WaveBuffer {
    const unsigned char* data = nullptr;
    std::size_t length = 0; // bytes
};

class WaveOut {
  public:
    // Called on the audio worker thread with each finished buffer, in queue order. It may
    // Write again; it must not Reset, Close or destroy the device.
    using DoneHandler = std::function<void(WaveBuffer* finished)>;

    WaveOut() = default;
    ~WaveOut(); // Close
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    // The rates Open takes. Outside them a device period would be so long (SDL's thread
    // sleeps one whole period, and Close waits for it) or so short that stopping could
    // not be prompt; inside them Reset and Close never wait longer than about 35 ms.
    static constexpr int kMinRate = 4000;
    static constexpr int kMaxRate = 192000;
    static bool IsSupportedRate(int samplesPerSec) {
        return samplesPerSec >= kMinRate && samplesPerSec <= kMaxRate;
    }

    // Opens the default output for mono samples of 8 bits (unsigned, zero level 128) or
    // 16 bits (signed, little-endian) at `samplesPerSec`; SDL converts to what the device
    // plays. False, and nothing open, for another format, a rate outside kMinRate to
    // kMaxRate, or when no device can be opened.
    bool Open(int bitsPerSample, int samplesPerSec, DoneHandler done);
    bool IsOpen() const { return device_ != 0; }

    // Appends the buffer to the queue; it plays right after the one before it. An empty
    // buffer finishes as soon as it reaches the front. False when closed.
    bool Write(WaveBuffer* buffer);

    // Stops at once: the buffer playing and every queued one come back as finished. Unless
    // called from the completion function, returns after all of them were handed to it.
    void Reset();

    // Reset, then ends the worker and closes the device.
    void Close();

  private:
    struct Entry {
        WaveBuffer* buffer;
        const unsigned char* data;
        std::size_t length;
    };

    static void Callback(void* self, std::uint8_t* stream, int len);
    void Fill(std::uint8_t* stream, std::size_t len);
    void Work();

    std::uint32_t device_ = 0; // SDL_AudioDeviceID, 0 while closed
    unsigned char silence_ = 0;
    DoneHandler done_;

    std::mutex mutex_;                 // the queues and the worker's state
    std::condition_variable wake_;     // the worker: something finished, or stop
    std::condition_variable drained_;  // Reset: the worker has handed everything back
    std::deque<Entry> queue_;          // playing first
    std::size_t position_ = 0;         // bytes of the front entry already played
    std::deque<WaveBuffer*> finished_; // waiting for the completion function
    std::uint64_t returned_ = 0;       // buffers put on finished_, ever
    std::uint64_t delivered_ = 0;      // buffers the completion function has been given
    bool accepting_ = false;           // Write queues: open and not closing
    bool stop_ = false;
    std::thread worker_;
};

} // namespace platform
