// Windows with a backing image, their timers, mouse capture, cursors and the system
// metrics. The widget's paint event only copies the image; everything else draws into it.
#include "platform/qtwindow.h"

#include "platform/qtframe.h"
#include "platform/qtstring.h"
#include "platform/resources.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// Backs each window with an image that paint handlers draw into and the widget copies to the
// screen. Widget events are forwarded to the owning Window, whose virtual handlers do the work;
// the widget keeps a bare pointer back, cleared by Detach, so it is tested again after a handler
// that may have destroyed the window. InvalidateRect raises the pending flags, RunPaint consumes
// them, and SyncImage must match the image to the widget's size before anything draws. A single
// static pointer records which window holds the mouse capture. DestroyWindow detaches first and
// deletes widgets later, whereas the destructor deletes them at once.
std::optional<int> g_metricOverride[static_cast<int>(Metric::CYScreen) + 1];

// The bar with the program's first menu title in the language installed: a title in
// Japanese would make an English window pay for (and be sized by) a fallback font its
// bar never shows.
int MenuBarHeight() {
    // A QMenuBar is a widget and cannot be built without a QApplication, so a fixed height stands
    // in when there is none.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 19;
    QMenuBar bar;
    bar.addMenu(ToQ(TranslateText("Menu", "ﾌｧｲﾙ(&F)")));
    // The temporary bar is never shown; its size hint alone supplies the height, kept at 1 or
    // more.
    return std::max(1, bar.sizeHint().height());
}

Qt::CursorShape ToQtCursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::SizeAll:
        return Qt::SizeAllCursor;
    case CursorShape::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

// Windows lose the mouse capture when another window of the program or another program
// becomes active; the connections are made once, on the first capture.
void WatchActivation() {
    // Without an application object the flag stays false, so a later capture tries again; once
    // set, further captures add no duplicate connections.
    static bool connected = false;
    if (connected || QGuiApplication::instance() == nullptr) return;
    connected = true;
    auto* app = static_cast<QGuiApplication*>(QCoreApplication::instance());
    QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow* focus) {
        Window* w = Window::GetCapture();
        if (w == nullptr || w->GetClientWidget() == nullptr) return;
        QWidget* top = w->GetClientWidget()->window();
        // A null focus window means that no window of the program has the focus, which also ends
        // the capture. Focus moving to the top-level window that contains the capturing widget
        // leaves it alone.
        if (focus == nullptr || top->windowHandle() != focus) Window::ReleaseCapture();
    });
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive) Window::ReleaseCapture();
                     });
}

} // namespace

int GetSystemMetrics(Metric metric) {
    const auto index = static_cast<std::size_t>(metric);
    // Overrides win before any Qt call, so an overridden metric needs no application. The table is
    // sized from CYScreen, the last enumerator: index 5, hence 6 slots.
    if (index < std::size(g_metricOverride) && g_metricOverride[index])
        return *g_metricOverride[index];
    switch (metric) {
    case Metric::CXBorder:
    case Metric::CYBorder:
    case Metric::CYCaption:
        return 0;
    case Metric::CYMenu:
        return MenuBarHeight();
    case Metric::CXScreen:
    case Metric::CYScreen: {
        const QScreen* screen =
            QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
        // With no application or no screen attached, a 1024 x 768 screen is reported.
        if (screen == nullptr) return metric == Metric::CXScreen ? 1024 : 768;
        return metric == Metric::CXScreen ? screen->geometry().width()
                                          : screen->geometry().height();
    }
    }
    return 0;
}

void OverrideSystemMetric(Metric metric, std::optional<int> value) {
    const auto index = static_cast<std::size_t>(metric);
    if (index < std::size(g_metricOverride)) g_metricOverride[index] = value;
}

// ---- ClientWidget ----------------------------------------------------------------

