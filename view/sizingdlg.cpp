// The sizing dialog: entries in a form, the result in a line, two Qt Charts views (against Rg,
// against the offset or an arm's pivot distance) with the limits as dashed lines and the optimum as
// a point.
#include "view/sizingdlg.h"

#include "base/cnumbers.h"
#include "doc/camfile.h"
#include "doc/lobrixdoc.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "view/lobrixview.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Looks a text up under the context "Sizing". Callers wrap the literal in QT_TRANSLATE_NOOP with
// that same context: the macro returns the text unchanged but lets Qt's extraction tool find it,
// which it could not do through this helper. A literal passed without the macro would be missing
// from the extracted texts.
QString T(const char* text) {
    return QString::fromStdString(platform::Tr("Sizing", text));
}

QString MmText(double v) {
    return QString::fromStdString(cnum::Fixed(v, 3)) + " mm";
}

QString Degrees(double v) {
    return QString::fromStdString(cnum::Fixed(v, 2)) + "°";
}

// The range and decimals go in before the value, because setValue clamps and rounds to what is in
// force at that moment. A new box runs from 0 to 99.99, so the -50 of cMin set first would end up
// as 0. The box has no parent yet; the constructor gives it one.
QDoubleSpinBox* Spin(double lo, double hi, double value, int decimals, const QString& suffix) {
    auto* s = new QDoubleSpinBox;
    s->setRange(lo, hi);
    s->setDecimals(decimals);
    s->setValue(value);
    s->setSuffix(suffix);
    return s;
}

// The boxes of the parameter searched beside Rg: its range's box only while it is searched,
// the range's ends only while both are ticked.
void WireParameter(QDialog* dialog, QCheckBox* vary, QCheckBox* limit, QDoubleSpinBox* lo,
                   QDoubleSpinBox* hi) {
    // Matches the unticked state both check boxes start in: toggled is emitted on a change only,
    // so nothing would grey these boxes out when the dialog opens.
    limit->setEnabled(false);
    lo->setEnabled(false);
    hi->setEnabled(false);
    QObject::connect(vary, &QCheckBox::toggled, limit, &QWidget::setEnabled);
    // Captures the pointers by value, since the connections outlive this call. Unticking `vary`
    // greys out `limit` but keeps its tick, so both are tested here; ticking `vary` again brings
    // the ends back as they were.
    auto range = [vary, limit, lo, hi] {
        const bool on = vary->isChecked() && limit->isChecked();
        lo->setEnabled(on);
        hi->setEnabled(on);
    };
    // Both boxes run the same lambda, as a change of either can decide whether the ends are open.
    // The dialog is the context object, so the connections end with it.
    QObject::connect(vary, &QCheckBox::toggled, dialog, range);
    QObject::connect(limit, &QCheckBox::toggled, dialog, range);
}

// The name of a limit as the result line shows it.
QString LimitName(SizingLimit l) {
    // There is no default case, so a compiler that checks switches over enums can report a limit
    // added without a name. A value outside the cases gives an empty name.
    switch (l) {
    case SizingLimit::PressureRise:
        return T(QT_TRANSLATE_NOOP("Sizing", "圧力角 (上昇)"));
    case SizingLimit::PressureReturn:
        return T(QT_TRANSLATE_NOOP("Sizing", "圧力角 (下降)"));
    case SizingLimit::PitchRadius:
        return T(QT_TRANSLATE_NOOP("Sizing", "ピッチ曲線の曲率半径"));
    case SizingLimit::Undercut:
        return T(QT_TRANSLATE_NOOP("Sizing", "アンダーカット"));
    case SizingLimit::Cusp:
        return T(QT_TRANSLATE_NOOP("Sizing", "尖り"));
    case SizingLimit::FaceWidth:
        return T(QT_TRANSLATE_NOOP("Sizing", "平面従節の幅"));
    case SizingLimit::Contour:
        return T(QT_TRANSLATE_NOOP("Sizing", "輪郭なし (オフセット過大)"));
    case SizingLimit::Arm:
        return T(QT_TRANSLATE_NOOP("Sizing", "揺動腕が基礎円に届かない"));
    case SizingLimit::RangeMin:
        return T(QT_TRANSLATE_NOOP("Sizing", "範囲の下限"));
    }
    return {};
}

} // namespace

