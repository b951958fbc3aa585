// The cam view: placing and dragging the drawing, the off-screen paint and the status
// values; the animation timer, frame steps, angle, display and zoom; the document's tone
// engine started and stopped with the animation. The dialogs that change the design are in
// lobrixview_design.cpp.
#include "view/lobrixview.h"

#include "base/cnumbers.h"
#include "base/units.h"
#include "doc/lobrixdoc.h"
#include "figure/figwnd.h"
#include "platform/clock.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/qtpicture.h"
#include "platform/sdlwaveout.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "view/angledlg.h"
#include "view/displaydlg.h"
#include "view/exportdlg.h"
#include "view/stressdlg.h"
#include "view/viewhost.h"

#include <cmath>
#include <string>

using platform::CmdUI;
using platform::Point;

namespace {

// Pixels left free around the fitted drawing, and the zoom factor of one step (a menu step
// or one notch of the wheel, 120 eighths of a degree).
constexpr int kFitMargin = 8;
constexpr double kZoomStep = 1.25;
constexpr double kWheelNotch = 120.0;

// The display settings' floor, and the largest scale a fit gives; what lies outside, zooming
// does not reach.
bool UsableCamScale(double scale) {
    return scale >= CLobrix::MinScale && scale <= 1e4;
}

// A pixel coordinate from a double, kept far inside int.
int Pixel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9)));
}

} // namespace

CLobrixView::CLobrixView() {
    auto needsTables = [this](CmdUI& ui) { ui.Enable(HasTables()); };
    AddCommand(
        ID_ANIM_START, [this] { Start(); },
        [this](CmdUI& ui) { ui.Enable(HasTables() && !IsRunning()); });
    AddCommand(
        ID_ANIM_STOP, [this] { Stop(); }, [this](CmdUI& ui) { ui.Enable(IsRunning()); });
    AddCommandRange(
        ID_FRAME_FORWARD, ID_FRAME_BACK, [this](int id) { OnFrameStep(id); }, needsTables);
    AddCommand(
        ID_ANGLE_SETTINGS, [this] { OnAngleSettings(); }, needsTables);
    AddCommand(ID_CAM_NEW, [this] { OnCamNew(); });
    AddCommand(ID_CAM_PARAMETERS, [this] { OnCamParameters(); });
    AddCommand(ID_LIFT_CURVE, [this] { OnLiftCurve(); });
    AddCommand(ID_DYNAMICS_SETTINGS, [this] { OnDynamicsSettings(); });
    AddCommand(ID_SIZING, [this] { OnSizing(); });
    AddCommand(ID_STRESS_SETTINGS, [this] {
        if (CLobrixDoc* doc = GetDocument()) EditStressSettings(*doc, DialogOwner());
    });
    stressOverlay_.Register(*this);
    AddCommand(ID_DISPLAY_SETTINGS, [this] { OnDisplaySettings(); });
    AddCommand(ID_COLOR_SETTINGS, [this] { OnColorSettings(); });
    AddCommand(ID_SOUND_SETTINGS, [this] { OnSoundSettings(); });
    AddCommand(ID_FILE_SAVE_IMAGE, [this] {
        const std::optional<std::string> path = platform::SaveWindowPicture(
            *this, [this](platform::Surface& dc) { OnDraw(dc); }, DialogOwner());
        if (path && GetDocument() != nullptr) GetDocument()->ConfirmWritten(*path, false);
    });
    AddCommandRange(
        ID_VIEW_FIT, ID_VIEW_ZOOM_OUT, [this](int id) { OnViewScale(id); }, needsTables);
}

CLobrixView::~CLobrixView() {
    Stop();
    CloseWave();
    // The prompt reaches into this view; a document that outlives it must not call it.
    if (CLobrixDoc* doc = GetDocument()) doc->SetExportPrompt({});
}

CLobrixDoc* CLobrixView::GetDocument() const {
    return dynamic_cast<CLobrixDoc*>(platform::View::GetDocument());
}