ClientWidget::ClientWidget(Window* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    // Qt need not clear the background before paintEvent, because the backing image covers the
    // client area; this avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt sends move events only while a button is down, and OnSetCursor and
    // plain hovering would get nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

ClientWidget::~ClientWidget() = default;

// A pending paint runs into the image first, and the copy follows in the same event. The painter
// on the widget is opened only after RunPaint has returned, so the handler's drawing is finished
// by then.
void ClientWidget::paintEvent(QPaintEvent*) {
    if (owner_ != nullptr) {
        owner_->SyncImage();
        if (owner_->paintPending_) owner_->RunPaint();
    }
    QPainter painter(this);
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

// The image is resized before OnSize, so a handler that draws at once meets the new size. OnSize
// may destroy the window, which clears owner_; hence the second test before invalidating.
void ClientWidget::resizeEvent(QResizeEvent*) {
    if (owner_ == nullptr) return;
    owner_->SyncImage();
    const QWidget* top = window();
    const SizeType type = top->isMaximized() ? SizeType::Maximized : SizeType::Restored;
    if (top->isMinimized()) return; // a minimised window reports 0 x 0 through its state change
    owner_->OnSize(type, width(), height());
    if (owner_ != nullptr) owner_->InvalidateRect(true);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
    if (owner_ != nullptr && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        owner_->OnLButtonDown({p.x(), p.y()});
    }
}

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    if (owner_ == nullptr) return;
    const QPoint p = event->position().toPoint();
    // While a window holds the capture the cursor stays as it was. ApplyCursor calls a handler
    // that may destroy the window, so owner_ is tested again before the move is passed on.
    if (Window::GetCapture() == nullptr) ApplyCursor(p);
    if (owner_ != nullptr) owner_->OnMouseMove({p.x(), p.y()});
}

void ClientWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (owner_ != nullptr && event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        owner_->OnLButtonUp({p.x(), p.y()});
    }
}

void ClientWidget::wheelEvent(QWheelEvent* event) {
    const QPoint p = event->position().toPoint();
    // An ignored wheel event is offered by Qt to the parent widget, which is how a false result
    // from OnMouseWheel travels upward.
    if (owner_ != nullptr && owner_->OnMouseWheel({p.x(), p.y()}, event->angleDelta().y()))
        event->accept();
    else
        event->ignore();
}

void ClientWidget::timerEvent(QTimerEvent* event) {
    if (owner_ != nullptr) owner_->OnTimerEvent(event->timerId());
}

void ClientWidget::enterEvent(QEnterEvent* event) {
    if (owner_ != nullptr && Window::GetCapture() == nullptr)
        ApplyCursor(event->position().toPoint());
}