// Builds every entry whatever the follower is, then places the ones that apply and hides the
// others, so that Limits, Range and Varied can read all of them without asking which are shown. It
// works on its own copy of the cam and changes no design; the outcome is held in result_ for the
// caller to take after the dialog closes.
CSizingDlg::CSizingDlg(const CLobrix& cam, double pressureLimit, QWidget* parent)
    : QDialog(parent), cam_(cam) {
    setWindowTitle(T(QT_TRANSLATE_NOOP("Sizing", "寸法決定")));
    // A translating flat face has no pressure angle and no offset to size; an arm has the pivot
    // distance in place of the offset.
    const bool flat = cam.Follower == FollowerKind::FlatFaced;
    // The three flags are not exclusive. `flat` is the translating flat face only, `flatFace` also
    // covers one on an arm. So an oscillating flat face has `arm` and `flatFace` set but not
    // `flat`: it gets the pressure angles, the face width and the pivot distance.
    const bool arm = IsOscillating(cam.Follower);
    const bool flatFace = IsFlatFace(cam.Follower);

    riseLimit = Spin(0.5, 89.5, pressureLimit, 1, "°");
    returnLimit = Spin(0.5, 89.5, pressureLimit, 1, "°");
    separateReturn = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "下降を別に指定")));
    ratio = Spin(0.0, 100.0, SizingLimits{}.minRadiusRatio, 2, " × Rr");
    limitFace = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "面の幅を制限")));
    faceWidth = Spin(0.1, 10000.0, 50.0, 1, " mm");
    rgMin = Spin(0.001, 10000.0, SizingRange{}.rgMin, 3, " mm");
    rgMax = Spin(0.001, 10000.0, SizingRange{}.rgMax, 3, " mm");
    varyOffset = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "オフセット c も求める (正負とも)")));
    // Without a range of its own, c goes both ways as far as an offset can give a smaller cam.
    limitOffset = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "c の範囲を指定")));
    cMin = Spin(-10000.0, 10000.0, -50.0, 2, " mm");
    cMax = Spin(-10000.0, 10000.0, 50.0, 2, " mm");
    WireParameter(this, varyOffset, limitOffset, cMin, cMax);
    varyPivot = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "旋回中心距離 a も求める")));
    limitPivot = new QCheckBox(T(QT_TRANSLATE_NOOP("Sizing", "a の範囲を指定")));
    // The range offered is half to one and a half times the present distance: 80 mm gives 40 to
    // 120 mm. The clamp keeps both ends inside what the boxes accept; a distance of 0 gives 0.01
    // for both, which Solve accepts because equal ends are allowed.
    const double a = cam.Arm.PivotDistance;
    pivotMin = Spin(0.01, 10000.0, std::clamp(0.5 * a, 0.01, 10000.0), 2, " mm");
    pivotMax = Spin(0.01, 10000.0, std::clamp(1.5 * a, 0.01, 10000.0), 2, " mm");
    WireParameter(this, varyPivot, limitPivot, pivotMin, pivotMax);
    // The return limit and the face width start greyed out like their unticked boxes; the two
    // connections below then follow the ticks.
    returnLimit->setEnabled(false);
    faceWidth->setEnabled(false);
    connect(separateReturn, &QCheckBox::toggled, returnLimit, &QWidget::setEnabled);
    connect(limitFace, &QCheckBox::toggled, faceWidth, &QWidget::setEnabled);

    // Owned by the dialog whether the follower uses them or not; the unused stay hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{
             riseLimit, returnLimit, separateReturn, ratio, limitFace, faceWidth, rgMin, rgMax,
             varyOffset, limitOffset, cMin, cMax, varyPivot, limitPivot, pivotMin, pivotMax}) {
        w->setParent(this);
    }
    auto* limits = new QGroupBox(T(QT_TRANSLATE_NOOP("Sizing", "制限")));
    auto* lf = new QFormLayout(limits);
    if (!flat) {
        lf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "圧力角の上限 (上昇):")), riseLimit);
        auto* ret = new QHBoxLayout;
        ret->addWidget(returnLimit);
        ret->addWidget(separateReturn);
        lf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "圧力角の上限 (下降):")), ret);
    }
    if (!flatFace) {
        lf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "最小ピッチ曲率半径 ≥")), ratio);
        // Hiding is needed, not just leaving the widget out of the form: a child of the dialog
        // that is in no layout would otherwise be shown with it, lying over the other controls in
        // the corner.
        faceWidth->hide();
        limitFace->hide();
    } else {
        auto* face = new QHBoxLayout;
        face->addWidget(faceWidth);
        face->addWidget(limitFace);
        lf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "平面従節の幅:")), face);
        ratio->hide();
    }
    if (flat)
        for (QWidget* w : std::initializer_list<QWidget*>{riseLimit, returnLimit, separateReturn})
            w->hide();
    if (arm || flat)
        for (QWidget* w : std::initializer_list<QWidget*>{varyOffset, limitOffset, cMin, cMax})
            w->hide();
    if (!arm)
        for (QWidget* w :
             std::initializer_list<QWidget*>{varyPivot, limitPivot, pivotMin, pivotMax})
            w->hide();
    auto* ranges = new QGroupBox(T(QT_TRANSLATE_NOOP("Sizing", "範囲")));
    auto* rf = new QFormLayout(ranges);
    rf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "基礎円半径 Rg の下限:")), rgMin);
    rf->addRow(T(QT_TRANSLATE_NOOP("Sizing", "基礎円半径 Rg の上限:")), rgMax);
    // Adds the tick box of the searched parameter and, below it, its range on one row. It is
    // called once at most: an arm gets the pivot distance, a translating flat face gets neither,
    // the rest get the offset.
    auto placement = [rf](QCheckBox* vary, QCheckBox* limit, QDoubleSpinBox* lo,
                          QDoubleSpinBox* hi) {
        rf->addRow(vary);
        auto* row = new QHBoxLayout;
        row->addWidget(limit);
        row->addWidget(lo);
        row->addWidget(new QLabel("–"));
        row->addWidget(hi);
        rf->addRow(row);
    };
    if (arm)
        placement(varyPivot, limitPivot, pivotMin, pivotMax);
    else if (!flat)
        placement(varyOffset, limitOffset, cMin, cMax);

    solve = new QPushButton(T(QT_TRANSLATE_NOOP("Sizing", "計算")));
    solve->setAutoDefault(false); // Enter applies even from here
    result = new QLabel;
    result->setWordWrap(true);
    result->setMinimumWidth(360);
    byRg = new QChartView;
    byParam = new QChartView;
    for (QChartView* v : {byRg, byParam}) {
        v->setRenderHint(QPainter::Antialiasing);
        v->setMinimumSize(520, 320);
    }

    auto* buttons = new QDialogButtonBox;
    apply =
        buttons->addButton(T(QT_TRANSLATE_NOOP("Sizing", "適用")), QDialogButtonBox::AcceptRole);
    buttons->addButton(T(QT_TRANSLATE_NOOP("Sizing", "閉じる")), QDialogButtonBox::RejectRole);
    // Nothing can be applied until Solve has found a size; it switches the button on and off at
    // each run.
    apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(solve, &QPushButton::clicked, this, [this] { Solve(); });

    auto* left = new QVBoxLayout;
    left->addWidget(limits);
    left->addWidget(ranges);
    left->addWidget(solve);
    left->addWidget(result);
    left->addStretch();
    auto* charts = new QVBoxLayout;
    charts->addWidget(byRg);
    charts->addWidget(byParam);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(charts, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(buttons);
    // Once the button is inside the dialog, which keeps its default button: Enter applies.
    apply->setDefault(true);
    // Comes last because Solve reads the entries and writes to the result line, the Apply button
    // and both chart views, all of which must exist by now. The dialog thus opens with a result
    // for the initial entries.
    Solve();
}