CLobrix* CLobrixView::Model() const {
    CLobrixDoc* doc = GetDocument();
    return doc != nullptr ? &doc->Lobrix : nullptr;
}

bool CLobrixView::SoundOn() const {
    const CLobrixDoc* doc = GetDocument();
    return doc != nullptr && doc->Tone.Sound == 1;
}

CLobrixViewHost* CLobrixView::Host() const {
    return dynamic_cast<CLobrixViewHost*>(GetParentFrame());
}

CFigWnd* CLobrixView::FigWnd() const {
    CLobrixViewHost* host = Host();
    return host != nullptr ? host->GetFigWnd() : nullptr;
}

QWidget* CLobrixView::DialogOwner() const {
    platform::FrameWindow* frame = GetParentFrame();
    return frame != nullptr ? frame->GetWidget() : nullptr;
}

void CLobrixView::MarkAngle() {
    if (CFigWnd* fig = FigWnd()) fig->MarkAngle();
}

void CLobrixView::ShowMessage(const char* text) {
    platform::AppMessageBox(text, DialogOwner());
}

// ---- geometry ---------------------------------------------------------------------

void CLobrixView::ResetCentre(int width, int height) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    m->Display.CentreX = width / 2;
    // In 64 bits so that no height overflows the doubling.
    m->Display.CentreY = static_cast<int>((2LL * height) / 3);
}

bool CLobrixView::IsNearCentre(int x, int y) const {
    const CLobrix* m = Model();
    if (m == nullptr) return false;
    const long long cx = m->Display.CentreX, cy = m->Display.CentreY;
    return cx - 10 <= x && x <= cx + 11 && cy - 10 <= y && y <= cy + 11;
}

// ---- animation --------------------------------------------------------------------

bool CLobrixView::HasTables() const {
    const CLobrix* m = Model();
    return m != nullptr && !m->LiftTable.empty() && !m->Profile.ProfileTable.empty();
}

double CLobrixView::TickAngle() const {
    const CLobrix* m = Model();
    return m != nullptr ? TimerInterval * m->Speed * 0.001 : 0.0;
}

double CLobrixView::FrameStepAngle() const {
    const CLobrix* m = Model();
    return m != nullptr ? TimerInterval * 0.001 * m->Speed * 0.8333333333333334 : 0.0;
}

void CLobrixView::Start() {
    CLobrix* m = Model();
    if (m == nullptr || !HasTables() || IsRunning()) return;
    if (SoundOn()) {
        OpenWave();
        StartWave();
    }
    StartTime = NonZeroTick(platform::TickCount());
    m->Display.StartTheta = m->Display.Theta;
    GetDocument()->Engine.RevolutionDone = false;
    if (!SetTimer(AnimationTimer, TimerInterval)) {
        // No timer (no window): nothing would ever turn or stop the tone.
        StartTime = 0;
        if (SoundOn()) CloseWave();
    }
}

void CLobrixView::Stop() {
    if (!IsRunning()) return;
    if (IsCreated()) KillTimer(AnimationTimer);
    StartTime = 0;
    if (SoundOn()) CloseWave();
}

void CLobrixView::OnTimer(int /*id*/) {
    CLobrix* m = Model();
    // A tick that was already on its way when the run stopped.
    if (m == nullptr || !IsRunning()) return;
    const std::uint32_t now = platform::TickCount();
    const std::uint32_t elapsed = now - StartTime; // wraps correctly in 32 bits
    MarkAngle();
    m->SetAngle(m->Display.StartTheta + elapsed * m->Speed * 0.001);
    const double tick = TickAngle();
    std::atomic<bool>& revolutionDone = GetDocument()->Engine.RevolutionDone;
    if (revolutionDone && tick < m->Display.Theta && m->Display.Theta < 360.0 - tick) {
        // The tone has just begun a revolution and the picture is more than a tick away
        // from one: start the run again at 0.
        StartTime = NonZeroTick(now);
        m->Display.StartTheta = 0.0;
        m->SetAngle(0.0);
    }
    revolutionDone = false;
    MarkAngle();
    InvalidateRect(false);
}

