// The cam view: where the drawing sits in the client area, the drag of the drawing by
// its centre, the off-screen paint of the mechanism and the status values after it; the
// animation, frame steps and the editing commands, and the start and stop of the
// document's tone of the pressure angle while the cam turns.
#pragma once

#include "platform/qtdocument.h"
#include "view/stressoverlay.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>

class CFigWnd;
class CLobrixViewHost;
class CLobrixDoc;
class CLobrix;
class QWidget;

class CLobrixView : public platform::View {
  public:
    // Fills the command table.
    CLobrixView();
    // Stops and closes the wave output.
    ~CLobrixView() override;

    CLobrixDoc* GetDocument() const;

    // Centre of rotation at (width / 2, 2 * height / 3), truncating.
    void ResetCentre(int width, int height);
    // The 22 x 22 pixel square the mouse can grab, one pixel larger right and below.
    bool IsNearCentre(int x, int y) const;

    // ---- animation ----
    // The animation runs exactly while StartTime is non-zero.
    bool IsRunning() const { return StartTime != 0; }
    // Both tables present: what Start, the frame steps and the angle dialog need.
    bool HasTables() const;
    // ID_ANIM_START: with sound on, opens the output and queues the tone from the current angle;
    // notes the start time and angle and arms timer 1. Nothing without tables or while
    // running.
    void Start();
    // ID_ANIM_STOP: the timer goes, StartTime becomes 0; with sound on the output closes.
    void Stop();
    // The document calls this before its contents are replaced.
    void StopAnimation() override { Stop(); }
    // ID_FRAME_FORWARD (+) and ID_FRAME_BACK (-): stops, then turns by 5/6 of one tick's angle.
    void OnFrameStep(int id);
    // The cam at `angle` degrees, the animation stopped: a click in the plots window.
    void TurnTo(double angle);
    // Angle per tick and per frame step, degrees.
    double TickAngle() const;
    double FrameStepAngle() const;
    // The angle from the real time since the start; once per revolution of sound the
    // picture is pulled back to 0 when the two have drifted more than a tick apart.
    void OnTimer(int id) override;

    // ---- the editing commands ----
    void OnCamNew(); // ID_CAM_NEW
    void
    OnCamParameters();  // ID_CAM_PARAMETERS: the same dialog on the design in place, one undo step
    void OnLiftCurve(); // ID_LIFT_CURVE
    void OnDynamicsSettings(); // ID_DYNAMICS_SETTINGS
    void OnSizing();           // ID_SIZING, in view/sizingrun.cpp
    void OnDisplaySettings();  // ID_DISPLAY_SETTINGS
    void OnColorSettings();    // ID_COLOR_SETTINGS
    void OnAngleSettings();    // ID_ANGLE_SETTINGS
    // ID_VIEW_FIT fits the cam, follower and strip to the window, ID_VIEW_ZOOM_IN and
    // ID_VIEW_ZOOM_OUT zoom by 1.25; each changes CamScale and centres the drawing.
    void OnViewScale(int id);
    // Opening a file: the largest scale that shows the drawing whole about the centre every
    // update of the document puts it at, so an edit after the open does not clip it.
    void FitOpenedDesign();
    void OnSoundSettings(); // ID_SOUND_SETTINGS

    // ---- the document's tone engine, on its model and sound settings ----
    void BuildWaveBuffers();
    // Opens the output; one it refuses (see SoundOffRate) is reported once and the cam
    // turns without sound.
    void OpenWave();
    void StartWave();
    void CloseWave();

    void OnInitialUpdate() override;
    void OnUpdate(platform::View* sender, long hint, void* object) override;
    // Paints off-screen in one memory surface of the client size, copies it in one step,
    // then shows θ, y and ψ in the main frame's status bar.
    void OnDraw(platform::Surface& dc) override;

    static constexpr int AnimationTimer = 1;

    const int TimerInterval = 100;   // milliseconds
    std::uint32_t StartTime = 0;     // tick count at the start of the run; 0 stopped
    platform::Point DragPoint{0, 0}; // where the drag marker was last drawn
    // The rate the output refused (outside WaveOut's rates, or by the device): the tone
    // stays off while the document's Tone.WaveSample is that rate and until the sound
    // dialog is confirmed, and the user was told once.
    std::optional<int> SoundOffRate;

  protected:
    void OnSize(platform::SizeType type, int cx, int cy) override;
    bool OnSetCursor(platform::Point point) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    // Zooms by 1.25 a notch about the pointer: the point of the drawing under it stays.
    bool OnMouseWheel(platform::Point point, int delta) override;
    void OnDestroy() override;

  private:
    CLobrix* Model() const;
    // The document's Tone.Sound is 1.
    bool SoundOn() const;
    // The frame around the view, when it is a host of ours (nullptr in a bare frame).
    CLobrixViewHost* Host() const;
    CFigWnd* FigWnd() const;
    QWidget* DialogOwner() const;
    // The cam parameter dialog filled from the model; OK sets the model's parameters and
    // angle 0 (the caller recomputes), false on Cancel.
    bool AskCamParameters();
    void MarkAngle();
    void ShowMessage(const char* text);
    // A tick count of 0 would read as "stopped".
    static std::uint32_t NonZeroTick(std::uint32_t tick) { return tick != 0 ? tick : 1u; }
    bool HasCapture() const { return platform::Window::GetCapture() == this; }

    // The memory surface of the last paint, kept for the next one of the same size and
    // kind of window surface: a paint then allocates and fills no image of its own.
    // The client size the centre was last placed for.
    struct {
        int cx = 0, cy = 0;
    } sizeSeen_;
    std::unique_ptr<platform::Surface> paintBuffer_;
    CStressOverlay stressOverlay_;
    const std::type_info* paintBufferFor_ = nullptr;
};
