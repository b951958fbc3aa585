// The dialog of a law from data (view/motiondesigndlg.h). Every edit re-solves the
// interval against the editor's working table, so the count, the refusal and the preview
// follow the table as it is typed.
#include "view/motiondesigndlg.h"

#include "base/cnumbers.h"
#include "model/analysis.h"
#include "platform/qtstddialogs.h"
#include "platform/qtstring.h"
#include "platform/translation.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

using platform::Format;
using platform::Tr;

namespace {

using platform::ToQ;

std::string Int(int n) {
    std::string text;
    cnum::AppendInt(text, n);
    return text;
}

// The unit of derivative `order` of the lift per degree: "mm", "mm/°", "mm/°²", "mm/°³".
std::string UnitOf(const std::string& lift, int order) {
    static const char* const per[] = {"", "/°", "/°²", "/°³"};
    // The clamp keeps the index inside the four suffixes whatever order a condition carries. The
    // order box in AddConditionRow clamps the same way, so an order of 5 shows as 3 in both cells.
    return lift + per[std::clamp(order, 0, 3)];
}

// The enumerators are column numbers: their order has to match the header labels set in the
// constructor, and their counts the 6 and 2 columns given to the grid there.
enum ConditionColumn { kOrder, kPlace, kAngle, kValue, kUnit, kMatch };
enum PointColumn { kPointAngle, kPointLift };

// A CSV file of points is read whole; one of more than this is not a table of points.
constexpr std::streamsize kMaxCsvBytes = 4 << 20;

} // namespace

// S, V, A and J over the interval, one strip each, scaled to its own largest magnitude,
// which the strip names with its unit.
class CMotionPreview : public QWidget {
  public:
    explicit CMotionPreview(QWidget* parent) : QWidget(parent) {
        setObjectName("preview");
        setMinimumSize(360, 240);
    }
    // Per sample: lift, v, a, j per degree; empty: nothing to show.
    std::vector<std::array<double, 4>> samples;
    // Index k is the order of the derivative, as in the arrays of samples; the dialog's
    // constructor fills it.
    std::array<std::string, 4> units;

  protected:
    // Draws from samples and units alone, so the dialog changes samples and then calls update().
    // With no samples the frames, the zero lines and labels with a maximum of 0 still appear.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        static const char* const names[] = {"S", "V", "A", "J"};
        static const QColor colours[] = {Qt::black, QColor(0, 0, 255), QColor(0, 128, 0),
                                         QColor(255, 0, 255)};
        // Integer division: a height of 240 gives strips of 60 pixels, and up to 3 pixels stay
        // unused at the bottom for other heights.
        const int strip = height() / 4;
        const int left = 4, width = this->width() - 8;
        for (int k = 0; k < 4; ++k) {
            const int top = k * strip;
            p.setPen(QColor(200, 200, 200));
            p.drawRect(left, top + 1, width, strip - 3);
            double largest = 0.0;
            for (const auto& s : samples)
                largest = std::max(largest, std::fabs(s[static_cast<std::size_t>(k)]));
            const int mid = top + strip / 2;
            p.drawLine(left, mid, left + width, mid);
            const QString label =
                ToQ(std::string(names[k]) + "  |max| " + cnum::General(largest, 4) + " " +
                    units[static_cast<std::size_t>(k)]);
            // Both tests guard a division: one sample would make size() - 1 zero in x, and a
            // derivative that is zero throughout would make largest zero in y. In the second case
            // the zero line already shows the curve.
            if (samples.size() >= 2 && largest > 0) {
                QPainterPath path;
                // The largest magnitude reaches half a strip less 4 pixels from the middle. In a
                // strip of 60 half is 26, so a sample equal to +largest is drawn 26 pixels above
                // mid; the minus in y is there because pixel rows grow downwards.
                const double half = (strip - 8) / 2.0;
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    const double x = left + width * static_cast<double>(i) / (samples.size() - 1);
                    const double y = mid - half * samples[i][static_cast<std::size_t>(k)] / largest;
                    if (i == 0)
                        path.moveTo(x, y);
                    else
                        path.lineTo(x, y);
                }
                p.setPen(QPen(colours[k], 1.5));
                p.drawPath(path);
            }
            // The strip's name over the curve, on white so it stays legible.
            const QRect box = p.fontMetrics().boundingRect(label).adjusted(-3, -1, 3, 1);
            p.fillRect(box.translated(left + 4, top + 16), Qt::white);
            p.setPen(Qt::black);
            p.drawText(left + 4, top + 16, label);
        }
    }
};