bool ClientWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Hide:
        // Released before QWidget handles the event, so a hidden widget does not go on holding the
        // mouse grab.
        if (owner_ != nullptr && Window::GetCapture() == owner_) Window::ReleaseCapture();
        break;
    case QEvent::WindowDeactivate:
        if (owner_ != nullptr && Window::GetCapture() == owner_) Window::ReleaseCapture();
        break;
    case QEvent::WindowStateChange:
        // State changes and closing are handled here only if this widget is itself top-level, as
        // CreateChild makes it with a null parent.
        if (isWindow()) StateChanged();
        break;
    case QEvent::Close:
        if (isWindow()) {
            // Ignoring the event stops Qt from closing the widget by itself; OnClose alone decides
            // what happens. owner_ may be null afterwards, so nothing touches it before the
            // return.
            event->ignore();
            if (owner_ != nullptr) owner_->OnClose();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Acts on the change of state, not the state itself: wasMinimized_ keeps a switch such as restored
// to maximised from being reported here, since resizeEvent covers that. Going down sends Minimized
// with 0 x 0, coming back sends the real size and asks for a full repaint.
void ClientWidget::StateChanged() {
    const bool minimized = isMinimized();
    if (owner_ != nullptr && minimized && !wasMinimized_) {
        owner_->OnSize(SizeType::Minimized, 0, 0);
    } else if (owner_ != nullptr && !minimized && wasMinimized_) {
        owner_->OnSize(isMaximized() ? SizeType::Maximized : SizeType::Restored, width(), height());
        if (owner_ != nullptr) owner_->InvalidateRect(true);
    }
    wasMinimized_ = minimized;
}

void ClientWidget::ApplyCursor(const QPoint& pos) {
    if (owner_ == nullptr) return;
    // A false answer removes the widget's own cursor, so one set by an earlier SetCursor does not
    // linger.
    if (!owner_->OnSetCursor({pos.x(), pos.y()})) unsetCursor();
}

// ---- Window ----------------------------------------------------------------------

Window* Window::capture_ = nullptr;

Window::Window() : windowColor_(GetSysColorWindow()) {}

// Clears the capture directly instead of calling ReleaseCapture, so no OnCaptureChanged runs: by
// now the derived part of the object is gone. Detaching comes before the deletes, so events sent
// during them find no owner.
Window::~Window() {
    if (capture_ == this) {
        capture_ = nullptr;
        if (client_ != nullptr) client_->releaseMouse();
    }
    if (client_ != nullptr) {
        for (const auto& [id, qtId] : timers_)
            client_->killTimer(qtId);
        client_->Detach();
    }
    if (auto* frame = qobject_cast<FrameWidget*>(outer_.data())) frame->Detach();
    delete outer_.data();
    // The QPointer turns null if deleting the outer widget took the client with it, so this delete
    // runs only for a client that was not inside it.
    if (client_ != nullptr) delete client_.data();
}

ClientWidget* Window::MakeClientWidget(QWidget* parent) {
    return new ClientWidget(this, parent);
}

void Window::AttachWidgets(QWidget* outer, ClientWidget* client) {
    outer_ = outer;
    client_ = client;
    // New widgets start with an empty image, so the first paint must both erase and draw, even if
    // an earlier set of widgets had used up the flags.
    paintPending_ = true;
    erasePending_ = true;
}

bool Window::CreateChild(QWidget* parent, const Rect& rect) {
    // A window that already has widgets refuses a second set; DestroyWindow must come first.
    if (client_ != nullptr) return false;
    ClientWidget* w = MakeClientWidget(parent);
    if (parent == nullptr) w->setWindowFlag(Qt::Window);
    w->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
    w->hide();
    // One widget serves as both outer and client here, so code that deletes them has to allow for
    // the two being equal.
    AttachWidgets(w, w);
    return true;
}

bool Window::CreateChild(Window& parent, const Rect& rect) {
    return parent.client_ != nullptr && CreateChild(parent.client_.data(), rect);
}

void Window::DestroyChildWindows() {}

void Window::DestroyWindow() {
    if (outer_ == nullptr && client_ == nullptr) return;
    // OnDestroy and the child windows go first, while the widgets still exist. The capture is
    // released before client_ is cleared, because ReleaseCapture needs it to end Qt's mouse grab.
    OnDestroy();
    DestroyChildWindows();
    if (capture_ == this) ReleaseCapture();
    if (client_ != nullptr) {
        for (const auto& [id, qtId] : timers_)
            client_->killTimer(qtId);
        client_->Detach();
    }
    timers_.clear();
    if (auto* frame = qobject_cast<FrameWidget*>(outer_.data())) frame->Detach();
    QWidget* outer = outer_.data();
    QWidget* client = client_.data();
    // Cleared at once, although the widgets live until the event loop runs, so IsCreated is false
    // from here and a second DestroyWindow returns early.
    outer_ = nullptr;
    client_ = nullptr;
    // Deleted later: this may run inside one of the widget's own event handlers.
    if (outer != nullptr) {
        outer->hide();
        outer->deleteLater();
    }
    // The client needs a deletion of its own only if it is neither the outer widget itself nor
    // inside it; otherwise it goes with the outer one.
    if (client != nullptr && client != outer && !(outer != nullptr && outer->isAncestorOf(client)))
        client->deleteLater();
}

Rect Window::GetClientRect() const {
    if (client_ == nullptr) return {0, 0, 0, 0};
    return {0, 0, client_->width(), client_->height()};
}

Rect Window::GetWindowRect() const {
    if (outer_ == nullptr) return {0, 0, 0, 0};
    if (outer_->isWindow()) {
        const QRect g = outer_->geometry();
        // Right and bottom are exclusive: left 10 and width 100 give 110, where QRect::right()
        // would give 109.
        return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    const QPoint tl = outer_->mapToGlobal(QPoint(0, 0));
    return {tl.x(), tl.y(), tl.x() + outer_->width(), tl.y() + outer_->height()};
}

void Window::MoveWindow(int x, int y, int width, int height, bool repaint) {
    if (outer_ == nullptr) return;
    outer_->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint) InvalidateRect(true);
}

void Window::ShowWindow(ShowCmd cmd) {
    if (outer_ == nullptr) return;
    switch (cmd) {
    case ShowCmd::Hide:
        outer_->hide();
        break;
    case ShowCmd::Show:
        outer_->show();
        if (outer_->isWindow()) {
            outer_->raise();
            outer_->activateWindow();
        }
        break;
    case ShowCmd::ShowNormal:
        outer_->showNormal();
        break;
    case ShowCmd::Minimize:
        outer_->showMinimized();
        break;
    }
}

bool Window::IsWindowVisible() const {
    return outer_ != nullptr && outer_->isVisible();
}

bool Window::IsIconic() const {
    return outer_ != nullptr && outer_->window()->isMinimized();
}

void Window::SetWindowText(const std::string& text) {
    if (outer_ != nullptr) outer_->setWindowTitle(QString::fromStdString(text));
}

std::string Window::GetWindowText() const {
    if (outer_ == nullptr) return {};
    // Qt's rule for the placeholder: in a run of them each pair is a literal "[*]", and an
    // odd one left over is the mark.
    const QString title = outer_->windowTitle();
    const QLatin1String placeholder("[*]");
    QString shown;
    for (qsizetype i = 0; i < title.size();) {
        qsizetype run = 0;
        // Counts adjacent placeholders. For "[*][*][*]" the run is 3: one pair yields a literal
        // "[*]", and the odd one adds "*" if the window is modified, giving "[*]*". Past the end
        // mid() returns an empty string, which ends the loop.
        while (title.mid(i + run * placeholder.size(), placeholder.size()) == placeholder)
            ++run;
        if (run == 0) {
            shown += title[i++];
            continue;
        }
        for (qsizetype pair = 0; pair < run / 2; ++pair)
            shown += placeholder;
        if (run % 2 != 0 && outer_->isWindowModified()) shown += QLatin1Char('*');
        i += run * placeholder.size();
    }
    return shown.toStdString();
}

void Window::SetWindowModified(bool modified) {
    if (outer_ != nullptr) outer_->setWindowModified(modified);
}

// Cheap when sizes already agree, so callers use it freely before touching the image. A 0 x 0
// widget matches a null image and needs no work.
void Window::SyncImage() {
    if (client_ == nullptr) return;
    const int w = client_->width(), h = client_->height();
    QImage& image = client_->Image();
    if (image.width() == w && image.height() == h && (w == 0 || !image.isNull())) return;
    ResizeImage(w, h);
}

void Window::ResizeImage(int width, int height) {
    QImage& image = client_->Image();
    if (width <= 0 || height <= 0) {
        image = QImage();
        return;
    }
    QImage next(width, height, QImage::Format_RGB32);
    if (next.isNull()) { // out of memory: show nothing rather than fail
        image = QImage();
        return;
    }
    // Growing from 100 to 120 pixels wide keeps the old picture at the top left and leaves the 20
    // new columns in the window colour until the next paint.
    next.fill(ToQColor(windowColor_));
    if (!image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image);
    }
    image = std::move(next);
}

