#!/usr/bin/env bash
# Runs tsan_probe (its path is $1) with tests/sound/tsan.supp and passes when
# ThreadSanitizer reports its two deliberate races, and nothing else: the variable both
# threads write, with both writes named, and the buffer Qt Core's memcpy copies into a
# QByteArray while our thread writes it.
set -u
probe=$1
supp="$(dirname "$0")/tsan.supp"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
TSAN_OPTIONS="halt_on_error=0 exitcode=0 history_size=7 suppressions=$supp" "$probe" >"$log" 2>&1
status=$?
fail() {
    echo "tsan_probe: $1"
    cat "$log"
    exit 1
}
# The report (from its WARNING line to the next) that names $1.
report() {
    awk -v name="$1" '/^WARNING: ThreadSanitizer:/ { if (found) exit; text = "" }
                      { text = text $0 "\n" } index($0, name) { found = 1 }
                      END { if (found) printf "%s", text }' "$log"
}
[ "$status" -eq 0 ] || fail "the probe ended with status $status"
reports=$(grep -c '^WARNING: ThreadSanitizer:' "$log")
[ "$reports" -eq 2 ] || fail "$reports reports instead of the two races"
[ "$(grep -c '^WARNING: ThreadSanitizer: data race' "$log")" -eq 2 ] ||
    fail "a report is not a data race"
shared=$(report WriteFromOurThread)
grep -q 'WriteFromTimerHandler' <<<"$shared" || fail "the timer handler's write is not in the report"
grep -q 'OnTimerEvent' <<<"$shared" || fail "the handler's stack does not come from the window's timer"
copied=$(report WriteBufferFromOurThread)
grep -q 'QByteArray::QByteArray' <<<"$copied" || fail "Qt's copy of the buffer is not in the report"
grep -q 'memcpy' <<<"$copied" || fail "the copy's memcpy is not in the report"
echo "tsan_probe: both races of ours are reported, the one beneath Qt's memcpy too"
