// The sound engine: renders two revolutions on a thread of its own, queues them from the
// cam's current angle as they become ready, and on the audio worker refills and requeues
// each buffer as it finishes.
#include "sound/waveengine.h"

#include "model/lobrix.h"
#include "platform/sdlwaveout.h"

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace {

bool SameRendering(const SoundSettings& a, const SoundSettings& b) {
    return a.WaveBit == b.WaveBit && a.WaveSample == b.WaveSample &&
           std::memcmp(&a.WaveAmp, &b.WaveAmp, sizeof a.WaveAmp) == 0 &&
           std::memcmp(&a.WaveFreq, &b.WaveFreq, sizeof a.WaveFreq) == 0 &&
           std::memcmp(&a.WaveRotSc, &b.WaveRotSc, sizeof a.WaveRotSc) == 0 &&
           std::memcmp(&a.WaveAngSc, &b.WaveAngSc, sizeof a.WaveAngSc) == 0;
}

bool SameTable(const std::vector<ProfilePoint>& a, const std::vector<ProfilePoint>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ProfilePoint)) == 0);
}

} // namespace

struct CWaveEngine::Impl {
    platform::WaveOut device;
    WavFormat format;

    std::vector<unsigned char> buffers[2];
    bool haveBuffers = false;
    std::size_t length = 0;

    // What the buffers were rendered from. The worker re-renders from these, so it never
    // reads the view's model or settings, and its revolutions always fit the buffers.
    SoundSettings builtSettings;
    double builtSpeed = 0.0;
    std::vector<ProfilePoint> builtTable;

    // The oscillator's phase at the start of the next revolution to render.
    double phase = 0.0;
    std::atomic<bool> playing{false};

    platform::WaveBuffer headers[2];
    bool haveHeaders = false;
    int nextBuffer = 0;
    bool waveCalc = false;

    // Held by the completion handling from start to end: CloseWave waits on it, and
    // readers of the buffers take it so they never see a half-rendered revolution.
    mutable std::mutex mutex;
    mutable std::condition_variable revolution;
    std::uint64_t revolutions = 0;

    // The rendering of a build runs on `renderer`: buffer 0, then buffer 1. `rendered`
    // counts the buffers done (under the mutex, announced by `renderedChanged`); `queued`
    // counts the two first headers the device has; a header that finishes before buffer 1
    // exists waits in `held` until it does.
    std::thread renderer;
    std::atomic<bool> cancel{false};
    int rendered = 0;
    int queued = 0;
    platform::WaveBuffer* held = nullptr;
    mutable std::condition_variable renderedChanged;
};

CWaveEngine::CWaveEngine() : impl_(std::make_unique<Impl>()) {}

CWaveEngine::~CWaveEngine() {
    CloseWave();
    FreeWaveBuffers();
}

void CWaveEngine::BuildWaveBuffers(const CLobrix& model, const SoundSettings& settings) {
    if (settings.Sound != 0) Build(model, settings);
}

void CWaveEngine::Build(const CLobrix& model, const SoundSettings& settings) {
    if (!HasToneProfile(model)) return;
    if (IsOpen()) CloseWave();
    StopRendering();
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.mutex);
        d.haveBuffers = false;
        d.rendered = 0;
        d.phase = 0.0;
    }

    const std::size_t bytes = RevolutionBytes(settings, model.Speed);
    if (bytes == 0) {
        FreeWaveBuffers();
        return;
    }
    // The memory of the last build is used again when it fits without wasting much (the
    // rendering writes every byte): an open then neither allocates nor clears it.
    if (d.buffers[0].capacity() > 2 * bytes) FreeWaveBuffers();
    try {
        d.buffers[0].resize(bytes);
        d.buffers[1].resize(bytes);
        d.builtTable = model.Profile.ProfileTable;
    } catch (const std::bad_alloc&) {
        FreeWaveBuffers();
        return;
    }
    d.length = bytes;
    d.haveBuffers = true;
    d.builtSettings = settings;
    d.builtSpeed = model.Speed;
    d.format = MakeWavFormat(settings);
    d.cancel = false;
    try {
        d.renderer = std::thread([this] { RenderBuffers(); });
    } catch (const std::system_error&) {
        RenderBuffers(); // no thread to be had: render here, as the open must have its tone
    }
}

