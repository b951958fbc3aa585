// The plots window in plain Qt: a tool bar, the angle read-out and one row per lane (its
// chart and its values at the cursor).
#include "view/plotswnd.h"
#include "base/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/qtfonts.h"
#include "platform/qtpicture.h"
#include "platform/qtstring.h"
#include "platform/translation.h"
#include "view/plotcharts.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Shows a cam's curves as a stack of charts that share one angle window and one cursor. Rebuild
// makes the charts from the document, and every later step works on those, skipping lanes whose
// chart pointer is null. Mouse input on a LaneView comes back through callbacks: panning and
// zooming change from_ and to_ and pass them to all lanes, while a chosen angle is only reported
// through angleChosen_. The cursor moves when SetCursorAngle is called. After a change to the cam
// the curves stay as sampled until the next Rebuild.
constexpr const char* kSection = "Plots";
constexpr double kMinSpan = 0.5;      // degrees, the narrowest angle axis
constexpr double kWheelFactor = 1.25; // per notch of the wheel

using platform::ToQ;

std::string T(const char* text) {
    return platform::Tr("Plots", text);
}

} // namespace

// A chart view that turns mouse input into angles: left button turns the cam, right or
// middle (or Shift with the left) pans, the wheel zooms. Outside the anonymous namespace, as
// CPlotsWnd::Lane holds one.
class LaneView final : public QChartView {
  public:
    // The callbacks may be left empty; each is tested before its call.
    std::function<void(double)> choose;
    std::function<void(double)> pan; // degrees
    // The angle under the pointer and the factor for the span; below 1 zooms in.
    std::function<void(double, double)> zoom;
    std::function<void(QSize)> resized;

    // Goes from view to scene to chart to axis values. The result is not limited to the plot, so a
    // position left of it gives an angle below the axis's start; the receiver has to clamp.
    double AngleAt(QPointF pos) const {
        return chart()->mapToValue(chart()->mapFromScene(mapToScene(pos.toPoint()))).x();
    }
    // Gives 0 for a chart without an angle axis or width, and a drag then moves nothing. The cast
    // holds because BuildLaneChart adds only a QValueAxis at the bottom.
    double DegreesPerPixel() const {
        const auto* x = static_cast<const QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
        const double w = chart()->plotArea().width();
        return x != nullptr && w > 0 ? (x->max() - x->min()) / w : 0.0;
    }

  protected:
    // The plot's place first: the chart's resize then lays its axes out round it.
    void resizeEvent(QResizeEvent* e) override {
        if (resized) resized(e->size());
        QChartView::resizeEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // What the drag does is settled at the press and holds until a release, even if Shift is
        // let go on the way.
        panning_ = e->button() == Qt::RightButton || e->button() == Qt::MiddleButton ||
                   (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier));
        lastX_ = e->position().x();
        if (!panning_ && e->button() == Qt::LeftButton && choose) choose(AngleAt(e->position()));
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() == Qt::NoButton) return;
        if (panning_) {
            // The sign makes the curves follow the pointer: 30 pixels to the right at 0.5° per
            // pixel pan by -15°.
            if (pan) pan(-(e->position().x() - lastX_) * DegreesPerPixel());
            // Each move pans by the distance since the last one, not since the press.
            lastX_ = e->position().x();
        } else if ((e->buttons() & Qt::LeftButton) && choose) {
            choose(AngleAt(e->position()));
        }
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        panning_ = false;
        e->accept();
    }
    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 per notch; finer wheels send parts of it, which zoom by a matching part.
        // One notch forward gives 1 / 1.25 = 0.8, so 360° become 288°.
        const double notches = e->angleDelta().y() / 120.0;
        if (notches != 0 && zoom) zoom(AngleAt(e->position()), std::pow(kWheelFactor, -notches));
        e->accept();
    }

  private:
    bool panning_ = false;
    double lastX_ = 0.0;
};

// Holds one table entry's widgets and chart. Qt parents own the widgets and the view's chart, so
// the pointers here own nothing. chart.chart is null while the lane is not shown, and the other
// methods go by that. Rebuild sets `available` and `lowest`.
struct CPlotsWnd::Lane {
    const PlotLaneDef* def = nullptr;
    LaneChart chart;
    LaneView* view = nullptr;
    QLabel* readout = nullptr;
    QWidget* row = nullptr;
    QAction* toggle = nullptr;
    bool available = false;
    bool lowest = false;
};

