// The view's sound engine: two one-revolution tone buffers played without a gap through
// the wave output while the cam turns, refilled as each one finishes, and the flag that
// tells the animation a revolution of sound has just ended.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/tone.h"
#include "sound/wavfile.h"

class CLobrix;
namespace platform {
class Archive;
class WaveOut;
struct WaveBuffer;
} // namespace platform

class CWaveEngine {
  public:
    // `settings` are the view's sound settings; they outlive the engine.
    explicit CWaveEngine(SoundSettings& settings);
    ~CWaveEngine(); // CloseWave, FreeWaveBuffers
    CWaveEngine(const CWaveEngine&) = delete;
    CWaveEngine& operator=(const CWaveEngine&) = delete;

    // Makes both buffers for the model's profile and Speed and returns at once: they are
    // rendered on a thread of the engine's own, buffer 0 first, from copies of the table
    // and the settings. Nothing when Sound is 0 or the tables are too short (earlier
    // buffers then stay). Closes a device first. A Speed or WaveSample not above 0, a
    // WaveBit below 8 or a revolution above kMaxRevolutionBytes (a slower cam or a higher
    // rate than fits, like a failed allocation) leaves no buffers.
    void BuildWaveBuffers(const CLobrix& model);
    // Returns once both buffers are rendered (at once without buffers).
    void WaitForBuffers() const;
    // Closes a device that still plays them first.
    void FreeWaveBuffers();
    // Opens the output for the current format (closing it first); false leaves none.
    bool OpenWave();
    // Queues both buffers, the first from the model's current angle; a buffer still being
    // rendered is queued as soon as it is done, so the tone starts with buffer 0.
    void StartWave(const CLobrix& model);
    // Stops at once; no buffer is queued again and RevolutionDone is not set by the
    // buffers the stop returns.
    void CloseWave();

    bool HasBuffers() const;
    bool IsOpen() const;
    int Length() const; // bytes per buffer, 0 without buffers

    // Set by the completion handling each time a buffer finishes while playing.
    std::atomic<bool> RevolutionDone{false};
    std::atomic<bool> Playing{false};

    // Writes buffer 0 as a PCM WAV file (building the buffers with Sound forced on when
    // there are none, or when they were rendered from another cam or other settings and
    // nothing plays); reads a copy nobody writes meanwhile. Without a revolution of the
    // current cam the file is the header alone, describing the current settings. False
    // on a failed write.
    bool WriteWav(platform::Archive& ar, const CLobrix& model);

    // The oscillator's phase at the start of the next revolution to render. The rendering
    // and the audio worker (while playing with WaveCalc on) advance it: read it only while
    // closed, after WaitForBuffers or CopyBuffer.
    double Phase = 0.0;

    // ---- Read access, for the export and for tests ----------------------------------

    // The format record filled by the last successful BuildWaveBuffers.
    WavFormat Format() const;
    // A copy of buffer 0 or 1 (empty without buffers), taken while nobody renders it:
    // waits for the rendering of a build.
    std::vector<unsigned char> CopyBuffer(int index) const;
    // Where header 0 or 1 points while the device is open: its buffer (-1 for none), the
    // byte it starts at and its length.
    struct HeaderState {
        int buffer = -1;
        std::size_t offset = 0, length = 0;
    };
    HeaderState Header(int index) const;
    // Finished buffers handled while playing (each set RevolutionDone), since construction.
    std::uint64_t Revolutions() const;
    // Waits until Revolutions() reaches `count`; false when the timeout passed first.
    bool WaitRevolutions(std::uint64_t count, std::chrono::milliseconds timeout) const;

  private:
    struct Impl;
    void OnBufferDone(platform::WaveBuffer* finished);
    // Refills a finished header with the next buffer and queues it; the mutex is held.
    void Requeue(platform::WaveBuffer* finished);
    void RenderBuffers(); // on the rendering thread
    void StopRendering(); // waits for the rendering thread to end
    bool BuiltFrom(const CLobrix& model) const;

    std::unique_ptr<Impl> impl_;
    SoundSettings& settings_;
};
