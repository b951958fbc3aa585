// The cam view: placing and dragging the drawing, the off-screen paint and the status
// values; the animation timer, frame steps and the editing commands; the sound engine's
// operations on the document's model, and the sound keys the view keeps in the profile.
#include "view/lobrixview.h"

#include "doc/lobrixdoc.h"
#include "figure/figwnd.h"
#include "platform/clock.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/qtpicture.h"
#include "platform/sdlwaveout.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "sound/sounddlg.h"
#include "view/angledlg.h"
#include "view/camparamdlg.h"
#include "view/colordlg.h"
#include "view/displaydlg.h"
#include "view/dynamicsdlg.h"
#include "view/exportdlg.h"
#include "view/liftcurvedlg.h"
#include "view/viewhost.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using platform::CmdUI;
using platform::Point;

namespace {

constexpr const char* kNoLiftData = QT_TRANSLATE_NOOP("Message", "変位曲線データがありません。");
// Pixels left free around the fitted drawing, and the zoom factor of one step.
constexpr int kFitMargin = 8;
constexpr double kZoomStep = 1.25;
constexpr const char* kZeroLift = QT_TRANSLATE_NOOP("Message", "リフト量が 0 です。");

platform::Profile* AppProfile() {
    platform::Application* app = platform::Application::Get();
    return app != nullptr ? &app->GetProfile() : nullptr;
}

} // namespace

CLobrixView::CLobrixView() {
    if (platform::Profile* p = AppProfile()) LoadSoundSettings(*p, Tone);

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
    AddCommand(ID_LIFT_CURVE, [this] { OnLiftCurve(); });
    AddCommand(ID_DYNAMICS_SETTINGS, [this] { OnDynamicsSettings(); });
    AddCommand(ID_DISPLAY_SETTINGS, [this] { OnDisplaySettings(); });
    AddCommand(ID_COLOR_SETTINGS, [this] { OnColorSettings(); });
    AddCommand(ID_SOUND_SETTINGS, [this] { OnSoundSettings(); });
    AddCommand(ID_FILE_SAVE_IMAGE, [this] {
        platform::SaveWindowPicture(
            *this, [this](platform::Surface& dc) { OnDraw(dc); }, DialogOwner());
    });
    AddCommandRange(
        ID_VIEW_FIT, ID_VIEW_ZOOM_OUT, [this](int id) { OnViewScale(id); }, needsTables);
}

CLobrixView::~CLobrixView() {
    Stop();
    CloseWave();
    FreeWaveBuffers();
    if (platform::Profile* p = AppProfile()) SaveSoundSettings(*p, Tone);
    // The writer reaches into this view; a document that outlives it must not call it.
    if (CLobrixDoc* doc = GetDocument()) {
        doc->SetWavWriter({});
        doc->SetExportPrompt({});
    }
}

CLobrixDoc* CLobrixView::GetDocument() const {
    return dynamic_cast<CLobrixDoc*>(platform::View::GetDocument());
}

CLobrix* CLobrixView::Model() const {
    CLobrixDoc* doc = GetDocument();
    return doc != nullptr ? &doc->Lobrix : nullptr;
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
    m->CentreX = width / 2;
    // In 64 bits so that no height overflows the doubling.
    m->CentreY = static_cast<int>((2LL * height) / 3);
}

bool CLobrixView::IsNearCentre(int x, int y) const {
    const CLobrix* m = Model();
    if (m == nullptr) return false;
    const long long cx = m->CentreX, cy = m->CentreY;
    return cx - 10 <= x && x <= cx + 11 && cy - 10 <= y && y <= cy + 11;
}

// ---- animation --------------------------------------------------------------------

bool CLobrixView::HasTables() const {
    const CLobrix* m = Model();
    return m != nullptr && !m->LiftTable.empty() && !m->ProfileTable.empty();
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
    if (Tone.Sound == 1) {
        OpenWave();
        StartWave();
    }
    StartTime = NonZeroTick(platform::TickCount());
    m->StartTheta = m->Theta;
    Engine.RevolutionDone = false;
    if (!SetTimer(AnimationTimer, TimerInterval)) {
        // No timer (no window): nothing would ever turn or stop the tone.
        StartTime = 0;
        if (Tone.Sound == 1) CloseWave();
    }
}

