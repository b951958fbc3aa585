// Windows with a backing image: each window owns a QImage of its client area that holds
// exactly what the screen shows. Paint handlers and client surfaces draw into it; the
// widget's paint event only copies it. Timers, mouse capture, cursors and metrics too.
#pragma once

#include "platform/qtcommand.h"
#include "platform/qtsurface.h"
#include "platform/surface.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QMouseEvent;
class QWheelEvent;

namespace platform {

class Window;

// GetSystemMetrics. On Linux the window manager draws border and caption outside the
// area a program sizes and places, so our window rectangles exclude them: the border
// and caption metrics are 0 and the only non-client part inside a frame is its menu bar
// (CYMenu: a menu bar's height in the current style and font). CXScreen and CYScreen are
// the primary screen's size.
enum class Metric { CXBorder, CYBorder, CYMenu, CYCaption, CXScreen, CYScreen };
int GetSystemMetrics(Metric metric);
// Test seam: a fixed value for one metric until reset with std::nullopt.
void OverrideSystemMetric(Metric metric, std::optional<int> value);

// The program hides and shows; ShowNormal and Minimize are what a user does to a window,
// and the tests do it with them.
enum class ShowCmd { Hide, Show, ShowNormal, Minimize };
enum class SizeType { Restored, Minimized, Maximized };
enum class CursorShape { Arrow, SizeAll };

// The client widget of a Window: shows the backing image, forwards input to its Window.
class ClientWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ClientWidget(Window* owner, QWidget* parent = nullptr);
    ~ClientWidget() override;

    QImage& Image() { return image_; }
    void Detach() { owner_ = nullptr; } // the Window is going away

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void ApplyCursor(const QPoint& pos);
    void StateChanged();

    bool wasMinimized_ = false;

    Window* owner_;
    QImage image_;
};

class Window : public CommandTarget {
  public:
    Window();
    ~Window() override; // deletes the widgets without calling OnDestroy
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A child window at rect (parent's client pixels), hidden until ShowWindow. With a
    // null parent it is a top-level window of its own.
    bool CreateChild(QWidget* parent, const Rect& rect);
    bool CreateChild(Window& parent, const Rect& rect);
    bool IsCreated() const { return client_ != nullptr; }

    // Runs OnDestroy, then takes the widgets away (deleted once control returns to the
    // event loop, so this may run from inside one of the window's own handlers).
    // Does nothing when the window has no widgets.
    void DestroyWindow();

    // ---- geometry and visibility ----
    Rect GetClientRect() const; // {0, 0, width, height}
    // Screen coordinates of the window (a top-level window without the frame the
    // window manager draws around it).
    Rect GetWindowRect() const;
    // Top-level: screen position and outer size; child: position in the parent.
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void ShowWindow(ShowCmd cmd);
    bool IsWindowVisible() const; // true also while minimised
    bool IsIconic() const;        // read by the tests
    // A "[*]" in the text stands for the unsaved mark: "*" while the window is marked
    // modified, nothing otherwise ("[*][*]" is a literal "[*]"). GetWindowText gives the
    // text as the window shows it.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetWindowModified(bool modified);

    // ---- painting ----
    // Background of the client area: the system window colour unless set.
    ColorRef GetWindowColor() const { return windowColor_; }
    // Tests paint on a colour of their own to tell the erase from the paint.
    void SetWindowColor(ColorRef color) { windowColor_ = color; }
    // Schedules a paint of the whole client area; with erase the image is filled with
    // the window colour before OnPaint draws. Several requests before the paint merge
    // into one (erase if any asked for it).
    void InvalidateRect(bool erase);
    // Runs a scheduled paint now, visible or not, then schedules the copy to the screen.
    void UpdateWindow();
    bool IsPaintPending() const { return paintPending_; } // read by the tests
    // What the screen shows of the client area (tests read pixels back from it).
    const QImage& GetBackingImage() const;

    // ---- timers: ticks call OnTimer(id) ----
    // A second SetTimer with the same id restarts it with the new period. Ticks never
    // pile up: when the handler (or anything else) holds the thread longer than the
    // period, the ticks that fell due meanwhile arrive as one, not as a backlog.
    bool SetTimer(int id, int periodMs);
    bool KillTimer(int id);      // false when no such timer runs
    bool HasTimer(int id) const; // read by the tests

    // ---- mouse ----
    // The window that has the capture gets every mouse event, wherever the pointer
    // goes. The capture is lost (OnCaptureChanged) by ReleaseCapture, by another
    // window's SetCapture, and when the window loses activation or is hidden.
    void SetCapture();
    static void ReleaseCapture();
    static Window* GetCapture();
    // Shape shown over the client area; call it from OnSetCursor.
    void SetCursor(CursorShape shape);

    QWidget* GetWidget() const { return outer_; }             // the window as a whole
    ClientWidget* GetClientWidget() const { return client_; } // its client area

    // ---- handlers ----
    // Draws the client area into the backing image. Default: nothing.
    virtual void OnPaint(Surface& dc);
    // After the client area changed size, and with Minimized and 0 x 0 when its
    // top-level window is minimised (Restored with the size again when it comes back).
    virtual void OnSize(SizeType type, int cx, int cy);
    virtual void OnTimer(int id);
    virtual void OnLButtonDown(Point point);
    virtual void OnMouseMove(Point point);
    virtual void OnLButtonUp(Point point);
    // The wheel turned over the client area by `delta` (120 per notch, positive away from
    // the user). Return false to pass it on to the parent. Default: false.
    virtual bool OnMouseWheel(Point point, int delta);
    // The pointer moved over the client area while no window has the capture. Return
    // true after SetCursor; false shows the normal arrow.
    virtual bool OnSetCursor(Point point);
    virtual void OnCaptureChanged();
    // The window is being destroyed (DestroyWindow); its widgets still exist.
    virtual void OnDestroy();
    // The close box of a top-level window. Default: hide it.
    virtual void OnClose();

  protected:
    // For FrameWindow: a top-level widget holding the client widget.
    void AttachWidgets(QWidget* outer, ClientWidget* client);
    ClientWidget* MakeClientWidget(QWidget* parent);
    // Run by DestroyWindow after OnDestroy, before the widgets go: windows that own
    // child windows destroy them here.
    virtual void DestroyChildWindows();

  private:
    friend class ClientWidget;
    friend class ClientSurface;
    friend class FrameWindow;
    void SyncImage();
    void RunPaint();
    void ScheduleCopy();
    void ResizeImage(int width, int height);
    void OnTimerEvent(int timerId);

    QPointer<QWidget> outer_;
    QPointer<ClientWidget> client_;
    ColorRef windowColor_;
    bool paintPending_ = true; // a new window paints before it is first shown
    bool erasePending_ = true;
    std::map<int, int> timers_; // our id -> Qt timer id
    CursorShape cursor_ = CursorShape::Arrow;
    static Window* capture_;
};

// Draws into a window's backing image at once (the drag marker, the diagram cursor);
// the copy to the screen is scheduled when it goes out of scope. Pass it where a
// Surface& is wanted.
class ClientSurface {
  public:
    explicit ClientSurface(Window& window);
    ~ClientSurface();
    ClientSurface(const ClientSurface&) = delete;
    ClientSurface& operator=(const ClientSurface&) = delete;

    Surface& Get();
    operator Surface&() { return Get(); }

  private:
    Window& window_;
    std::unique_ptr<QtSurface> surface_;
};

} // namespace platform
