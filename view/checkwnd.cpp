// The design-check window and the texts of the report: summary lines, the two tables and the
// status bar's message, with a unit on every number.
#include "view/checkwnd.h"

#include "view/liftcurvedlg.h"
#include "doc/cnumbers.h"
#include "doc/lobrixdoc.h"
#include "model/lobrix.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Deg(double angle) {
    return cnum::Fixed(angle, 1) + "°";
}

std::string Mm(double length, int decimals = 2) {
    return cnum::Fixed(length, decimals) + " mm";
}

std::string Ranges(const std::vector<AngleRange>& ranges) {
    std::string text;
    for (const AngleRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += r.from == r.to ? Deg(r.from) : Deg(r.from) + "–" + Deg(r.to);
    }
    return text;
}

// Four significant digits; markers as infinity.
std::string Value(double v) {
    if (IsInfinite(v)) return v > 0 ? "∞" : "-∞";
    return cnum::General(v, 4);
}

std::string At(const AngleValue& v, const std::string& value) {
    return value + " (" + Deg(v.at) + ")";
}

std::string Row(int row) {
    std::string text = "表の ";
    cnum::AppendInt(text, row + 1);
    return text + " 行目";
}

std::string WarningText(const CheckWarning& w) {
    switch (w.code) {
    case CheckCode::LiftStep:
        return "リフトの段差: 360° で " + Mm(w.to, 3) + "、0° で " + Mm(w.from, 3) + " (輪郭に " +
               Mm(std::fabs(w.to - w.from), 3) + " の段)";
    case CheckCode::Unsorted:
        return "角度が増えていません: " + Row(w.row) + " " + Deg(w.to) + " (前の点 " + Deg(w.from) +
               ")";
    case CheckCode::UnknownLaw: {
        std::string text = "不明な曲線コード ";
        cnum::AppendInt(text, static_cast<int>(w.value));
        return text + ": " + Row(w.row) + " (等速度として計算)";
    }
    case CheckCode::NoContour:
        return "オフセット |c| " + Mm(w.value) + " が Rg + Rr " + Mm(w.to) +
               " 以上: 輪郭がありません";
    case CheckCode::ShortDwell:
        return "停留 " + Deg(w.from) + "–" + Deg(w.to) + " が計算ステップ " + Deg(w.value) +
               " より短い (" + Row(w.row) + ")";
    case CheckCode::DynamicsBlock:
        return "ファイルの [Dynamics] が壊れています: 動力学は未設定";
    case CheckCode::Undercut:
    case CheckCode::PressureAngle:
    case CheckCode::Jump:
        break; // in their own summary lines
    }
    return {};
}

std::string JointAngles(const CheckReport& r, bool velocity) {
    std::string text;
    for (const JointCheck& j : r.joints) {
        const bool jumps = velocity ? j.infinite : !j.infinite && j.accelerationJump != 0.0;
        if (!jumps) continue;
        if (!text.empty()) text += ", ";
        text += Deg(j.at);
    }
    return text;
}

QTableWidgetItem* Cell(const std::string& text, bool problem = false) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (problem) item->setForeground(QColor(0xC0, 0x26, 0x2D));
    return item;
}

QTableWidget* MakeTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

} // namespace

