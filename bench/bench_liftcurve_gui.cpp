// Opening the displacement-table editor on a huge table in random order: the dialog is
// built, its list filled and shown, then closed at once. The reference, measured in the
// same run, is the least a one-step fill can cost: sorting the same row texts and adding
// them to a bare list widget in one call. The ratio says how far the editor is from it.
#include "bench/bench_gui_main.h"
#include "view/liftcurvedlg.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Distinct angles in (0, 360], lifts up to 500 and every law, shuffled.
std::vector<LiftPoint> RandomTable(std::size_t rows) {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> lift(0.0, 500.0);
    std::vector<LiftPoint> table(rows);
    for (std::size_t i = 0; i < rows; ++i)
        table[i] = {360.0 * static_cast<double>(i + 1) / static_cast<double>(rows), lift(random),
                    static_cast<MotionLaw>(i % 7)};
    std::shuffle(table.begin(), table.end(), random);
    return table;
}

double OpenEditorSeconds(std::vector<LiftPoint>& table) {
    CLiftCurveDlg dlg;
    dlg.Table = &table;
    dlg.Step = 2.0;
    // Runs once the dialog is up: initialised, filled and shown.
    QTimer::singleShot(0, qApp, [&dlg] { dlg.EndDialog(platform::kIdCancel); });
    const auto start = Clock::now();
    dlg.DoModal();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ReferenceFillSeconds(const std::vector<LiftPoint>& table) {
    const auto start = Clock::now();
    std::vector<std::string> texts;
    texts.reserve(table.size());
    for (const LiftPoint& p : table)
        texts.push_back(CLiftCurveDlg::RowText(p.Angle, p.Lift, CLiftCurveDlg::CurveName(p.Kind)));
    std::sort(texts.begin(), texts.end());
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts)
        rows.append(QString::fromStdString(t));
    QListWidget list;
    list.setUniformItemSizes(true);
    list.addItems(rows);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OpenEditor(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::vector<LiftPoint> original = RandomTable(rows);
    double editor = 0.0, reference = 0.0;
    for (auto _ : state) {
        std::vector<LiftPoint> table = original;
        const double seconds = OpenEditorSeconds(table);
        state.SetIterationTime(seconds);
        editor += seconds;
        reference += ReferenceFillSeconds(original);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["editor_s"] = editor / n;
    state.counters["reference_s"] = reference / n;
    state.counters["ratio"] = reference > 0.0 ? editor / reference : 0.0;
    state.SetLabel(rows >= 1000000 ? "goal < 2 s" : "goal < 0.5 s");
}

BENCHMARK(BM_OpenEditor)
    ->Arg(300000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunGuiBenchmarks<QApplication>(argc, argv);
}