void CWaveEngine::RenderBuffers() {
    Impl& d = *impl_;
    // Buffer 1 continues buffer 0's waveform from the phase the first rendering left.
    double phase = 0.0;
    for (int b = 0; b < 2; ++b) {
        if (d.cancel) return;
        RenderRevolution(d.builtSettings, d.builtSpeed, d.builtTable, phase, d.buffers[b].data(),
                         d.length);
        std::lock_guard lock(d.mutex);
        d.rendered = b + 1;
        d.phase = phase;
        d.renderedChanged.notify_all();
        // A start that came first queues what exists now, in order.
        if (!d.playing) continue;
        if (d.queued == b) {
            d.device.Write(&d.headers[b]);
            d.queued = b + 1;
        }
        if (d.queued == 2 && d.held != nullptr) {
            platform::WaveBuffer* finished = d.held;
            d.held = nullptr;
            Requeue(finished);
        }
    }
}

void CWaveEngine::StopRendering() {
    Impl& d = *impl_;
    if (!d.renderer.joinable()) return;
    d.cancel = true;
    d.renderer.join();
}

void CWaveEngine::WaitForBuffers() const {
    const Impl& d = *impl_;
    std::unique_lock lock(d.mutex);
    d.renderedChanged.wait(lock, [&] { return !d.haveBuffers || d.rendered == 2; });
}

void CWaveEngine::FreeWaveBuffers() {
    if (IsOpen()) CloseWave(); // the device may still read them
    StopRendering();
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.mutex);
        d.haveBuffers = false;
        d.rendered = 0;
        d.renderedChanged.notify_all();
    }
    for (auto& b : d.buffers)
        std::vector<unsigned char>().swap(b);
    std::vector<ProfilePoint>().swap(d.builtTable);
    d.length = 0;
}

bool CWaveEngine::OpenWave() {
    CloseWave();
    Impl& d = *impl_;
    if (!d.haveBuffers) return false;
    return d.device.Open(d.builtSettings.WaveBit, d.builtSettings.WaveSample,
                         [this](platform::WaveBuffer* finished) { OnBufferDone(finished); });
}

void CWaveEngine::StartWave(double theta, const SoundSettings& settings) {
    Impl& d = *impl_;
    if (!d.device.IsOpen() || !d.haveBuffers) return;

    // The angle brought into [0, 360) as SetAngle does.
    if (!std::isfinite(theta)) theta = 0.0;
    theta = std::fmod(theta, 360.0);
    if (theta < 0) theta += 360.0;

    const std::size_t perSample = static_cast<std::size_t>(d.builtSettings.WaveBit / 8);
    const std::size_t samples = d.length / perSample;
    double first = std::trunc(d.builtSettings.WaveSample * theta / d.builtSpeed);
    if (!(first >= 0.0)) first = 0.0;
    if (first > static_cast<double>(samples)) first = static_cast<double>(samples);
    const std::size_t offset = static_cast<std::size_t>(first) * perSample;

    // Held while both are queued: a header 0 with nothing left to play finishes at once,
    // and its requeue must go behind header 1. A buffer still being rendered is queued by
    // the rendering as soon as it is done.
    std::lock_guard lock(d.mutex);
    d.headers[0] = {d.buffers[0].data() + offset, d.length - offset};
    d.headers[1] = {d.buffers[1].data(), d.length};
    d.haveHeaders = true;
    d.nextBuffer = 0;
    d.waveCalc = settings.WaveCalc != 0;
    d.queued = 0;
    d.held = nullptr;
    d.playing = true;
    for (; d.queued < d.rendered; ++d.queued)
        d.device.Write(&d.headers[d.queued]);
}

void CWaveEngine::OnBufferDone(platform::WaveBuffer* finished) {
    Impl& d = *impl_;
    std::lock_guard lock(d.mutex);
    // The buffers a stop returns end here.
    if (!d.playing) return;
    // Every queued buffer ends at 360 degrees.
    RevolutionDone = true;
    ++d.revolutions;
    d.revolution.notify_all();
    // Header 0 ended before buffer 1 was rendered: it goes behind header 1 once that is
    // queued.
    if (d.queued < 2) {
        d.held = finished;
        return;
    }
    Requeue(finished);
}

void CWaveEngine::Requeue(platform::WaveBuffer* finished) {
    Impl& d = *impl_;
    std::vector<unsigned char>& next = d.buffers[d.nextBuffer];
    finished->data = next.data();
    finished->length = d.length;
    // Continues from the phase the last rendering left at the end of the buffer playing.
    if (d.waveCalc)
        RenderRevolution(d.builtSettings, d.builtSpeed, d.builtTable, d.phase, next.data(),
                         d.length);
    d.device.Write(finished);
    d.nextBuffer = 1 - d.nextBuffer;
}