// Builds a row and a toggle for each table entry, but no curves: those come with the first
// Rebuild. `profile` may be null; then all lanes start switched on and no choice is stored.
CPlotsWnd::CPlotsWnd(QWidget* owner, platform::Profile* profile)
    : window_(new QWidget(owner, Qt::Window)), profile_(profile) {
    window_->setObjectName("plotsWindow");
    window_->setWindowTitle(ToQ(platform::Tr("Window", Title)));
    window_->resize(780, 760);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);

    auto* bar = new QToolBar(window_);
    bar->setObjectName("plotsBar");
    layout->addWidget(bar);
    angleLabel_ = new QLabel(window_);
    angleLabel_->setObjectName("readout_angle");
    layout->addWidget(angleLabel_);

    lanesArea_ = new QWidget(window_);
    lanesArea_->setObjectName("lanes");
    auto* lanesLayout = new QVBoxLayout(lanesArea_);
    lanesLayout->setContentsMargins(0, 0, 0, 0);
    lanesLayout->setSpacing(0);
    layout->addWidget(lanesArea_, 1);

    for (const PlotLaneDef& def : PlotLanes()) {
        auto lane = std::make_unique<Lane>();
        lane->def = &def;
        lane->row = new QWidget(lanesArea_);
        auto* row = new QHBoxLayout(lane->row);
        row->setContentsMargins(0, 0, 0, 0);
        lane->view = new LaneView;
        lane->view->setObjectName(ToQ(std::string("lane_") + def.key));
        lane->view->setRenderHint(QPainter::Antialiasing);
        lane->view->setBackgroundBrush(Qt::white);
        // A lane is as tall as the window leaves it, down to 70 pixels (the chart's own hint
        // would keep the window taller than most screens).
        lane->row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        lane->view->choose = [this](double t) { ChooseAngle(t); };
        lane->view->pan = [this](double d) { PanBy(d); };
        lane->view->zoom = [this](double at, double f) { ZoomAt(at, f); };
        // The raw pointer stays good when the lane goes into lanes_, as only the unique_ptr moves
        // and not the Lane. The test matters because a hidden lane's view holds an empty chart
        // that `chart` knows nothing of.
        lane->view->resized = [l = lane.get()](QSize size) {
            if (l->chart.chart != nullptr) PlaceLanePlot(l->chart, size, l->lowest);
        };
        row->addWidget(lane->view, 1);
        lane->readout = new QLabel(lane->row);
        lane->readout->setObjectName(ToQ(std::string("readout_") + def.key));
        lane->readout->setMinimumWidth(150);
        lane->readout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(lane->readout);
        lanesLayout->addWidget(lane->row, 1);

        lane->toggle = bar->addAction(ToQ(T(def.title)));
        lane->toggle->setObjectName(ToQ(std::string("show_") + def.key));
        lane->toggle->setCheckable(true);
        // Set before the signal is connected, so restoring the stored state neither writes it back
        // nor calls Rebuild. A lane without an entry counts as shown.
        lane->toggle->setChecked(profile_ == nullptr ||
                                 profile_->GetProfileInt(kSection, def.key, 1) != 0);
        QObject::connect(lane->toggle, &QAction::toggled, window_,
                         [this, key = std::string(def.key)](bool on) {
                             if (profile_ != nullptr)
                                 profile_->WriteProfileInt(kSection, key, on ? 1 : 0);
                             Rebuild();
                         });
        lanes_.push_back(std::move(lane));
    }
    bar->addSeparator();
    QAction* fit = bar->addAction(ToQ(platform::Tr("Plots", "全体表示")));
    fit->setObjectName("fit");
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QObject::connect(fit, &QAction::triggered, window_, [this] { Fit(); });
    QAction* copy = bar->addAction(ToQ(platform::Tr("Plots", "コピー")));
    copy->setObjectName("copy");
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, window_,
                     [this] { QApplication::clipboard()->setText(ToQ(CopyText())); });
    QAction* save = bar->addAction(ToQ(platform::Tr("Plots", "画像として保存...")));
    save->setObjectName("saveImage");
    QObject::connect(save, &QAction::triggered, window_, [this] { SaveImage(); });
    window_->hide();
}

CPlotsWnd::~CPlotsWnd() {
    // Takes the rows, views and actions along, and with them the callbacks that hold `this`,
    // before the members go.
    delete window_.data();
}

// Keeps the pointer only, so the document must outlive its use here or be replaced first. Null is
// allowed and hides every lane.
void CPlotsWnd::SetDocument(CLobrixDoc* doc) {
    document_ = doc;
    Rebuild();
}

