#!/usr/bin/env bash
# Runs tsan_probe (its path is $1) with tests/sound/tsan.supp and passes when
# ThreadSanitizer reports its deliberate race, and nothing else, with both writes named.
set -u
probe=$1
supp="$(dirname "$0")/tsan.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
TSAN_OPTIONS="halt_on_error=0 exitcode=0 suppressions=$supp" "$probe" >"$log" 2>&1
status=$?
fail() {
    echo "tsan_probe: $1"
    cat "$log"
    exit 1
}
[ "$status" -eq 0 ] || fail "the probe ended with status $status"
reports=$(grep -c '^WARNING: ThreadSanitizer:' "$log")
[ "$reports" -eq 1 ] || fail "$reports reports instead of the one race"
grep -q '^WARNING: ThreadSanitizer: data race' "$log" || fail "the report is not a data race"
grep -q 'WriteFromOurThread' "$log" || fail "the thread's write is not in the report"
grep -q 'WriteFromTimerHandler' "$log" || fail "the timer handler's write is not in the report"
grep -q 'OnTimerEvent' "$log" || fail "the handler's stack does not come from the window's timer"
echo "tsan_probe: the race between our thread and the timer handler is reported"