void CWaveEngine::CloseWave() {
    Impl& d = *impl_;
    if (!d.device.IsOpen()) return;
    d.playing = false;
    {
        // A completion handling under way ends before the device is reset, so nothing is
        // queued again after the reset and no header changes while it is released.
        std::lock_guard lock(d.mutex);
    }
    d.device.Reset();
    {
        std::lock_guard lock(d.mutex);
        d.headers[0] = d.headers[1] = {};
        d.haveHeaders = false;
        d.queued = 0;
        d.held = nullptr;
    }
    d.device.Close();
}

bool CWaveEngine::HasBuffers() const {
    return impl_->haveBuffers;
}
bool CWaveEngine::IsOpen() const {
    return impl_->device.IsOpen();
}
bool CWaveEngine::IsPlaying() const {
    return impl_->playing;
}
int CWaveEngine::Length() const {
    return static_cast<int>(impl_->length);
}

bool CWaveEngine::BuiltFrom(const CLobrix& model, const SoundSettings& settings) const {
    const Impl& d = *impl_;
    return d.haveBuffers && HasToneProfile(model) &&
           std::memcmp(&d.builtSpeed, &model.Speed, sizeof model.Speed) == 0 &&
           SameRendering(d.builtSettings, settings) &&
           SameTable(d.builtTable, model.Profile.ProfileTable);
}

bool CWaveEngine::WriteWav(platform::Archive& ar, const CLobrix& model,
                           const SoundSettings& settings) {
    Impl& d = *impl_;
    // While the tone plays nothing the tone depends on can change; once stopped, buffers
    // left from another cam or other settings (kept while Sound was off) are rebuilt.
    const bool open = IsOpen();
    if (!d.haveBuffers || (!open && !BuiltFrom(model, settings))) Build(model, settings);
    // No revolution of this cam could be built: the export says why it has none.
    if (!d.haveBuffers || (!open && !BuiltFrom(model, settings)))
        return WriteToneWav(ar, settings, model);
    WaitForBuffers();
    // Without WaveCalc the worker only requeues the buffers and never writes into them.
    if (!open || !d.waveCalc) return WriteWavFile(ar, d.format, d.buffers[0].data(), d.length);

    // Playing with WaveCalc: the worker may re-render buffer 0 at any moment; write a copy
    // taken between two renderings, or, without memory for one, keep it waiting while writing.
    std::vector<unsigned char> copy;
    std::unique_lock lock(d.mutex);
    try {
        copy = d.buffers[0];
    } catch (const std::bad_alloc&) {
        return WriteWavFile(ar, d.format, d.buffers[0].data(), d.length);
    }
    lock.unlock();
    return WriteWavFile(ar, d.format, copy.data(), copy.size());
}

double CWaveEngine::Phase() const {
    const Impl& d = *impl_;
    std::unique_lock lock(d.mutex);
    d.renderedChanged.wait(lock, [&] { return !d.haveBuffers || d.rendered == 2; });
    return d.phase;
}

WavFormat CWaveEngine::Format() const {
    return impl_->format;
}

std::vector<unsigned char> CWaveEngine::CopyBuffer(int index) const {
    const Impl& d = *impl_;
    if (index < 0 || index > 1) return {};
    std::unique_lock lock(d.mutex);
    d.renderedChanged.wait(lock, [&] { return !d.haveBuffers || d.rendered == 2; });
    return d.buffers[index];
}

CWaveEngine::HeaderState CWaveEngine::Header(int index) const {
    const Impl& d = *impl_;
    if (index < 0 || index > 1) return {};
    std::lock_guard lock(d.mutex);
    if (!d.haveHeaders) return {};
    const platform::WaveBuffer& h = d.headers[index];
    const auto at = reinterpret_cast<std::uintptr_t>(h.data);
    for (int b = 0; b < 2; ++b) {
        const auto start = reinterpret_cast<std::uintptr_t>(d.buffers[b].data());
        if (!d.buffers[b].empty() && at >= start && at <= start + d.buffers[b].size())
            return {b, static_cast<std::size_t>(at - start), h.length};
    }
    return {};
}

std::uint64_t CWaveEngine::Revolutions() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->revolutions;
}

bool CWaveEngine::WaitRevolutions(std::uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->revolution.wait_for(lock, timeout, [&] { return impl_->revolutions >= count; });
}