void CPlotsWnd::Rebuild() {
    const CLobrix* cam = document_ != nullptr ? &document_->Lobrix : nullptr;
    const bool any = cam != nullptr && !cam->LiftTable.empty();
    // The 30.0 only fills the field when there is no document; no chart is built then.
    const PlotContext ctx{cam, document_ != nullptr ? document_->DesignCheck.pressureLimit : 30.0};
    Lane* lowest = nullptr;
    for (auto& lane : lanes_) {
        // The order of the test guards *cam: `any` is false without a cam, and then available() is
        // not called.
        lane->available = any && lane->def->available(*cam);
        lane->toggle->setEnabled(lane->available);
        const bool shown = lane->available && lane->toggle->isChecked();
        lane->row->setVisible(shown);
        // setChart hands the previous chart back to the caller, so it is deleted here, but only
        // after the view and lane->chart have let go of it.
        QChart* old = lane->view->chart();
        if (shown) {
            lane->chart = BuildLaneChart(*lane->def, ctx);
            lane->view->setChart(lane->chart.chart);
            // Lanes stand in the order of lanes_, so the last one shown is the lowest.
            lowest = lane.get();
        } else {
            lane->chart = LaneChart{};
            // A chart view must have a chart, so a hidden lane gets an empty one.
            lane->view->setChart(new QChart);
        }
        delete old;
    }
    // The lowest lane carries the angle axis's labels and title as well.
    for (auto& lane : lanes_) {
        // Needs a second pass, as the lowest lane is known only after all have been looked at.
        lane->lowest = lane.get() == lowest;
        // The new chart has to be placed here, because a view that keeps its size gets no resize
        // event.
        if (lane->chart.chart != nullptr)
            PlaceLanePlot(lane->chart, lane->view->size(), lane->lowest);
        // The extra height pays for the axis texts: 110 - 8 - 44 leaves 58 pixels of plot, 70 - 8
        // - 10 leaves 52.
        lane->row->setMinimumHeight(lane.get() == lowest ? 110 : 70);
        static_cast<QVBoxLayout*>(lanesArea_->layout())
            ->setStretchFactor(lane->row, lane.get() == lowest ? 14 : 10);
        if (lane->chart.chart != nullptr) ShowAngleTitle(lane->chart, lane.get() == lowest);
    }
    // New charts start at 0 to 360°; this brings back the window the user had zoomed to.
    ApplyRange();
    SetCursorAngle(cam != nullptr ? cam->Display.Theta : 0.0);
}

void CPlotsWnd::ApplyRange() {
    // Code that changes from_ or to_ must come through here, or the lanes would show different
    // angles.
    for (auto& lane : lanes_)
        if (lane->chart.chart != nullptr) SetAngleRange(lane->chart, from_, to_);
}

// Does not call angleChosen_, so the receiver of a chosen angle can call this without a loop.
void CPlotsWnd::SetCursorAngle(double thetaDeg) {
    cursor_ = thetaDeg;
    for (auto& lane : lanes_)
        if (lane->chart.chart != nullptr) ::SetCursorAngle(lane->chart, thetaDeg);
    UpdateReadout();
}

void CPlotsWnd::UpdateReadout() {
    angleLabel_->setText(ToQ("θ = " + cnum::Fixed(cursor_, 2) + "°"));
    if (document_ == nullptr) return;
    const CLobrix& cam = document_->Lobrix;
    // The values are computed at the cursor's own angle by CurveValueAt, not picked from the
    // chart's samples.
    const PlotContext ctx{&cam, document_->DesignCheck.pressureLimit};
    for (auto& lane : lanes_) {
        if (lane->chart.chart == nullptr) {
            lane->readout->clear();
            continue;
        }
        std::string text;
        for (const PlotCurveDef& c : lane->def->curves) {
            if (!text.empty()) text += "\n";
            text +=
                T(c.name) + " " + ValueText(CurveValueAt(c, ctx, cursor_), lane->def->unit(cam));
        }
        for (const std::string& line : lane->chart.linesBeside)
            text += "\n" + line;
        lane->readout->setText(ToQ(text));
    }
}

// Reports the angle and leaves the cursor where it is. A click beside the plot is brought to the
// nearer end, 365° to 360°.
void CPlotsWnd::ChooseAngle(double thetaDeg) {
    if (!std::isfinite(thetaDeg) || document_ == nullptr) return;
    const double t = std::clamp(thetaDeg, 0.0, 360.0);
    if (angleChosen_) angleChosen_(t);
}