void CLobrixView::Stop() {
    if (!IsRunning()) return;
    if (IsCreated()) KillTimer(AnimationTimer);
    StartTime = 0;
    if (Tone.Sound == 1) CloseWave();
}

void CLobrixView::OnTimer(int /*id*/) {
    CLobrix* m = Model();
    // A tick that was already on its way when the run stopped.
    if (m == nullptr || !IsRunning()) return;
    const std::uint32_t now = platform::TickCount();
    const std::uint32_t elapsed = now - StartTime; // wraps correctly in 32 bits
    MarkAngle();
    m->SetAngle(m->StartTheta + elapsed * m->Speed * 0.001);
    const double tick = TickAngle();
    if (Engine.RevolutionDone && tick < m->Theta && m->Theta < 360.0 - tick) {
        // The tone has just begun a revolution and the picture is more than a tick away
        // from one: start the run again at 0.
        StartTime = NonZeroTick(now);
        m->StartTheta = 0.0;
        m->SetAngle(0.0);
    }
    Engine.RevolutionDone = false;
    MarkAngle();
    InvalidateRect(false);
}

void CLobrixView::OnFrameStep(int id) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    Stop();
    const double delta = id == ID_FRAME_BACK ? -FrameStepAngle() : FrameStepAngle();
    MarkAngle();
    m->StepAngle(delta);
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
    dlg.rpm = m->Speed * 0.16666666666666666;
    dlg.LinkLen = m->LinkLen;
    dlg.CamScale = m->CamScale;
    dlg.CurveScale = m->CurveScale;
    dlg.Sound = Tone.Sound;
    if (dlg.DoModal() != platform::kIdOk) return;
    m->LinkLen = dlg.LinkLen;
    m->CamScale = std::fabs(dlg.CamScale);
    if (m->CamScale < 0.001) m->CamScale = 1.0;
    m->CurveScale = std::fabs(dlg.CurveScale);
    if (m->CurveScale < 0.001) m->CurveScale = 1.0;
    m->Speed = dlg.rpm * 6.0;
    m->SetAngle(0.0);
    Tone.Sound = dlg.Sound;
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
    double scale = m->CamScale;
    if (id == ID_VIEW_FIT) {
        const std::optional<double> fit = m->FitScale(width, height, kFitMargin);
        if (!fit) return;
        scale = *fit;
    } else {
        scale = id == ID_VIEW_ZOOM_IN ? scale * kZoomStep : scale / kZoomStep;
    }
    // The display settings' floor; what they would refuse, zooming does not reach.
    if (scale < 0.001) return;
    m->CamScale = scale;
    m->CentreDrawing(width, height);
    InvalidateRect(true);
}

void CLobrixView::OnColorSettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    // The cam goes on turning behind this dialog: colours change neither the tables
    // nor the tone.
    CColorDlg dlg(DialogOwner());
    for (int i = 0; i < 6; ++i)
        dlg.Color[i] = m->Color[i];
    for (int i = 0; i < 3; ++i)
        dlg.Fill[i] = m->Fill[i] != 0 ? 1 : 0;
    if (dlg.DoModal() != platform::kIdOk) return;
    for (int i = 0; i < 6; ++i)
        m->Color[i] = dlg.Color[i];
    for (int i = 0; i < 3; ++i)
        m->Fill[i] = dlg.Fill[i] != 0 ? 1 : 0;
    if (CFigWnd* fig = FigWnd()) fig->InvalidateRect(true);
    InvalidateRect(true);
}