void CLobrixView::OnFrameStep(int id) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    const double delta = id == ID_FRAME_BACK ? -FrameStepAngle() : FrameStepAngle();
    TurnTo(m->Display.Theta + delta);
}

void CLobrixView::TurnTo(double angle) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    Stop();
    MarkAngle();
    m->SetAngle(angle);
    MarkAngle();
    InvalidateRect(false);
}

// ---- editing commands -------------------------------------------------------------

void CLobrixView::OnAngleSettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    CAngleDlg dlg(DialogOwner());
    dlg.Angle = 0.0;
    Stop();
    if (dlg.DoModal() != platform::kIdOk) return;
    m->SetAngle(dlg.Angle);
    GetDocument()->UpdateAllViews(nullptr, 1, nullptr);
}

void CLobrixView::OnDisplaySettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    CDisplayDlg dlg(DialogOwner());
    Stop();
    const double rpm = RpmFromDegPerSec(m->Speed);
    dlg.rpm = rpm;
    dlg.LinkLen = m->LinkLen;
    dlg.CamScale = m->Display.CamScale;
    dlg.CurveScale = m->Display.CurveScale;
    dlg.Sound = GetDocument()->Tone.Sound;
    if (dlg.DoModal() != platform::kIdOk) return;
    const StoredDesign before = StoredDesign::Of(*m);
    // A box left as it was shown keeps the value behind it: the rpm of a speed read from a
    // file is rounded to 15 digits in the box, and OK alone must not change the design.
    auto asShown = [](double v) { return cnum::ParseReal(cnum::FormatReal(v)).value_or(v); };
    if (dlg.LinkLen != asShown(m->LinkLen)) m->LinkLen = dlg.LinkLen;
    m->Display.CamScale = std::fabs(dlg.CamScale);
    if (m->Display.CamScale < CLobrix::MinScale) m->Display.CamScale = 1.0;
    m->Display.CurveScale = std::fabs(dlg.CurveScale);
    if (m->Display.CurveScale < CLobrix::MinScale) m->Display.CurveScale = 1.0;
    if (dlg.rpm != asShown(rpm)) m->Speed = DegPerSecFromRpm(dlg.rpm);
    m->SetAngle(0.0);
    GetDocument()->Tone.Sound = dlg.Sound;
    // The speed and the link length are saved with the design.
    GetDocument()->RecordDesignChange(ID_DISPLAY_SETTINGS, before);
    BuildWaveBuffers();
    // The check's per-second peaks follow the speed.
    GetDocument()->UpdateDesignCheck();
    if (CLobrixViewHost* host = Host()) host->ShowDesignCheck(GetDocument());
    InvalidateRect(true);
    // The contact force follows the speed.
    if (CFigWnd* fig = FigWnd()) fig->SetDocument(GetDocument());
}

void CLobrixView::OnViewScale(int id) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    const platform::Rect client = GetClientRect();
    const int width = client.right - client.left, height = client.bottom - client.top;
    double scale = m->Display.CamScale;
    if (id == ID_VIEW_FIT) {
        const std::optional<double> fit = m->FitScale(width, height, kFitMargin);
        if (!fit) return;
        scale = *fit;
    } else {
        scale = id == ID_VIEW_ZOOM_IN ? scale * kZoomStep : scale / kZoomStep;
    }
    if (!UsableCamScale(scale)) return;
    m->Display.CamScale = scale;
    m->CentreDrawing(width, height);
    InvalidateRect(true);
}

void CLobrixView::FitOpenedDesign() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    const int w = GetClientRect().Width(), h = GetClientRect().Height();
    ResetCentre(w, h);
    const std::optional<double> fit =
        m->FitScaleAbout(w, h, kFitMargin, m->Display.CentreX, m->Display.CentreY);
    if (!fit || !UsableCamScale(*fit)) return;
    m->Display.CamScale = *fit;
    InvalidateRect(true);
}

