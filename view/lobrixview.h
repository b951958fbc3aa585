// The cam view: where the drawing sits in the client area, the drag of the drawing by
// its centre, the off-screen paint of the mechanism and the status values after it.
#pragma once

#include "platform/qtdocument.h"
#include "sound/tone.h"

#include <cstdint>

class CLobrixDoc;
class CLobrix;

class CLobrixView : public platform::View {
public:
    // Reads the sound keys of the profile.
    CLobrixView();
    // Writes the sound keys back.
    ~CLobrixView() override;

    CLobrixDoc* GetDocument() const;

    // Centre of rotation at (width / 2, 2 * height / 3), truncating.
    void ResetCentre(int width, int height);
    // The 22 x 22 pixel square the mouse can grab, one pixel larger right and below.
    bool IsNearCentre(int x, int y) const;

    // The animation runs exactly while StartTime is non-zero.
    bool IsRunning() const { return StartTime != 0; }
    // Stops a running animation: the timer goes, StartTime becomes 0.
    void Stop();
    // The document calls this before its contents are replaced.
    void StopAnimation() override { Stop(); }

    void OnInitialUpdate() override;
    void OnUpdate(platform::View* sender, long hint, void* object) override;
    // Paints off-screen in one memory surface of the client size, copies it in one step,
    // then shows θ, y and ψ in the main frame's status bar.
    void OnDraw(platform::Surface& dc) override;

    static constexpr int AnimationTimer = 1;

    const int TimerInterval = 100;     // milliseconds
    std::uint32_t StartTime = 0;       // tick count at the start of the run; 0 stopped
    platform::Point DragPoint{0, 0};   // where the drag marker was last drawn
    SoundSettings Tone;                // the sound keys of the profile

protected:
    void OnSize(platform::SizeType type, int cx, int cy) override;
    bool OnSetCursor(platform::Point point) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnDestroy() override;

private:
    CLobrix* Model() const;
    bool HasCapture() const { return platform::Window::GetCapture() == this; }
};