void CLobrixView::OnCamNew() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    CCamParamDlg dlg(DialogOwner());
    Stop();
    dlg.Follower = m->Follower != 0 ? 1 : 0;
    dlg.Rg = m->Rg;
    dlg.Rr = m->Rr;
    dlg.c = m->c;
    dlg.Direction = m->Direction < 0 ? 1 : 0;
    if (dlg.DoModal() != platform::kIdOk) return;
    m->Follower = dlg.Follower > 0 ? FlatFaced : RollerOrKnife;
    m->Rg = std::fabs(dlg.Rg);
    m->Rr = std::fabs(dlg.Rr);
    m->c = dlg.c;
    m->Direction = dlg.Direction <= 0 ? +1 : -1;
    m->SetAngle(0.0);
    GetDocument()->Recalculate(true);
    // The design keeps its table but lost its file: a change until it is saved.
    GetDocument()->SetModifiedFlag(true);
    BuildWaveBuffers();
}

void CLobrixView::OnLiftCurve() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    Stop();
    CLiftCurveDlg dlg(DialogOwner());
    const std::vector<LiftPoint> tableBefore = m->LiftTable;
    const double stepBefore = m->CalcStep;
    dlg.Table = &m->LiftTable;
    dlg.Step = m->CalcStep;
    if (dlg.DoModal() != platform::kIdOk) return;
    m->CalcStep = dlg.Step;
    if (!(m->CalcStep > 0.0)) m->CalcStep = 2.0;
    // A step near 0 would ask for a profile of unbounded size.
    if (m->CalcStep < CLobrix::MinCalcStep) m->CalcStep = CLobrix::MinCalcStep;
    // OK without an edit is no change (bit for bit, so a NaN from a file is no change
    // either); the table is compared before Compute may close it.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const bool changed =
        !same(m->CalcStep, stepBefore) ||
        !std::equal(m->LiftTable.begin(), m->LiftTable.end(), tableBefore.begin(),
                    tableBefore.end(), [&](const LiftPoint& a, const LiftPoint& b) {
                        return same(a.Angle, b.Angle) && same(a.Lift, b.Lift) && a.Kind == b.Kind;
                    });
    m->SetAngle(0.0);
    GetDocument()->Recalculate(false);
    if (changed) GetDocument()->SetModifiedFlag(true);
    BuildWaveBuffers();
    if (m->LiftTable.empty() || m->ProfileTable.empty())
        ShowMessage(platform::Tr("Message", kNoLiftData).c_str());
    else if (m->MaxLift == 0.0)
        ShowMessage(platform::Tr("Message", kZeroLift).c_str());
}

void CLobrixView::OnDynamicsSettings() {
    CLobrix* m = Model();
    if (m == nullptr) return;
    CDynamicsDlg dlg(DialogOwner());
    dlg.On = m->Dynamics ? 1 : 0;
    // Switched on for the first time: a light follower on a soft spring to start from.
    dlg.Values = m->Dynamics.value_or(FollowerDynamics{0.5, 10.0, 50.0, 0.0, 0.0});
    if (dlg.DoModal() != platform::kIdOk) return;
    const std::optional<FollowerDynamics> before = m->Dynamics;
    const bool wasDamaged = m->DynamicsDamaged;
    if (dlg.On != 0)
        m->Dynamics = dlg.Values;
    else
        m->Dynamics.reset();
    m->DynamicsDamaged = false; // the values given here replace a damaged block
    // The dynamics are saved with the design: like a table edit, a change of them is a
    // change of the design that the save question at exit asks about.
    CLobrixDoc* doc = GetDocument();
    if (before != m->Dynamics || wasDamaged) doc->SetModifiedFlag(true);
    doc->UpdateDesignCheck();
    doc->UpdateAllViews(nullptr, 0, nullptr);
}

void CLobrixView::OnSoundSettings() {
    Stop();
    if (RunSoundSettings(Tone, DialogOwner())) {
        SoundOffRate.reset(); // a new choice is tried afresh, even of the same rate
        BuildWaveBuffers();
        InvalidateRect(true);
    }
}

// ---- sound engine -----------------------------------------------------------------

void CLobrixView::BuildWaveBuffers() {
    if (const CLobrix* m = Model()) Engine.BuildWaveBuffers(*m);
}