// The dialog edits one interval, the one that ends at table[row], so row must be a valid index; it
// is not checked. input_ is read from table_ and not from the moved-from parameter, which requires
// table_ to be declared before input_ in the class. The law's input kind then decides between a
// grid of points and a grid of conditions for the dialog's whole life.
CMotionDesignDlg::CMotionDesignDlg(QWidget* owner, std::vector<LiftPoint> table, std::size_t row,
                                   const IntervalDesign& initial, std::string liftUnit)
    : QDialog(owner), table_(std::move(table)), row_(row),
      input_(Describe(table_[row].Kind.Law()).input), unit_(std::move(liftUnit)), design_(initial) {
    setObjectName("motionDesign");
    const bool points = input_ == LawInput::Points;
    setWindowTitle(ToQ(Tr("Law", Describe(table_[row].Kind.Law()).japanese)));
    auto* layout = new QVBoxLayout(this);

    // The first row has no predecessor, so its interval starts at angle 0 with lift 0. The
    // conditional yields a temporary copy in either case, and binding it to the reference keeps it
    // alive to the end of the constructor.
    const LiftPoint& p0 =
        row == 0 ? LiftPoint{0.0, 0.0, MotionLaw::SimpleHarmonic} : table_[row - 1];
    const LiftPoint& p1 = table_[row];
    layout->addWidget(
        new QLabel(ToQ(Format(Tr("Motion", "区間 %1°–%2°、リフト %3–%4"),
                              {cnum::Exact(p0.Angle), cnum::Exact(p1.Angle), cnum::Exact(p0.Lift),
                               cnum::Exact(p1.Lift) + " " + unit_})),
                   this));

    grid_ = new QTableWidget(0, points ? 2 : 6, this);
    grid_->setObjectName("grid");
    if (points)
        grid_->setHorizontalHeaderLabels(
            {ToQ(Tr("Motion", "角度") + " (°)"), ToQ(Tr("Motion", "リフト") + " (" + unit_ + ")")});
    else
        grid_->setHorizontalHeaderLabels(
            {ToQ(Tr("Motion", "量")), ToQ(Tr("Motion", "位置")), ToQ(Tr("Motion", "角度") + " (°)"),
             ToQ(Tr("Motion", "値")), ToQ(Tr("Motion", "単位")), ToQ(Tr("Motion", "隣に一致"))});
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(
        points ? static_cast<int>(kPointLift) : static_cast<int>(kValue), QHeaderView::Stretch);
    grid_->verticalHeader()->setVisible(true);
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(ToQ(Tr("Motion", "行を追加")), this);
    add->setObjectName("addRow");
    auto* remove = new QPushButton(ToQ(Tr("Motion", "行を削除")), this);
    remove->setObjectName("deleteRow");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    if (points) {
        auto* paste = new QPushButton(ToQ(Tr("Motion", "貼り付け")), this);
        paste->setObjectName("paste");
        auto* csv = new QPushButton(ToQ(Tr("Motion", "CSV 読み込み…")), this);
        csv->setObjectName("openCsv");
        buttons->addWidget(paste);
        buttons->addWidget(csv);
        connect(paste, &QPushButton::clicked, this, [this] { OnPaste(); });
        connect(csv, &QPushButton::clicked, this, [this] { OnOpenCsv(); });
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    count_ = new QLabel(this);
    count_->setObjectName("count");
    layout->addWidget(count_);
    problem_ = new QLabel(this);
    problem_->setObjectName("problem");
    problem_->setStyleSheet("color: #c00000");
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    preview_ = new CMotionPreview(this);
    // Same order as the values Update pushes for each sample: lift, then first, second and third
    // derivative.
    preview_->units = {unit_, UnitOf(unit_, 1), UnitOf(unit_, 2), UnitOf(unit_, 3)};
    layout->addWidget(preview_, 2);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = box->button(QDialogButtonBox::Ok);
    box->button(QDialogButtonBox::Cancel)->setText(ToQ(Tr("Dialog", "ｷｬﾝｾﾙ")));
    // OK solves the grid once more before closing, so design_ and solved_ agree with the cells as
    // they stand, and the dialog is accepted only with a solved interval.
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        Update();
        if (solved_ && solved_->Solved()) accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);

    // The row functions suppress Update while they insert cells, so the new row needs this one
    // explicit call.
    connect(add, &QPushButton::clicked, this, [this, points] {
        if (points)
            AddPointRow({});
        else
            AddConditionRow({});
        Update();
    });
    // No call to Update here: removing the row raises rowsRemoved, which is connected below.
    // currentRow() is -1 when no cell is current.
    connect(remove, &QPushButton::clicked, this, [this] {
        const int r = grid_->currentRow();
        if (r >= 0) grid_->removeRow(r);
    });
    // Fires for typed text and for the match check box, but also when code sets a cell; filling_
    // is what keeps those changes from starting a solve.
    connect(grid_, &QTableWidget::itemChanged, this, [this] { Update(); });
    connect(grid_->model(), &QAbstractItemModel::rowsRemoved, this, [this] { Update(); });

    // Held over both loops so that no half-filled grid is solved; the single Update at the end
    // does it. Each row function ignores calls for the other input kind, so only the rows that
    // suit the law appear.
    filling_ = true;
    for (const MotionCondition& c : initial.conditions)
        AddConditionRow(c);
    for (const SplinePoint& s : initial.points)
        AddPointRow(s);
    filling_ = false;
    resize(560, 600);
    Update();
}