void Window::InvalidateRect(bool erase) {
    paintPending_ = true;
    // An erase already asked for survives a later request without one.
    erasePending_ = erasePending_ || erase;
    if (client_ != nullptr) client_->update();
}

void Window::RunPaint() {
    // Both flags are cleared before OnPaint, so an InvalidateRect made inside the handler stays
    // pending instead of being wiped out afterwards.
    paintPending_ = false;
    const bool erase = erasePending_;
    erasePending_ = false;
    if (client_ == nullptr) return;
    SyncImage();
    QImage& image = client_->Image();
    if (image.isNull()) return;
    QtSurface dc(image);
    if (erase) dc.FillSolidRect({0, 0, image.width(), image.height()}, windowColor_);
    OnPaint(dc);
}

void Window::UpdateWindow() {
    if (paintPending_) RunPaint();
    // RunPaint changes only the image, since paintEvent also calls it and copies straight after.
    // Outside a paint event the copy has to be requested separately.
    ScheduleCopy();
}

void Window::ScheduleCopy() {
    if (client_ != nullptr) client_->update();
}

const QImage& Window::GetBackingImage() const {
    static const QImage empty;
    if (client_ == nullptr) return empty;
    // The widget may have been resized since the last paint, so even this const read brings the
    // image to the current size first.
    const_cast<Window*>(this)->SyncImage();
    return client_->Image();
}