std::vector<CheckLine> CheckSummary(const CheckReport& r, const CLobrix& cam) {
    std::vector<CheckLine> lines;
    const bool flat = r.follower != RollerOrKnife;
    const std::string limit = "±" + cnum::General(r.pressureLimit, 4) + "°";

    if (r.pressureMax && r.pressureMin) {
        std::string text = "圧力角 最大 " + At(*r.pressureMax, Deg(r.pressureMax->value)) +
                           "、最小 " + At(*r.pressureMin, Deg(r.pressureMin->value));
        if (flat)
            text = "圧力角 0° (平面従動節)";
        else if (r.pressureExceeded.empty())
            text += ": 上限 " + limit + " 以内";
        else
            text += ": 上限 " + limit + " を超える " + Ranges(r.pressureExceeded);
        lines.push_back({text, !r.pressureExceeded.empty()});
    }
    if (r.hasContour) {
        const std::string what = flat ? "アンダーカット (尖り)" : "アンダーカット";
        if (r.undercut.empty())
            lines.push_back({what + " なし" + (r.knife ? " (ナイフエッジ)" : ""), false});
        else
            lines.push_back({what + " " + Ranges(r.undercut), true});
    }
    if (r.pitchRadiusMin)
        lines.push_back(
            {"ピッチ曲線の最小曲率半径 (凸) " + At(*r.pitchRadiusMin, Mm(r.pitchRadiusMin->value)),
             !r.knife && r.pitchRadiusMin->value < cam.Rr});
    if (r.contourRadiusMin) {
        const std::string value = IsInfinite(r.contourRadiusMin->value)
                                      ? Value(r.contourRadiusMin->value) + " mm"
                                      : Mm(r.contourRadiusMin->value);
        lines.push_back({std::string(flat ? "輪郭の最小曲率半径 " : "輪郭の最小曲率半径 (凸部) ") +
                             At(*r.contourRadiusMin, value),
                         !(r.contourRadiusMin->value > 0)});
    }
    if (!flat && r.hasContour) {
        if (r.concaveRadiusMin)
            lines.push_back({"凹部の最小曲率半径 " +
                                 At(*r.concaveRadiusMin, Mm(r.concaveRadiusMin->value)) +
                                 " (フライス半径の上限)",
                             false});
        else
            lines.push_back({"凹部なし", false});
    }
    if (r.faceWidth)
        lines.push_back({"必要な面幅: y′ " + Mm(r.faceWidth->min) + " 〜 " + Mm(r.faceWidth->max) +
                             " (幅 " + Mm(r.faceWidth->max - r.faceWidth->min) + ")",
                         false});
    if (!r.joints.empty()) {
        const std::string v = JointAngles(r, true), a = JointAngles(r, false);
        lines.push_back(v.empty() ? CheckLine{"速度の跳びなし", false}
                                  : CheckLine{"速度の跳び (加速度 ∞) " + v, true});
        lines.push_back(a.empty() ? CheckLine{"加速度の跳びなし", false}
                                  : CheckLine{"加速度の跳び (躍度 ∞) " + a, true});
    }
    if (r.dynamics) {
        const DynamicsReport& d = *r.dynamics;
        const double rpm = std::fabs(r.speed) / 6.0;
        const bool jumps = r.Has(CheckCode::Jump);
        lines.push_back({"固有振動数 " + cnum::Fixed(d.naturalFrequency, 2) + " Hz", false});
        lines.push_back({"最小接触力 " + At(d.minContactForce, Value(d.minContactForce.value) + " N"),
                         !(d.minContactForce.value > 0)});
        lines.push_back(d.jump.empty()
                            ? CheckLine{"跳躍なし (" + cnum::General(rpm, 4) + " rpm)", false}
                            : CheckLine{"跳躍 (接触力 ≦ 0) " + Ranges(d.jump), true});
        lines.push_back({d.jumpSpeedRpm ? "跳躍回転数 " + cnum::Fixed(*d.jumpSpeedRpm, 1) + " rpm"
                                        : std::string("跳躍回転数 なし (どの回転数でも離れない)"),
                         jumps});
        lines.push_back({"最大トルク " + At(d.maxTorque, Value(d.maxTorque.value) + " N·m") +
                             "、平均 " + Value(d.meanTorque) + " N·m",
                         false});
        lines.push_back({"必要な初期荷重 (安全率 1.5) " + Value(d.preloadNeeded) + " N", jumps});
    }
    for (const CheckWarning& w : r.warnings) {
        const std::string text = WarningText(w);
        if (!text.empty()) lines.push_back({text, true});
    }
    return lines;
}

std::string CheckStatusText(const CheckReport& r) {
    std::string text;
    if (!r.undercut.empty()) text = "アンダーカット " + Ranges(r.undercut);
    if (!r.pressureExceeded.empty()) {
        if (!text.empty()) text += "　";
        text += "圧力角が上限 ±" + cnum::General(r.pressureLimit, 4) + "° を超える " +
                Ranges(r.pressureExceeded);
    }
    if (r.dynamics && !r.dynamics->jump.empty()) {
        if (!text.empty()) text += "　";
        text += "跳躍 " + Ranges(r.dynamics->jump);
    }
    return text;
}

CCheckWnd::CCheckWnd(QWidget* owner) {
    window_ = new QWidget(owner, Qt::Window);
    window_->setObjectName("designCheckWindow");
    window_->setWindowTitle(QString::fromUtf8(Title));
    auto* layout = new QVBoxLayout(window_);

    auto* limitRow = new QHBoxLayout;
    auto* limitLabel = new QLabel(Q("圧力角の上限(&L):"), window_);
    limit_ = new QDoubleSpinBox(window_);
    limit_->setObjectName("pressureLimit");
    limit_->setRange(0.5, 89.5);
    limit_->setDecimals(1);
    limit_->setSingleStep(0.5);
    limit_->setSuffix(Q("°"));
    limit_->setKeyboardTracking(false); // a typed limit counts once it is complete
    limitLabel->setBuddy(limit_);
    limitRow->addWidget(limitLabel);
    limitRow->addWidget(limit_);
    limitRow->addStretch(1);
    layout->addLayout(limitRow);
    QObject::connect(limit_, &QDoubleSpinBox::valueChanged, window_,
                     [this](double v) { OnLimitEdited(v); });

    summary_ = new QVBoxLayout;
    summary_->setSpacing(2);
    layout->addLayout(summary_);

    segmentsHeading_ = new QLabel(Q("区間ごとの最大値"), window_);
    layout->addWidget(segmentsHeading_);
    segments_ =
        MakeTable({Q("区間"), Q("曲線"), Q("リフト (mm)"), Q("|v| (mm/°)"), Q("|a| (mm/°²)"),
                   Q("|j| (mm/°³)"), Q("|v| (mm/s)"), Q("|a| (mm/s²)"), Q("|j| (mm/s³)")},
                  window_);
    segments_->setObjectName("segments");
    layout->addWidget(segments_, 3);

    layout->addWidget(new QLabel(Q("表の点ごとの跳び (右側の値 − 左側の値)"), window_));
    joints_ = MakeTable({Q("角度"), Q("速度の跳び (mm/°)"), Q("加速度の跳び (mm/°²)")}, window_);
    joints_->setObjectName("joints");
    layout->addWidget(joints_, 2);

    window_->resize(720, 600);
}

