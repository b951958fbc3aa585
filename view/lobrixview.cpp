// The cam view: placing and dragging the drawing, the off-screen paint and the status
// values, and the sound keys the view keeps in the profile.
#include "view/lobrixview.h"

#include "app/mainfrm.h"
#include "doc/lobrixdoc.h"
#include "platform/qtapp.h"


using platform::Point;

namespace {

platform::Profile* AppProfile() {
    platform::Application* app = platform::Application::Get();
    return app != nullptr ? &app->GetProfile() : nullptr;
}

} // namespace

CLobrixView::CLobrixView() {
    if (platform::Profile* p = AppProfile()) LoadSoundSettings(*p, Tone);
}

CLobrixView::~CLobrixView() {
    Stop();
    if (platform::Profile* p = AppProfile()) SaveSoundSettings(*p, Tone);
}

CLobrixDoc* CLobrixView::GetDocument() const {
    return dynamic_cast<CLobrixDoc*>(platform::View::GetDocument());
}

CLobrix* CLobrixView::Model() const {
    CLobrixDoc* doc = GetDocument();
    return doc != nullptr ? &doc->Lobrix : nullptr;
}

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

void CLobrixView::Stop() {
    if (!IsRunning()) return;
    if (IsCreated()) KillTimer(AnimationTimer);
    StartTime = 0;
}

void CLobrixView::OnInitialUpdate() {
    if (CLobrixDoc* doc = GetDocument()) doc->Recalculate(false);
    platform::View::OnInitialUpdate();
}

void CLobrixView::OnUpdate(platform::View* /*sender*/, long /*hint*/, void* /*object*/) {
    const platform::Rect rc = GetClientRect();
    ResetCentre(rc.Width(), rc.Height());
    InvalidateRect(true);
}

void CLobrixView::OnDraw(platform::Surface& dc) {
    CLobrix* m = Model();
    if (m == nullptr) return;
    const platform::Rect rc = GetClientRect();
    const int w = rc.Width(), h = rc.Height();
    // A surface that cannot be had leaves this paint undone; the next one starts afresh.
    std::unique_ptr<platform::Surface> mem = dc.CreateCompatibleSurface(w, h);
    if (mem == nullptr) return;
    mem->FillRect({0, 0, w, h}, platform::Brush::Solid(GetWindowColor()));
    m->Draw(*mem);
    dc.BitBlt(0, 0, w, h, *mem, 0, 0);
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->SetStatusValues(m->Theta, m->CurLift, m->CurPressure);
}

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