void CMotionDesignDlg::AddConditionRow(const MotionCondition& c) {
    if (input_ != LawInput::Conditions) return;
    // The former value is restored at the end instead of false, so a caller that adds many rows
    // keeps its own suppression between them.
    const bool was = filling_;
    filling_ = true;
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    auto* order = new QComboBox(grid_);
    for (int k = 0; k < 4; ++k)
        order->addItem(OrderName(k));
    order->setCurrentIndex(std::clamp(c.order, 0, 3));
    auto* place = new QComboBox(grid_);
    place->addItems(
        {ToQ(Tr("Motion", "始点")), ToQ(Tr("Motion", "終点")), ToQ(Tr("Motion", "角度"))});
    // The entries of the box must stand in the order of MotionCondition::Place, because the index
    // is cast from it here and back to it in ReadTable.
    place->setCurrentIndex(static_cast<int>(c.place));
    grid_->setCellWidget(r, kOrder, order);
    grid_->setCellWidget(r, kPlace, place);
    grid_->setItem(r, kAngle,
                   new QTableWidgetItem(
                       c.place == MotionCondition::Place::Inside ? ToQ(cnum::Exact(c.angle)) : ""));
    // The value of a matched condition is left blank, as the angle is for a condition at either
    // end; ReadTable does not parse those cells.
    grid_->setItem(r, kValue, new QTableWidgetItem(c.match ? "" : ToQ(cnum::Exact(c.value))));
    auto* unit = new QTableWidgetItem(ToQ(UnitOf(unit_, c.order)));
    // Without the editable flag the user cannot type here; Update rewrites the text when the order
    // changes.
    unit->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(r, kUnit, unit);
    auto* match = new QTableWidgetItem;
    match->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    match->setCheckState(c.match ? Qt::Checked : Qt::Unchecked);
    grid_->setItem(r, kMatch, match);
    // The boxes are cell widgets, not items, so itemChanged does not report them. They are
    // connected after their first index is set, which therefore triggers nothing.
    connect(order, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    connect(place, &QComboBox::currentIndexChanged, this, [this] { Update(); });
    filling_ = was;
}

void CMotionDesignDlg::AddPointRow(const SplinePoint& p) {
    if (input_ != LawInput::Points) return;
    const bool was = filling_;
    filling_ = true;
    const int r = grid_->rowCount();
    grid_->insertRow(r);
    grid_->setItem(r, kPointAngle, new QTableWidgetItem(ToQ(cnum::Exact(p.angle))));
    grid_->setItem(r, kPointLift, new QTableWidgetItem(ToQ(cnum::Exact(p.lift))));
    filling_ = was;
}

// Appends to d, so the caller passes an empty design. Reading stops at the first bad cell with its
// row named in problem, and d then holds only the rows before it; Update uses d only on true.
bool CMotionDesignDlg::ReadTable(IntervalDesign& d, std::string& problem) const {
    auto number = [&](int r, int c, double& v) {
        const QTableWidgetItem* item = grid_->item(r, c);
        // A cell without an item is parsed as empty text, so a null item is not dereferenced.
        const std::optional<double> parsed =
            cnum::ParseReal(item != nullptr ? item->text().toStdString() : std::string());
        // Infinities and NaN are refused like text that does not parse. The message counts rows
        // from 1: index 2 is reported as row 3.
        if (!parsed || !std::isfinite(*parsed)) {
            problem = Format(Tr("Motion", "行 %1: 数値ではありません"), {Int(r + 1)});
            return false;
        }
        v = *parsed;
        return true;
    };
    for (int r = 0; r < grid_->rowCount(); ++r) {
        if (input_ == LawInput::Points) {
            SplinePoint p;
            if (!number(r, kPointAngle, p.angle) || !number(r, kPointLift, p.lift)) return false;
            d.points.push_back(p);
            continue;
        }
        MotionCondition c;
        c.order = static_cast<QComboBox*>(grid_->cellWidget(r, kOrder))->currentIndex();
        c.place = static_cast<MotionCondition::Place>(
            static_cast<QComboBox*>(grid_->cellWidget(r, kPlace))->currentIndex());
        c.match = grid_->item(r, kMatch)->checkState() == Qt::Checked;
        // A cell is parsed only where it counts, so leftover text in the angle cell of an end
        // condition, or in the value cell of a matched one, does not stop the reading.
        if (c.place == MotionCondition::Place::Inside && !number(r, kAngle, c.angle)) return false;
        if (!c.match && !number(r, kValue, c.value)) return false;
        d.conditions.push_back(c);
    }
    return true;
}

// Carries the grid through ReadTable and SolveInterval to the count, the problem text, the OK
// button and the preview. It returns at once while code is filling cells.
void CMotionDesignDlg::Update() {
    if (filling_) return;
    if (input_ == LawInput::Conditions) {
        // Setting the unit text can raise itemChanged, which would enter this function again from
        // inside its own loop.
        filling_ = true;
        for (int r = 0; r < grid_->rowCount(); ++r) {
            const int order = static_cast<QComboBox*>(grid_->cellWidget(r, kOrder))->currentIndex();
            grid_->item(r, kUnit)->setText(ToQ(UnitOf(unit_, order)));
        }
        filling_ = false;
    }
    IntervalDesign d;
    std::string problem;
    // Cleared before reading: if a cell does not parse, no earlier solution or curve may remain,
    // since OK is enabled from solved_.
    solved_.reset();
    preview_->samples.clear();
    if (ReadTable(d, problem)) {
        // Taken as soon as the grid is readable, even if the solve then fails; an unreadable grid
        // leaves the last readable design in place.
        design_ = d;
        solved_ = SolveInterval(table_, row_, d);
        if (!solved_->problem.ok()) problem = ProblemText(solved_->problem);
    }
    if (input_ == LawInput::Points)
        count_->setText(ToQ(Format(Tr("Motion", "点の数: %1"), {Int(grid_->rowCount())})));
    else if (solved_ && solved_->Solved())
        count_->setText(ToQ(Format(Tr("Motion", "次数: %1 (条件 %2 と両端のリフト)"),
                                   {Int(solved_->Degree()), Int(grid_->rowCount())})));
    else
        count_->setText(ToQ(Format(Tr("Motion", "条件の数: %1"), {Int(grid_->rowCount())})));
    problem_->setText(ToQ(problem));
    const bool ok = solved_ && solved_->Solved();
    ok_->setEnabled(ok);
    if (ok) {
        // The fresh solution is put into a copy of the row, so the preview can evaluate it while
        // table_ stays as it was passed in.
        LiftPoint p1 = table_[row_];
        p1.Design = solved_;
        const LiftPoint p0 =
            row_ == 0 ? LiftPoint{0.0, 0.0, MotionLaw::SimpleHarmonic} : table_[row_ - 1];
        constexpr int kSamples = 200;
        // Turns derivatives per radian into derivatives per degree, one factor for each order, to
        // match the units named on the strips.
        const double d1 = DegToRad, d2 = d1 * d1, d3 = d2 * d1;
        // Runs to kSamples inclusive, giving 201 samples with both ends of the interval; from 0°
        // to 90°, i = 100 falls on 45°.
        for (int i = 0; i <= kSamples; ++i) {
            const double t = p0.Angle + (p1.Angle - p0.Angle) * i / kSamples;
            const MotionJerk m = EvalIntervalJerk(t, p0, p1);
            preview_->samples.push_back({m.y, m.v * d1, m.a * d2, m.j * d3});
        }
    }
    preview_->update();
}

// The text is parsed whole before a row is added: a badLine other than 0 names the offending line,
// and the grid is left untouched with false returned. Otherwise the points are appended below the
// existing rows and solved once.
bool CMotionDesignDlg::AddPointsFromText(const std::string& text) {
    const PointsText read = ParsePoints(text);
    if (read.badLine != 0) {
        problem_->setText(ToQ(Format(Tr("Motion", "%1 行目が読めません (角度とリフトの二つの数)"),
                                     {Int(read.badLine)})));
        return false;
    }
    filling_ = true;
    for (const SplinePoint& p : read.points)
        AddPointRow(p);
    filling_ = false;
    Update();
    return true;
}

// Pasting adds to the points in the grid, whereas opening a CSV file replaces them.
void CMotionDesignDlg::OnPaste() {
    AddPointsFromText(QGuiApplication::clipboard()->text().toStdString());
}

void CMotionDesignDlg::OnOpenCsv() {
    const std::optional<std::string> path = platform::GetOpenFileName(
        {Tr("Motion", "CSV ファイル (*.csv)"), ".csv"}, this, platform::FolderKind::Exports);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    // One byte more than the limit is requested, so end of file is met only if the file fits. A
    // file of exactly kMaxCsvBytes is accepted; one byte more fills the buffer without reaching
    // the end and is refused.
    std::string text(static_cast<std::size_t>(kMaxCsvBytes) + 1, '\0');
    in.read(text.data(), kMaxCsvBytes + 1);
    // A file that could not be opened also lands here, because the failed read never sets eof.
    if (!in.eof() || in.bad()) {
        problem_->setText(ToQ(Format(Tr("Motion", "%1 を読めません"), {*path})));
        return;
    }
    // Cuts off the zero bytes left behind the data actually read, which the parser would otherwise
    // receive as text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The file replaces the points there were.
    grid_->setRowCount(0);
    AddPointsFromText(text);
}

// Row numbers in p are printed as they come, so they must already count from 1, unlike the grid
// indices in ReadTable.
std::string CMotionDesignDlg::ProblemText(const MotionProblem& p) {
    const std::string a = Int(p.first), b = Int(p.second);
    switch (p.kind) {
    case MotionProblem::None:
        return {};
    case MotionProblem::TooMany:
        return Format(Tr("Motion", "条件または点が多すぎます (%1)"), {a});
    case MotionProblem::Duplicate:
        // A first of 0 is no row but the lift at an end, which the table fixes: first 0 with
        // second 3 reports row 3 alone.
        if (p.first == 0) return Format(Tr("Motion", "行 %1: 端のリフトは表が与えます"), {b});
        return Format(Tr("Motion", "行 %1 と %2: 同じ角度で同じ量を二度与えています"), {a, b});
    case MotionProblem::Singular:
        return Tr("Motion", "この条件では多項式が一つに決まりません (特異)");
    case MotionProblem::MatchInside:
        return Format(Tr("Motion", "行 %1: 隣に一致は区間の端だけです"), {a});
    case MotionProblem::BadOrder:
        return Format(Tr("Motion", "行 %1: s, v, a, j のどれでもありません"), {a});
    case MotionProblem::NotFinite:
        return Format(Tr("Motion", "行 %1: 数値ではありません"), {a});
    case MotionProblem::Outside:
        return Format(Tr("Motion", "行 %1: 角度が区間の外です"), {a});
    case MotionProblem::Unsorted:
        return Format(Tr("Motion", "行 %1: 角度が前の行より小さい"), {a});
    case MotionProblem::DuplicateAngle:
        return Format(Tr("Motion", "行 %1 と %2: 角度が同じです"), {a, b});
    }
    // Reached only for a kind outside the cases above; the switch has no default.
    return {};
}