void CPlotsWnd::ZoomAt(double atDeg, double factor) {
    if (!std::isfinite(atDeg) || !(factor > 0)) return;
    const double span = std::clamp((to_ - from_) * factor, kMinSpan, 360.0);
    // The pointer's place as a share of the window stays the same, so the angle under it does not
    // move. From 0 to 360, zooming by 0.8 at 90° gives share 0.25, span 288 and the window 18 to
    // 306.
    const double share = (to_ - from_) > 0 ? (atDeg - from_) / (to_ - from_) : 0.5;
    from_ = atDeg - share * span;
    to_ = from_ + span;
    // A pan by nothing pushes the window back inside 0 to 360° and applies it.
    PanBy(0.0);
}

void CPlotsWnd::PanBy(double degrees) {
    const double span = to_ - from_;
    // Only the start is clamped, so the width survives at the ends: 300 to 360 panned by 20 stays
    // put. The span must not exceed 360, or the upper bound would fall below 0.
    from_ = std::clamp(from_ + degrees, 0.0, 360.0 - span);
    to_ = from_ + span;
    ApplyRange();
}

void CPlotsWnd::Fit() {
    from_ = 0.0;
    to_ = 360.0;
    ApplyRange();
}

bool CPlotsWnd::IsLaneShown(const std::string& key) const {
    for (const auto& lane : lanes_)
        if (lane->def->key == key) return lane->row->isVisibleTo(window_);
    return false;
}

void CPlotsWnd::ShowLane(const std::string& key, bool shown) {
    // Goes through the toggle, so a change is also stored and rebuilds the charts; the same state
    // again does nothing. An unavailable lane keeps the choice but stays hidden until it has
    // something to show.
    for (auto& lane : lanes_)
        if (lane->def->key == key) lane->toggle->setChecked(shown);
}

// Makes a tab-separated table of the shown lanes within the visible angle window, one column per
// curve under a title row.
std::string CPlotsWnd::CopyText() const {
    if (document_ == nullptr) return {};
    const CLobrix& cam = document_->Lobrix;
    std::string text = platform::Tr("Plots", "θ [°]");
    const std::vector<PlotPoint>* angles = nullptr;
    // Points into the lanes' own samples, so no Rebuild may happen while the text is made.
    std::vector<const std::vector<PlotPoint>*> columns;
    for (const auto& lane : lanes_) {
        if (lane->chart.chart == nullptr) continue;
        for (std::size_t k = 0; k < lane->chart.curves.size(); ++k) {
            text += "\t" + CurveColumnTitle(*lane->def, k, cam);
            columns.push_back(&lane->chart.curves[k].points);
            if (angles == nullptr) angles = columns.back();
        }
    }
    text += "\n";
    if (angles == nullptr) return text;
    // Every curve is sampled on the same angles.
    for (std::size_t i = 0; i < angles->size(); ++i) {
        const double t = (*angles)[i].t;
        // The tolerance keeps samples at the window's edges that the arithmetic of zooming would
        // otherwise drop.
        if (t < from_ - 1e-9 || t > to_ + 1e-9) continue;
        text += cnum::Shortest(t);
        for (const auto* c : columns) {
            text += "\t";
            // A value that is not finite leaves its cell empty, but the tab stays so that later
            // columns keep their place.
            if (i < c->size() && std::isfinite((*c)[i].v)) text += cnum::Shortest((*c)[i].v);
        }
        text += "\n";
    }
    return text;
}

void CPlotsWnd::SaveImage() {
    QWidget* area = lanesArea_;
    // Only the lanes' area is drawn, at its present size, without the tool bar and the angle line.
    // PNG takes a grab of its pixels; SVG has the widgets paint themselves again.
    platform::SavePictureAs(
        [area](bool png, platform::Archive& ar) {
            if (png) return platform::WritePng(area->grab().toImage(), ar);
            return platform::WriteSvgPainted(
                area->width(), area->height(), [area](QPainter& p) { area->render(&p); }, ar);
        },
        window_);
}

void CPlotsWnd::Show() {
    window_->show();
    // Brings a window that is already open but covered to the front.
    window_->raise();
}

void CPlotsWnd::Hide() {
    window_->hide();
}

QWidget* CPlotsWnd::GetWidget() const {
    return window_;
}

bool CPlotsWnd::IsVisible() const {
    // A window that no longer exists counts as not visible.
    return window_ != nullptr && window_->isVisible();
}