bool Window::SetTimer(int id, int periodMs) {
    if (client_ == nullptr) return false;
    // The old timer is stopped first, so if Qt cannot start the new one, no timer with this id is
    // left running.
    KillTimer(id);
    // Like the platform's own timers, periods below 10 ms are raised to 10 ms.
    const int qtId = client_->startTimer(std::max(10, periodMs), Qt::PreciseTimer);
    if (qtId == 0) return false;
    timers_[id] = qtId;
    return true;
}

bool Window::KillTimer(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    if (client_ != nullptr) client_->killTimer(it->second);
    timers_.erase(it);
    return true;
}

bool Window::HasTimer(int id) const {
    return timers_.count(id) != 0;
}

void Window::OnTimerEvent(int timerId) {
    // Qt delivers a timer that fell due several times over as one event and measures its
    // next period from now, so a slow handler never meets a backlog of ticks.
    for (const auto& [id, qtId] : timers_) {
        if (qtId == timerId) {
            // The id is copied and the loop left right after the handler, because OnTimer may call
            // KillTimer or SetTimer and invalidate the map entry being visited.
            const int ourId = id;
            OnTimer(ourId);
            ScheduleIdleUpdate();
            return;
        }
    }
}

void Window::SetCapture() {
    if (client_ == nullptr) return;
    WatchActivation();
    if (capture_ == this) return;
    Window* previous = capture_;
    // The new holder is recorded before the old one is told, so GetCapture is already right inside
    // OnCaptureChanged.
    capture_ = this;
    if (previous != nullptr) {
        if (previous->client_ != nullptr) previous->client_->releaseMouse();
        previous->OnCaptureChanged();
    }
    // The previous holder's handler may have moved the capture or destroyed this window's widgets,
    // so both are checked before grabbing.
    if (capture_ == this && client_ != nullptr) client_->grabMouse();
}

void Window::ReleaseCapture() {
    Window* w = capture_;
    if (w == nullptr) return;
    // Cleared before the handler runs, so a nested ReleaseCapture returns at once and
    // OnCaptureChanged is not called twice.
    capture_ = nullptr;
    if (w->client_ != nullptr) w->client_->releaseMouse();
    w->OnCaptureChanged();
}

Window* Window::GetCapture() {
    return capture_;
}

void Window::SetCursor(CursorShape shape) {
    cursor_ = shape;
    if (client_ != nullptr) client_->setCursor(ToQtCursor(shape));
}

void Window::OnPaint(Surface&) {}
void Window::OnSize(SizeType, int, int) {}
void Window::OnTimer(int) {}
void Window::OnLButtonDown(Point) {}
void Window::OnMouseMove(Point) {}
bool Window::OnMouseWheel(Point, int) {
    return false;
}
void Window::OnLButtonUp(Point) {}
bool Window::OnSetCursor(Point) {
    return false;
}
void Window::OnCaptureChanged() {}
void Window::OnDestroy() {}
void Window::OnClose() {
    ShowWindow(ShowCmd::Hide);
}

// ---- ClientSurface ---------------------------------------------------------------

ClientSurface::ClientSurface(Window& window) : window_(window) {
    window_.SyncImage();
    if (window_.client_ != nullptr && !window_.client_->Image().isNull())
        surface_ = std::make_unique<QtSurface>(window_.client_->Image());
    else
        surface_ = std::make_unique<QtSurface>(0, 0);
}

ClientSurface::~ClientSurface() {
    // The surface goes before the copy is scheduled, so drawing has ended by then. The window is
    // held by reference and must outlive this object.
    surface_.reset();
    window_.ScheduleCopy();
}

Surface& ClientSurface::Get() {
    return *surface_;
}

} // namespace platform