bool CLobrixView::OnMouseWheel(Point point, int delta) {
    CLobrix* m = Model();
    if (m == nullptr || !HasTables() || delta == 0) return false;
    const double before = m->Display.CamScale;
    const double scale = before * std::pow(kZoomStep, delta / kWheelNotch);
    if (!(before > 0.0) || !UsableCamScale(scale)) return true;
    // A cam point is drawn at centre + scale * (u, v): the one under the pointer stays there.
    const double k = scale / before;
    m->Display.CamScale = scale;
    m->Display.CentreX = Pixel(point.x - (point.x - m->Display.CentreX) * k);
    m->Display.CentreY = Pixel(point.y - (point.y - m->Display.CentreY) * k);
    InvalidateRect(true);
    return true;
}

// ---- sound engine -----------------------------------------------------------------

void CLobrixView::BuildWaveBuffers() {
    if (CLobrixDoc* doc = GetDocument()) doc->Engine.BuildWaveBuffers(doc->Lobrix, doc->Tone);
}

void CLobrixView::OpenWave() {
    CLobrixDoc* doc = GetDocument();
    if (doc == nullptr) return;
    const SoundSettings& tone = doc->Tone;
    // A rate that failed once stays silent, without another message, until another one
    // is chosen; the profile keeps the rate as it was read.
    if (SoundOffRate && *SoundOffRate == tone.WaveSample) return;
    SoundOffRate.reset();
    if (!platform::WaveOut::IsSupportedRate(tone.WaveSample)) {
        SoundOffRate = tone.WaveSample;
        ShowMessage(
            platform::Format(platform::Tr("Message", "サンプリング周波数 %1 Hz では音を出せません "
                                                     "(%2〜%3 Hz)。音を出さずに動かします。"),
                             {std::to_string(tone.WaveSample),
                              std::to_string(platform::WaveOut::kMinRate),
                              std::to_string(platform::WaveOut::kMaxRate)})
                .c_str());
        return;
    }
    // Without buffers (no revolution to play) there is nothing to open, as before.
    if (doc->Engine.OpenWave() || !doc->Engine.HasBuffers()) return;
    SoundOffRate = tone.WaveSample;
    ShowMessage(platform::Format(platform::Tr("Message", "音声出力を開けません (サンプリング周波数 "
                                                         "%1 Hz)。音を出さずに動かします。"),
                                 {std::to_string(tone.WaveSample)})
                    .c_str());
}

void CLobrixView::StartWave() {
    if (CLobrixDoc* doc = GetDocument())
        doc->Engine.StartWave(doc->Lobrix.Display.Theta, doc->Tone);
}

void CLobrixView::CloseWave() {
    if (CLobrixDoc* doc = GetDocument()) doc->Engine.CloseWave();
}

// ---- document updates and paint ---------------------------------------------------

void CLobrixView::OnInitialUpdate() {
    if (CLobrixDoc* doc = GetDocument()) {
        doc->SetExportPrompt([this, doc](cam_export::ExportOptions& options) {
            CamPlate plate = doc->PlateOfDesign();
            if (!RunExportDialog(DialogOwner(), options, plate, doc->Gcode)) return false;
            doc->SetPlate(plate);
            return true;
        });
        doc->Recalculate(false); // which updates every view, this one too
        // A design from a file is shown whole, whatever scale the last one was left at.
        if (!doc->GetPathName().empty()) FitOpenedDesign();
    }
    const platform::Rect rc = GetClientRect();
    sizeSeen_ = {rc.Width(), rc.Height()};
    BuildWaveBuffers();
    if (GetDocument() == nullptr) platform::View::OnInitialUpdate();
}

void CLobrixView::OnUpdate(platform::View* /*sender*/, long hint, void* /*object*/) {
    // An undo or redo may have changed the table or the speed the tone is made from.
    if (hint == CLobrixDoc::kHintDesignRestored) BuildWaveBuffers();
    if (CFigWnd* fig = FigWnd()) fig->SetDocument(GetDocument());
    if (CLobrixViewHost* host = Host()) host->ShowDesignCheck(GetDocument());
    const platform::Rect rc = GetClientRect();
    ResetCentre(rc.Width(), rc.Height());
    InvalidateRect(true);
}