// A tick counts only if the parameter applies to this cam, so a hidden box that is ticked from
// code has no effect. The pivot distance is asked first, and one parameter at most is searched
// beside Rg.
SizingParameter CSizingDlg::Varied() const {
    if (varyPivot->isChecked() && ParameterApplies(cam_, SizingParameter::PivotDistance))
        return SizingParameter::PivotDistance;
    return varyOffset->isChecked() && ParameterApplies(cam_, SizingParameter::Offset)
               ? SizingParameter::Offset
               : SizingParameter::None;
}

// Turns the entries into limits. Without the separate tick the return stroke takes the rise limit,
// whatever its greyed-out box shows: rise 30°, return box 45°, unticked, gives 30° for both. The
// face width keeps the default of SizingLimits unless its own box is ticked.
SizingLimits CSizingDlg::Limits() const {
    SizingLimits l;
    l.pressureRise = riseLimit->value();
    l.pressureReturn = separateReturn->isChecked() ? returnLimit->value() : riseLimit->value();
    l.minRadiusRatio = ratio->value();
    if (limitFace->isChecked()) l.faceWidth = faceWidth->value();
    return l;
}

// The ends of the parameter's range are set only when that parameter is searched and its range box
// is ticked. Otherwise they stay as SizingRange has them, and Solve skips its order check if
// either is empty.
SizingRange CSizingDlg::Range() const {
    SizingRange r;
    r.rgMin = rgMin->value();
    r.rgMax = rgMax->value();
    if (Varied() == SizingParameter::Offset && limitOffset->isChecked()) {
        r.paramMin = cMin->value();
        r.paramMax = cMax->value();
    }
    if (Varied() == SizingParameter::PivotDistance && limitPivot->isChecked()) {
        r.paramMin = pivotMin->value();
        r.paramMax = pivotMax->value();
    }
    return r;
}

