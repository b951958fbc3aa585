#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of test.sh), then prints the performance table:
# each figure beside its reference measured in the same run, and the ratio.
# BENCH_CPU=N pins every benchmark to core N (taskset). Arguments go to each program
# (e.g. --benchmark_filter=OnDraw).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=${BUILD:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
OUT=$(mktemp -d /tmp/lobrix-bench.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
PIN=()
if [ -n "${BENCH_CPU:-}" ]; then PIN=(taskset -c "$BENCH_CPU"); fi
for b in "$BUILD"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "${PIN[@]}" "$b" --benchmark_out="$OUT/$name.json" \
    --benchmark_out_format=json "$@"
done
echo
python3 bench/table.py "$OUT"/*.json