void CLobrixView::OnDraw(platform::Surface& dc) {
    const CLobrix* m = Model();
    if (m == nullptr) return;
    const platform::Rect rc = GetClientRect();
    const int w = rc.Width(), h = rc.Height();
    if (paintBuffer_ == nullptr || paintBuffer_->Width() != w || paintBuffer_->Height() != h ||
        paintBufferFor_ != &typeid(dc)) {
        paintBuffer_.reset();
        // A surface that cannot be had leaves this paint undone; the next one starts afresh.
        paintBuffer_ = dc.CreateCompatibleSurface(w, h);
        if (paintBuffer_ == nullptr) return;
        paintBufferFor_ = &typeid(dc);
    }
    platform::Surface* mem = paintBuffer_.get();
    mem->FillRect({0, 0, w, h}, platform::Brush::Solid(GetWindowColor()));
    m->Draw(*mem);
    if (const CLobrixDoc* doc = GetDocument()) stressOverlay_.Draw(*mem, *doc);
    dc.BitBlt(0, 0, w, h, *mem, 0, 0);
    const AngleState s = m->StateAt(m->Display.Theta);
    if (CLobrixViewHost* host = Host())
        host->SetStatusValues(m->Display.Theta, s.Lift, s.Pressure, IsOscillating(m->Follower));
}

// ---- mouse ------------------------------------------------------------------------

void CLobrixView::OnSize(platform::SizeType type, int cx, int cy) {
    platform::View::OnSize(type, cx, cy);
    // Minimised windows report 0 x 0: the centre stays where it was, and the restore
    // places it afresh. A size already laid out (the first show reports it once more)
    // keeps it too, so the fit of a file opened before the show stays.
    if (cx == 0 || cy == 0) {
        sizeSeen_ = {0, 0};
        return;
    }
    if (cx == sizeSeen_.cx && cy == sizeSeen_.cy) return;
    sizeSeen_ = {cx, cy};
    ResetCentre(cx, cy);
}

bool CLobrixView::OnSetCursor(Point point) {
    if (!IsRunning() && IsNearCentre(point.x, point.y)) {
        SetCursor(platform::CursorShape::SizeAll);
        return true;
    }
    return false;
}

void CLobrixView::OnLButtonDown(Point point) {
    CLobrix* m = Model();
    if (m != nullptr && !IsRunning() && IsNearCentre(point.x, point.y)) {
        platform::ClientSurface dc(*this);
        DragPoint = point;
        m->DrawCentreMarkAt(dc, point.x, point.y);
        SetCapture();
    }
    platform::View::OnLButtonDown(point);
}

void CLobrixView::OnMouseMove(Point point) {
    CLobrix* m = Model();
    if (m != nullptr && HasCapture()) {
        platform::ClientSurface dc(*this);
        m->DrawCentreMarkAt(dc, DragPoint.x, DragPoint.y); // XOR: removes the old marker
        DragPoint = point;
        m->DrawCentreMarkAt(dc, point.x, point.y);
    }
    platform::View::OnMouseMove(point);
}

void CLobrixView::OnLButtonUp(Point point) {
    CLobrix* m = Model();
    if (m != nullptr && HasCapture()) {
        {
            platform::ClientSurface dc(*this);
            DragPoint = point;
            m->DrawCentreMarkAt(dc, point.x, point.y);
        }
        platform::Window::ReleaseCapture();
        m->Display.CentreX = point.x;
        m->Display.CentreY = point.y;
        InvalidateRect(true);
    }
    platform::View::OnLButtonUp(point);
}

void CLobrixView::OnDestroy() {
    platform::View::OnDestroy();
    if (IsRunning()) KillTimer(AnimationTimer);
}
