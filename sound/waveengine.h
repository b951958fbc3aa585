// The live tone of a design: two one-revolution tone buffers played without a gap through
// the wave output while the cam turns, refilled as each one finishes, the flag that tells
// the animation a revolution of sound has just ended, and the WAV export of what it plays.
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

// The document owns one (CLobrixDoc::Engine), beside the sound settings (CLobrixDoc::Tone)
// it hands to the calls that need them.
//
// Threads. Every member function is called from the owner's thread, the UI thread. The
// engine keeps no reference to its caller's model or settings: a build copies the profile
// table, the speed and the settings, and the threads below read only those copies.
// - The rendering thread (one per build): renders buffer 0, then buffer 1, and publishes
//   each under the mutex; a start that came first has its headers queued from there.
// - WaveOut's audio worker: the completion handling (OnBufferDone), under the mutex from
//   start to end: counts the revolution, sets RevolutionDone, re-renders the buffer with
//   WaveCalc on (advancing the phase) and queues it again.
// - SDL's audio thread stays inside WaveOut (see platform/sdlwaveout.h).
// The rendering writes a buffer without the lock before it publishes it (the count of
// rendered buffers); from then on the mutex guards its bytes, as it guards the headers,
// the phase and the counts. A buffer's memory is allocated or freed only while no
// rendering runs and the device is closed. The playing flag (IsPlaying), RevolutionDone
// and the rendering's cancel flag are atomics.
class CWaveEngine {
  public:
    CWaveEngine();
    ~CWaveEngine(); // CloseWave, FreeWaveBuffers
    CWaveEngine(const CWaveEngine&) = delete;
    CWaveEngine& operator=(const CWaveEngine&) = delete;

    // Makes both buffers for the model's profile and Speed with `settings` and returns at
    // once: they are rendered on a thread of the engine's own, buffer 0 first, from copies
    // of the table and the settings. Nothing when settings.Sound is 0 or the tables are too
    // short (earlier buffers then stay). Closes a device first. A Speed or WaveSample not
    // above 0, a WaveBit below 8 or a revolution above kMaxRevolutionBytes (a slower cam or
    // a higher rate than fits, like a failed allocation) leaves no buffers.
    void BuildWaveBuffers(const CLobrix& model, const SoundSettings& settings);
    // Returns once both buffers are rendered (at once without buffers).
    void WaitForBuffers() const;
    // Closes a device that still plays them first.
    void FreeWaveBuffers();
    // Opens the output for the format of the buffers (closing it first); false leaves none.
    bool OpenWave();
    // Queues both buffers, the first from the cam's angle `theta` (degrees); a buffer still
    // being rendered is queued as soon as it is done, so the tone starts with buffer 0.
    // settings.WaveCalc says whether each finished buffer is rendered afresh.
    void StartWave(double theta, const SoundSettings& settings);
    // Stops at once; no buffer is queued again and RevolutionDone is not set by the
    // buffers the stop returns.
    void CloseWave();

    bool HasBuffers() const;
    bool IsOpen() const;
    // From StartWave on a device until CloseWave.
    bool IsPlaying() const;
    int Length() const; // bytes per buffer, 0 without buffers

    // Set by the completion handling each time a buffer finishes while playing; the
    // animation clears it once it has seen it.
    std::atomic<bool> RevolutionDone{false};

    // Writes buffer 0 as a PCM WAV file (building the buffers, whatever settings.Sound
    // says, when there are none, or when they were rendered from another cam or other
    // settings and nothing plays); reads a copy nobody writes meanwhile. Without a
    // revolution of the cam the file is WriteToneWav's, the header alone describing
    // `settings`. False on a failed write.
    bool WriteWav(platform::Archive& ar, const CLobrix& model, const SoundSettings& settings);

    // ---- Read access, for the export and for tests ----------------------------------

    // The oscillator's phase (radians) at the start of the next revolution to render:
    // where buffer 1 ends after a build, then where the last re-rendering ended. Waits for
    // the rendering of a build.
    double Phase() const;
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
    // BuildWaveBuffers without its look at settings.Sound.
    void Build(const CLobrix& model, const SoundSettings& settings);
    bool BuiltFrom(const CLobrix& model, const SoundSettings& settings) const;

    std::unique_ptr<Impl> impl_;
};