CCheckWnd::~CCheckWnd() {
    delete window_.data();
}

void CCheckWnd::SetDocument(CLobrixDoc* doc) {
    document_ = doc;
    Refresh();
}

void CCheckWnd::Show() {
    if (window_ == nullptr) return;
    window_->show();
    window_->raise();
}

void CCheckWnd::Hide() {
    if (window_ != nullptr) window_->hide();
}

bool CCheckWnd::IsVisible() const {
    return window_ != nullptr && window_->isVisible();
}

void CCheckWnd::OnLimitEdited(double degrees) {
    if (document_ == nullptr || !document_->SetPressureLimit(degrees)) return;
    Refresh();
    if (limitChanged_) limitChanged_();
}

void CCheckWnd::Refresh() {
    if (window_ == nullptr) return;
    while (QLayoutItem* item = summary_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    segments_->setRowCount(0);
    joints_->setRowCount(0);
    if (document_ == nullptr) return;
    const CheckReport& r = document_->DesignCheck;
    const CLobrix& cam = document_->Lobrix;
    {
        const QSignalBlocker quiet(limit_);
        limit_->setValue(document_->CheckLimits.PressureLimit);
    }

    std::vector<CheckLine> lines = CheckSummary(r, cam);
    if (cam.LiftTable.empty()) lines.insert(lines.begin(), {"変位曲線データがありません。", true});
    int problems = 0;
    for (const CheckLine& l : lines)
        problems += l.problem ? 1 : 0;
    std::string head = problems == 0 ? std::string("問題はありません") : "問題 ";
    if (problems > 0) {
        cnum::AppendInt(head, problems);
        head += " 件";
    }
    lines.insert(lines.begin(), {head, problems > 0});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(Q((i == 0 ? "" : "● ") + lines[i].text), window_);
        label->setObjectName("summaryLine");
        label->setProperty("problem", lines[i].problem);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true); // long range lists stay inside a narrow window
        label->setStyleSheet(lines[i].problem ? "color: #c0262d;" : "color: #1b7a2e;");
        if (i == 0) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        summary_->addWidget(label);
    }

    segments_->setRowCount(static_cast<int>(r.segments.size()));
    for (int i = 0; i < static_cast<int>(r.segments.size()); ++i) {
        const SegmentCheck& s = r.segments[static_cast<std::size_t>(i)];
        const std::string law = std::fabs(s.liftTo - s.liftFrom) < 0.001
                                    ? CLiftCurveDlg::DwellName
                                    : CLiftCurveDlg::CurveName(s.law);
        const std::string cells[] = {Deg(s.from) + "–" + Deg(s.to),
                                     law,
                                     cnum::Fixed(s.liftFrom, 3) + " → " + cnum::Fixed(s.liftTo, 3),
                                     Value(s.peakVelocity),
                                     Value(s.peakAcceleration),
                                     Value(s.peakJerk),
                                     Value(s.peakVelocityPerSec),
                                     Value(s.peakAccelerationPerSec),
                                     Value(s.peakJerkPerSec)};
        for (int c = 0; c < 9; ++c)
            segments_->setItem(i, c,
                               Cell(cells[c], c >= 3 && cells[c].find("∞") != std::string::npos));
    }
    segmentsHeading_->setText(Q("区間ごとの最大値 (毎秒の値は " +
                                cnum::General(std::fabs(r.speed) / 6.0, 4) + " rpm で)"));

    joints_->setRowCount(static_cast<int>(r.joints.size()));
    for (int i = 0; i < static_cast<int>(r.joints.size()); ++i) {
        const JointCheck& j = r.joints[static_cast<std::size_t>(i)];
        const bool jumps = j.infinite || j.accelerationJump != 0.0;
        joints_->setItem(i, 0, Cell(Deg(j.at), jumps));
        joints_->setItem(i, 1, Cell(Value(j.velocityJump), j.infinite));
        joints_->setItem(i, 2, Cell(Value(j.accelerationJump), jumps));
    }
}