// Reads the entries, checks them, sizes the cam and shows the outcome. Entries that cannot be used
// get a message and stop here; a search that finds nothing still goes on to the charts, so the
// curves can show how the limits are missed.
void CSizingDlg::Solve() {
    const SizingLimits limits = Limits();
    const SizingRange range = Range();
    // Covers the offset and the pivot distance alike. Equal ends pass, which pins the parameter to
    // one value, while Rg below needs a true interval: its lower end must be smaller than the
    // upper.
    const bool offsetOk = !range.paramMin || !range.paramMax || *range.paramMin <= *range.paramMax;
    if (!Sizable(cam_) || !(range.rgMin < range.rgMax) || !offsetOk) {
        // Clears the last result, so that Result() does not go on reporting a size that does not
        // belong to these entries. The messages are tried in order: the cam itself, then the
        // parameter's range, then Rg, so only the first problem is named.
        result_ = {};
        if (!Sizable(cam_))
            result->setText(
                T(QT_TRANSLATE_NOOP("Sizing", "変位曲線が空か不正なため、寸法を決められません。")));
        else if (!offsetOk && Varied() == SizingParameter::PivotDistance)
            result->setText(T(QT_TRANSLATE_NOOP("Sizing", "a の下限は上限以下にしてください。")));
        else if (!offsetOk)
            result->setText(T(QT_TRANSLATE_NOOP("Sizing", "c の下限は上限以下にしてください。")));
        else
            result->setText(
                T(QT_TRANSLATE_NOOP("Sizing", "Rg の下限は上限より小さくしてください。")));
        apply->setEnabled(false);
        return;
    }
    result_ = SizeCam(cam_, limits, Varied(), range);
    // The angle is optional. Without one the text is empty, so it can be appended to either
    // message below as it is.
    const QString at =
        result_.at ? " " + T(QT_TRANSLATE_NOOP("Sizing", "角度")) + " " + Degrees(*result_.at)
                   : QString();
    if (result_.found) {
        QString text =
            T(QT_TRANSLATE_NOOP("Sizing", "最小の基礎円半径 Rg")) + " = " + MmText(result_.rg);
        if (Varied() == SizingParameter::Offset) text += ",  c = " + MmText(result_.param);
        if (Varied() == SizingParameter::PivotDistance) text += ",  a = " + MmText(result_.param);
        text += "\n" + T(QT_TRANSLATE_NOOP("Sizing", "決め手")) + ": " +
                LimitName(result_.binding) + at;
        result->setText(text);
    } else {
        // Here `binding` names the limit that could not be met, not the one that decided the size.
        // The upper end of Rg is quoted because the answer holds only up to that radius.
        result->setText(T(QT_TRANSLATE_NOOP("Sizing", "範囲内に制限を満たす設計はありません")) +
                        " (Rg ≤ " + MmText(range.rgMax) + ")\n" +
                        T(QT_TRANSLATE_NOOP("Sizing", "満たせない制限")) + ": " +
                        LimitName(result_.binding) + at);
    }
    apply->setEnabled(result_.found);
    ShowChart(ChartFor(cam_, Varied(), range, result_), limits);
}

