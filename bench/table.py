#!/usr/bin/env python3
"""Prints the performance table from the JSON files Google Benchmark wrote (bench.sh)."""
import json
import sys

# (benchmark name, figure, reference, unit, goal as the highest ratio)
ROWS = [
    ("BM_RenderRevolution/bits8_step2", "RenderRevolution, 8 bit, 44.1 kHz",
     "bare loop, one std::sin and one store per sample", "ms", 1.25),
    ("BM_RenderRevolution/bits16_step2", "RenderRevolution, 16 bit, 44.1 kHz",
     "bare loop, one std::sin and one store per sample", "ms", 1.25),
    ("BM_RenderRevolution/bits16_step0_01", "RenderRevolution, 16 bit, 36 000 rows",
     "bare loop, one std::sin and one store per sample", "ms", 1.25),
    ("BM_AnimationTick_36000Rows", "one animation tick at 36 000 rows",
     "a plain widget frame", "ms", None),
    ("BM_OnDraw_36000Rows", "OnDraw at 36 000 rows", "fill + blit of the same size", "ms", None),
    ("BM_OpenWithSound", "opening a cam with sound on (8 bit, 44.1 kHz, 1 rpm)",
     "the same open with sound off", "ms", 2.0),
    ("BM_StartupToMappedWindow", "start-up, exec to mapped window",
     "a minimal Qt 6 QMainWindow", "ms", 1.3),
    ("BM_DxfVsFloor/tol0_001", "DXF writer, all-laws cam, 0.001 mm",
     "to_chars of the same vertices, one buffer, the same safe save", "ms", 2.0),
    ("BM_DxfVsFloor/tol0_0001", "DXF writer, all-laws cam, 0.0001 mm",
     "to_chars of the same vertices, one buffer, the same safe save", "ms", 2.0),
    ("BM_DxfVsFloor/tol0_00001", "DXF writer, all-laws cam, 0.00001 mm",
     "to_chars of the same vertices, one buffer, the same safe save", "ms", 2.0),
    ("BM_DxfVsFloor/tol0_00001_cutter_2mm", "DXF writer, 2 mm cutter, 0.00001 mm",
     "to_chars of the same vertices, one buffer, the same safe save", "ms", 2.0),
    ("BM_DxfVsFloor/tol0_00001_base_8m", "DXF writer, Rg 8000 mm, 0.00001 mm (184 k vertices)",
     "to_chars of the same vertices, one buffer, the same safe save", "ms", 2.0),
    ("BM_CsvFineVsCoarse", "CSV export, all-laws cam, 0.00001 mm",
     "the same CSV export at 0.001 mm", "ms", 1.2),
    ("BM_ArmProfileVsTranslating", "profile synthesis, oscillating roller, 36 000 rows",
     "the same table under a translating roller", "ms", 1.5),
    ("BM_ArmCheckVsTranslating", "design check, oscillating roller, all-laws cam",
     "the same check of a translating roller", "ms", 1.5),
    ("BM_CliTableVsModel/min_time:2.000", "lobrix-cli table, 36 000 rows, whole process",
     "process start + reading + Compute + the laws of every row + the same text through one "
     "buffer", "ms", 1.3),
    ("BM_CliTableJsonVsCsv/min_time:2.000", "lobrix-cli table --json, 36 000 rows, whole process",
     "lobrix-cli table (CSV) of the same rows", "ms", 2.0),
]
# Second references some rows also measure: (benchmark, counter of its time, counter of the
# ratio, what it is).
SECOND_REFERENCES = [
    ("BM_StartupToMappedWindow", "menu_bar_window_ms", "ratio_to_menu_bar_window",
     "start-up against a Qt 6 QMainWindow with a one-menu bar"),
    ("BM_CliTableVsModel/min_time:2.000", None, "ratio_start_compute",
     "lobrix-cli table against process start (--version) + Compute alone"),
    ("BM_CliTableJsonVsCsv/min_time:2.000", "json_peak_kb", "ratio_peak_memory",
     "lobrix-cli table --json peak memory (KB) against the CSV's (goal <= 2x)"),
]
# Growth tables: (benchmark, what it times, its reference).
GROWTH = [
    ("BM_CheckGrowth", "the check", "Compute of the same cam"),
    ("BM_OpenGrowth", "the opening (read, Recalculate, first update)",
     "read + CloseTurn + Compute"),
]
GROWTH_INTERVALS = [2, 20, 200, 2000, 20000, 200000, 1000000]
GROWTH_GOAL = 12.0  # the highest 200 k / 20 k time ratio
OPEN_GOAL_MS = 500.0  # opening a 200 k-interval cam
# Goals stated as a time rather than a ratio.
TIME_GOALS = {"BM_AnimationTick_36000Rows": 1.0, "BM_OnDraw_36000Rows": 0.8}


def main(paths):
    found = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if "ratio" in b:
                found[b["name"].split("/iterations")[0].split("/manual_time")[0]] = b
    print("| figure | now | floor or reference | ratio now | goal | met |")
    print("|---|---|---|---|---|---|")
    for name, figure, reference, unit, goal in ROWS:
        b = found.get(name)
        if b is None:
            print(f"| {figure} | not run | {reference} | | | |")
            continue
        now, ref, ratio = b["figure_ms"], b["reference_ms"], b["ratio"]
        if name in TIME_GOALS:
            limit = TIME_GOALS[name]
            goal_text, met = f"<= {limit} ms", now <= limit
        else:
            goal_text, met = f"<= {goal}x", ratio <= goal
        print(f"| {figure} | {now:.3f} {unit} | {reference}: {ref:.3f} {unit} | "
              f"{ratio:.2f}x | {goal_text} | {'yes' if met else 'no'} |")
    print()
    for name, time_key, ratio_key, what in SECOND_REFERENCES:
        b = found.get(name)
        if b is None or ratio_key not in b:
            continue
        unit = "KB" if time_key and time_key.endswith("_kb") else "ms"
        time_text = f"{b[time_key]:.3f} {unit}, " if time_key else ""
        print(f"{what}: {time_text}{b[ratio_key]:.2f}x")
    for name, what, reference in GROWTH:
        rows = [(n, found.get(f"{name}/{n}")) for n in GROWTH_INTERVALS]
        if all(b is None for _, b in rows):
            continue
        print()
        print(f"| intervals | {what} | {reference} | ratio |")
        print("|---|---|---|---|")
        for n, b in rows:
            if b is None:
                print(f"| {n} | not run | | |")
                continue
            print(f"| {n} | {b['figure_ms']:.3f} ms | {b['reference_ms']:.3f} ms | "
                  f"{b['ratio']:.2f}x |")
        small, large = found.get(f"{name}/20000"), found.get(f"{name}/200000")
        if small is not None and large is not None:
            growth = large["figure_ms"] / small["figure_ms"]
            print(f"{what}, 200 k / 20 k intervals: {growth:.2f}x (goal <= {GROWTH_GOAL:g}x): "
                  f"{'met' if growth <= GROWTH_GOAL else 'missed'}")
            if name == "BM_OpenGrowth":
                ok = large["figure_ms"] <= OPEN_GOAL_MS
                print(f"{what} at 200 k intervals: {large['figure_ms']:.1f} ms "
                      f"(goal <= {OPEN_GOAL_MS:g} ms): {'met' if ok else 'missed'}")


if __name__ == "__main__":
    main(sys.argv[1:])