void CLobrixView::FreeWaveBuffers() {
    Engine.FreeWaveBuffers();
}

void CLobrixView::OpenWave() {
    // A rate that failed once stays silent, without another message, until another one
    // is chosen; the profile keeps the rate as it was read.
    if (SoundOffRate && *SoundOffRate == Tone.WaveSample) return;
    SoundOffRate.reset();
    if (!platform::WaveOut::IsSupportedRate(Tone.WaveSample)) {
        SoundOffRate = Tone.WaveSample;
        ShowMessage(
            platform::Format(platform::Tr("Message", "サンプリング周波数 %1 Hz では音を出せません "
                                                     "(%2〜%3 Hz)。音を出さずに動かします。"),
                             {std::to_string(Tone.WaveSample),
                              std::to_string(platform::WaveOut::kMinRate),
                              std::to_string(platform::WaveOut::kMaxRate)})
                .c_str());
        return;
    }
    // Without buffers (no revolution to play) there is nothing to open, as before.
    if (Engine.OpenWave() || !Engine.HasBuffers()) return;
    SoundOffRate = Tone.WaveSample;
    ShowMessage(platform::Format(platform::Tr("Message", "音声出力を開けません (サンプリング周波数 "
                                                         "%1 Hz)。音を出さずに動かします。"),
                                 {std::to_string(Tone.WaveSample)})
                    .c_str());
}

void CLobrixView::StartWave() {
    if (const CLobrix* m = Model()) Engine.StartWave(*m);
}

void CLobrixView::CloseWave() {
    Engine.CloseWave();
}

// ---- document updates and paint ---------------------------------------------------

void CLobrixView::OnInitialUpdate() {
    if (CLobrixDoc* doc = GetDocument()) {
        doc->SetWavWriter([this](platform::Archive& ar) {
            const CLobrix* m = Model();
            return m != nullptr && Engine.WriteWav(ar, *m);
        });
        doc->SetExportPrompt([this](cam_export::ExportOptions& options) {
            CExportDlg dlg(DialogOwner());
            dlg.Tolerance = options.Tolerance;
            dlg.CutterRadius = options.CutterRadius;
            dlg.AllowUndercut = options.AllowUndercut ? 1 : 0;
            if (dlg.DoModal() != platform::kIdOk) return false;
            options.Tolerance = dlg.Tolerance;
            options.CutterRadius = dlg.CutterRadius;
            options.AllowUndercut = dlg.AllowUndercut != 0;
            return true;
        });
        doc->Recalculate(false); // which updates every view, this one too
    }
    BuildWaveBuffers();
    if (GetDocument() == nullptr) platform::View::OnInitialUpdate();
}

void CLobrixView::OnUpdate(platform::View* /*sender*/, long /*hint*/, void* /*object*/) {
    if (CFigWnd* fig = FigWnd()) fig->SetDocument(GetDocument());
    if (CLobrixViewHost* host = Host()) host->ShowDesignCheck(GetDocument());
    const platform::Rect rc = GetClientRect();
    ResetCentre(rc.Width(), rc.Height());
    InvalidateRect(true);
}

void CLobrixView::OnDraw(platform::Surface& dc) {
    CLobrix* m = Model();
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
    dc.BitBlt(0, 0, w, h, *mem, 0, 0);
    if (CLobrixViewHost* host = Host()) host->SetStatusValues(m->Theta, m->CurLift, m->CurPressure);
}

// ---- mouse ------------------------------------------------------------------------

void CLobrixView::OnSize(platform::SizeType type, int cx, int cy) {
    platform::View::OnSize(type, cx, cy);
    // Minimised windows report 0 x 0: the centre stays where it was.
    if (cx != 0 && cy != 0) ResetCentre(cx, cy);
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
        m->CentreX = point.x;
        m->CentreY = point.y;
        InvalidateRect(true);
    }
    platform::View::OnLButtonUp(point);
}

void CLobrixView::OnDestroy() {
    platform::View::OnDestroy();
    if (IsRunning()) KillTimer(AnimationTimer);
}
