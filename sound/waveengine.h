// The view's sound engine: two one-revolution tone buffers played without a gap through
// the wave output while the cam turns, refilled as each one finishes, and the flag that
// tells the animation a revolution of sound has just ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/tone.h"

class CLobrix;
namespace platform {
class Archive;
class WaveOut;
} // namespace platform

class CWaveEngine {
public:
    // `settings` are the view's sound settings; they outlive the engine.
    explicit CWaveEngine(SoundSettings& settings);
    ~CWaveEngine(); // CloseWave, FreeWaveBuffers
    CWaveEngine(const CWaveEngine&) = delete;
    CWaveEngine& operator=(const CWaveEngine&) = delete;

    // Renders both buffers for the model's profile and Speed; nothing when Sound is 0
    // or the tables are too short (earlier buffers then stay). Closes a device first.
    void BuildWaveBuffers(const CLobrix& model);
    void FreeWaveBuffers();
    // Opens the output for the current format (closing it first); false leaves none.
    bool OpenWave();
    // Queues both buffers, the first from the model's current angle.
    void StartWave(const CLobrix& model);
    void CloseWave();

    bool HasBuffers() const;
    bool IsOpen() const;
    int Length() const; // bytes per buffer, 0 without buffers

    // Set by the completion handling each time a buffer finishes while playing.
    std::atomic<bool> RevolutionDone{false};
    std::atomic<bool> Playing{false};

    // Writes buffer 0 as a PCM WAV file (building the buffers with Sound forced on when
    // there are none); reads a copy nobody writes meanwhile. False on a failed write.
    bool WriteWav(platform::Archive& ar, const CLobrix& model);

    double Phase = 0.0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    SoundSettings& settings_;
};