namespace {

// One chart: the largest rise and return pressure angles on the left axis, the smallest radius
// on the right, the limits dashed, the optimum as a point on each curve.
QChart* MakeChart(const std::vector<SizingChartPoint>& pts, bool byRg, const QString& xTitle,
                  const SizingLimits& limits, double radiusLimit, double optimumX, bool found,
                  bool flat, bool flatFace) {
    // Builds a whole new chart for each call. The order matters: the points fix the axis ranges,
    // the axes join the chart, then the series are added and attached, since a series can be
    // attached only to an axis its chart already has.
    auto* chart = new QChart;
    // Owned by the chart even when not drawn (a flat face has no pressure angle).
    auto* rise = new QLineSeries(chart);
    auto* ret = new QLineSeries(chart);
    auto* radius = new QLineSeries(chart);
    rise->setName(T(QT_TRANSLATE_NOOP("Sizing", "上昇")));
    ret->setName(T(QT_TRANSLATE_NOOP("Sizing", "下降")));
    radius->setName(flatFace ? T(QT_TRANSLATE_NOOP("Sizing", "最小輪郭曲率半径"))
                             : T(QT_TRANSLATE_NOOP("Sizing", "最小ピッチ曲率半径")));
    // The x ends start reversed, so the first point sets both. With no points they would stay that
    // way, hence the 0 to 1 fallback after the loop.
    double xmin = 1e300, xmax = -1e300, rmax = 0.0, pmax = 0.0;
    for (const SizingChartPoint& p : pts) {
        const double x = byRg ? p.rg : p.param;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        // The two angles are taken as a pair: if either is not finite, the point is left out of
        // both curves. The radius is judged on its own. The x range still includes such a point,
        // and the line runs straight between its neighbours.
        if (!flat && std::isfinite(p.riseDeg) && std::isfinite(p.returnDeg)) {
            rise->append(x, p.riseDeg);
            ret->append(x, p.returnDeg);
            pmax = std::max({pmax, p.riseDeg, p.returnDeg});
        }
        if (std::isfinite(p.radiusMin)) {
            radius->append(x, p.radiusMin);
            rmax = std::max(rmax, p.radiusMin);
        }
    }
    if (pts.empty()) xmin = 0, xmax = 1;
    auto* ax = new QValueAxis;
    ax->setTitleText(xTitle);
    ax->setRange(xmin, xmax);
    auto* ay = new QValueAxis;
    ay->setTitleText(T(QT_TRANSLATE_NOOP("Sizing", "最大圧力角")) + " [°]");
    // The axis reaches 90° at least, and further only for larger angles: a greatest angle of 40°
    // gives 0 to 90, one of 95° gives 0 to 95. Limits up to 89.5° therefore fit on it.
    ay->setRange(0.0, std::max(90.0, pmax) > 90.0 ? pmax : 90.0);
    auto* ar = new QValueAxis;
    ar->setTitleText((flatFace ? T(QT_TRANSLATE_NOOP("Sizing", "輪郭曲率半径"))
                               : T(QT_TRANSLATE_NOOP("Sizing", "ピッチ曲率半径"))) +
                     " [mm]");
    // Leaves 20 % above the limit so that its dashed line stays clear of the edge: a limit of 15
    // mm with radii up to 12 gives a top of 18. The 1.0 keeps the axis from collapsing when there
    // is neither a radius nor a limit.
    ar->setRange(std::min(0.0, rmax), std::max({rmax, radiusLimit * 1.2, 1.0}));
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    chart->addAxis(ar, Qt::AlignRight);
    // The series is added first: attachAxis works only once series and axis are in the same chart,
    // and adding also creates the legend markers that are looked up afterwards.
    auto attach = [&](QAbstractSeries* s, QValueAxis* y) {
        chart->addSeries(s);
        s->attachAxis(ax);
        s->attachAxis(y);
    };
    // Draws a limit as a two-point line over the full x range, so it may be called only after the
    // loop has settled xmin and xmax.
    auto dashed = [&](double y, QValueAxis* axis, const QString& name, QColor colour) {
        auto* line = new QLineSeries;
        line->setName(name);
        line->append(xmin, y);
        line->append(xmax, y);
        QPen pen(colour);
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        attach(line, axis);
        // Dashed in its curve's colour, the limit needs no entry of its own.
        chart->legend()->markers(line).front()->setVisible(false);
    };
    if (!flat) {
        // The curves go in before their limits because the chart's theme gives them their colours
        // on being added; rise->color() read any earlier would not yet be the colour drawn.
        attach(rise, ay);
        attach(ret, ay);
        dashed(limits.pressureRise, ay, T(QT_TRANSLATE_NOOP("Sizing", "圧力角の上限 (上昇)")),
               rise->color());
        // Equal limits share one line. With 30° for both strokes a second one would lie exactly on
        // the first.
        if (limits.pressureReturn != limits.pressureRise)
            dashed(limits.pressureReturn, ay, T(QT_TRANSLATE_NOOP("Sizing", "圧力角の上限 (下降)")),
                   ret->color());
    }
    attach(radius, ar);
    if (radiusLimit > 0)
        dashed(radiusLimit, ar, T(QT_TRANSLATE_NOOP("Sizing", "曲率半径の下限")), radius->color());
    if (found) {
        auto* best = new QScatterSeries;
        best->setName(T(QT_TRANSLATE_NOOP("Sizing", "最適値")));
        best->setMarkerSize(10);
        // The point sits on the x axis at the optimum, and the dotted line rises from it to the
        // top of the angle axis, crossing the curves there. That top is read back from `ay`, so
        // its range must be set by now. The point carries the legend entry for both.
        best->append(optimumX, 0.0);
        best->setColor(Qt::red);
        attach(best, ay);
        auto* mark = new QLineSeries;
        mark->append(optimumX, 0.0);
        mark->append(optimumX, ay->max());
        QPen pen(Qt::red);
        pen.setStyle(Qt::DotLine);
        mark->setPen(pen);
        attach(mark, ay);
        chart->legend()->markers(mark).front()->setVisible(false);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

void CSizingDlg::ShowChart(const SizingChart& chart, const SizingLimits& limits) {
    // The pressure curves and the radius's name: a translating flat face has no pressure
    // angle, every flat face a contour radius only.
    const bool flat = cam_.Follower == FollowerKind::FlatFaced;
    const bool flatFace = IsFlatFace(cam_.Follower);
    const bool arm = IsOscillating(cam_.Follower);
    // The line is drawn at the ratio times Rr but no lower than Rr itself: with Rr 10, a ratio of
    // 1.5 gives 15 and a ratio of 0.5 gives 10. A value of 0 means no line, as for flat faces.
    const double radiusLimit =
        !flatFace && cam_.Rr > 0 ? std::max(limits.minRadiusRatio * cam_.Rr, cam_.Rr) : 0.0;
    QChart* old = byRg->chart();
    byRg->setChart(MakeChart(chart.byRg, true,
                             T(QT_TRANSLATE_NOOP("Sizing", "基礎円半径 Rg")) + " [mm]", limits,
                             radiusLimit, result_.rg, result_.found, flat, flatFace));
    // setChart hands the previous chart back to the caller, so it must be deleted here or each
    // Solve would leak one. The pointer is fetched before the swap, as chart() returns the new one
    // afterwards.
    delete old;
    // Always shown, empty without the offset, so that the dialog keeps its size.
    old = byParam->chart();
    if (!chart.byParam.empty()) {
        const QString x = arm ? T(QT_TRANSLATE_NOOP("Sizing", "旋回中心距離 a"))
                              : T(QT_TRANSLATE_NOOP("Sizing", "オフセット c"));
        byParam->setChart(MakeChart(chart.byParam, false, x + " [mm]", limits, radiusLimit,
                                    result_.param, true, flat, flatFace));
    } else {
        // Without points for the parameter the view gets a chart holding only a title, which says
        // how to obtain the curve, or for a translating flat face why there is none.
        auto* none = new QChart;
        none->setTitle(
            arm ? T(QT_TRANSLATE_NOOP("Sizing",
                                      "旋回中心距離 a も求めると、a に対する図を示します"))
            : flat ? T(QT_TRANSLATE_NOOP("Sizing", "平面従節ではオフセットは輪郭を変えません"))
                   : T(QT_TRANSLATE_NOOP("Sizing",
                                         "オフセット c も求めると、c に対する図を示します")));
        byParam->setChart(none);
    }
    delete old;
}
