#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test once in the
# tree that needs it: fuzz smoke, the sound tests under ThreadSanitizer, the unit, GUI,
# audio and e2e tests under AddressSanitizer and UndefinedBehaviorSanitizer, and in the
# plain tree what no sanitizer tree runs (source, translation and install checks).
# `./test.sh --quick`: the plain tree's unit and GUI tests alone, for the edit loop.
set -euo pipefail
cd "$(dirname "$0")"

QUICK=0
case "${1:-}" in
--quick) QUICK=1 ;;
"") ;;
*)
  echo "usage: ./test.sh [--quick]" >&2
  exit 2
  ;;
esac
if [ "$QUICK" = 1 ]; then
  FORMAT_CHECK=0 FUZZ_TIME=0 TSAN=0 ASAN=0
fi

# Formatting first, as it takes seconds: every tracked C++ file follows .clang-format
# (FORMAT_CHECK=0 skips).
if [ "${FORMAT_CHECK:-1}" != 0 ]; then
  ./scripts/install-deps.sh
  ./scripts/check-format.sh
fi

# With the sanitizer tree running the unit, GUI, audio and e2e tests, the plain tree needs
# only what its own checks install and run: the two programs.
if [ "$QUICK" = 0 ] && [ "${ASAN:-1}" != 0 ]; then
  BUILD_TARGETS="lobrix lobrix-cli"
fi
# Each stage says when it ends, in seconds since the start, so a slow one shows.
stage() { echo "test.sh: $1 done at ${SECONDS} s"; }
source scripts/build.sh
stage "plain build"

# Fuzz smoke: each reader's fuzzer (clang, ASan+UBSan) runs FUZZ_TIME seconds (0 skips)
# on a copy of its seeds, all at once and while the ThreadSanitizer tree below builds and
# runs; any finding fails the run and is kept in $FUZZ_BUILD/findings. It ends before
# ctest so that ctest's summary stays the last line.
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_TIME=${FUZZ_TIME:-30}
fuzzers=(fuzz_readtext fuzz_options fuzz_export)
fuzz_pids=()
if [ "$FUZZ_TIME" -gt 0 ]; then
  cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOBRIX_FUZZ=ON \
    -DLOBRIX_GUI=OFF -DLOBRIX_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ \
    -DLOBRIX_SANITIZE="address;undefined" >/dev/null
  cmake --build "$FUZZ_BUILD" -j"$(nproc)" --target "${fuzzers[@]}"
  stage "fuzz build"
  fuzz_work=$(mktemp -d)
  for f in "${fuzzers[@]}"; do
    mkdir -p "$fuzz_work/$f/corpus" "$fuzz_work/$f/artifacts"
    cp fuzz/corpus/"$f"/* "$fuzz_work/$f/corpus/"
    "$FUZZ_BUILD/fuzz/$f" -max_total_time="$FUZZ_TIME" -timeout=10 -print_final_stats=1 \
      -dict="fuzz/${f#fuzz_}.dict" -artifact_prefix="$fuzz_work/$f/artifacts/" \
      "$fuzz_work/$f/corpus" >"$fuzz_work/$f/log" 2>&1 &
    fuzz_pids+=($!)
  done
  # A stage below that fails ends the script; the fuzzers end with it.
  trap 'kill "${fuzz_pids[@]}" 2>/dev/null || true' EXIT
fi

# The sound runs on four threads (ours, the engine's rendering, the audio worker, SDL's):
# its tests also run under ThreadSanitizer (TSAN=0 skips), with the probe that shows
# tests/sound/tsan.supp still reports a race of ours. The tree's ctest passes the suppressions itself.
TSAN_BUILD=${TSAN_BUILD:-build-tsan}
if [ "${TSAN:-1}" != 0 ]; then
  cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOBRIX_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON -DLOBRIX_SANITIZE=thread >/dev/null
  # Only these tests and what they link: test names are their targets' names.
  mapfile -t tsan_tests < <(cd "$TSAN_BUILD" && ctest -N -L 'audio|tsan' |
    sed -n 's/^ *Test *#[0-9]*: //p')
  cmake --build "$TSAN_BUILD" -j"$(nproc)" --target "${tsan_tests[@]}"
  stage "ThreadSanitizer build"
  (cd "$TSAN_BUILD" && ctest -L 'audio|tsan' --output-on-failure -j"$(nproc)")
  stage "ThreadSanitizer tests"
fi

if [ "${#fuzz_pids[@]}" -gt 0 ]; then
  fuzz_passed=0
  fuzz_failed=0
  for i in "${!fuzzers[@]}"; do
    f=${fuzzers[$i]}
    if wait "${fuzz_pids[$i]}"; then
      fuzz_passed=$((fuzz_passed + 1))
      echo "fuzz $f: $(grep -m1 '^stat::number_of_executed_units' "$fuzz_work/$f/log" |
        sed 's/.*: *//') runs, no finding"
    else
      fuzz_failed=$((fuzz_failed + 1))
      mkdir -p "$FUZZ_BUILD/findings/$f"
      cp -r "$fuzz_work/$f/artifacts/." "$fuzz_work/$f/log" "$FUZZ_BUILD/findings/$f/"
      echo "fuzz $f: FINDING (kept in $FUZZ_BUILD/findings/$f)"
      tail -n 40 "$fuzz_work/$f/log"
    fi
  done
  trap - EXIT
  rm -rf "$fuzz_work"
  echo "fuzz: $fuzz_passed passed, $fuzz_failed failed"
  if [ "$fuzz_failed" -ne 0 ]; then
    exit 1
  fi
fi

# Unit, GUI, audio and whole-program tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (ASAN=0 skips); the tree's ctest sets their options (see
# tests/sanitizers.cmake). -O1 -g1: the usual level for these sanitizers, half the build
# time of -O2 -g, with line numbers in every report. Both sanitizer trees compile each
# library's sources in batches (CMake's unity build), parsing the shared headers once a batch:
# a fifth less compiler time; the plain tree builds file by file, so a missing include still
# shows there.
ASAN_BUILD=${ASAN_BUILD:-build-asan}
if [ "${ASAN:-1}" != 0 ]; then
  cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOBRIX_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON \
    -DLOBRIX_SANITIZE="address;undefined" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    >/dev/null
  cmake --build "$ASAN_BUILD" -j"$(nproc)"
  stage "AddressSanitizer build"
  (cd "$ASAN_BUILD" && ctest -L 'unit|gui|audio|e2e' --output-on-failure -j"$(nproc)")
  stage "AddressSanitizer tests"
  mapfile -t sanitized < <(cd "$ASAN_BUILD" && ctest -N -L 'unit|gui|audio|e2e' |
    sed -n 's/^ *Test *#[0-9]*: //p')
fi

cd "$BUILD"
if [ "$QUICK" = 1 ]; then
  ctest -L 'unit|gui' --output-on-failure -j"$(nproc)"
elif [ "${ASAN:-1}" != 0 ]; then
  # The sanitizer tree ran every unit, GUI, audio and e2e test it has; here only the rest.
  rest=()
  while read -r t; do
    [[ " ${sanitized[*]} " == *" $t "* ]] || rest+=("$t")
  done < <(ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
  ctest -R "^($(IFS='|'; echo "${rest[*]}"))\$" --output-on-failure -j"$(nproc)"
else
  ctest --output-on-failure -j"$(nproc)"
fi
