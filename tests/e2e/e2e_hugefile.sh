# Whole program: a 50 MB file without a line break, opened from the command line under
# an address-space limit, shows the read error it shows without a limit (the same message
# box, pixel for pixel, naming the file, its line and the reason) and the program runs on;
# its memory peak stays that of a small damaged file's run, as the reader never gathers
# the line.
source "$(dirname "$0")/harness.sh"

# AddressSanitizer's shadow memory takes terabytes of address space: its build cannot run
# under an address-space limit (the sanitizer tree sets LSAN_OPTIONS).
if [ -n "${LSAN_OPTIONS:-}" ]; then
    echo "skipped: no address-space limit under AddressSanitizer"
    finish
    exit
fi

start_x
install_app
mkdir -p "$E2E_TMP/cams"
printf 'Lobrox 1.6\r\n100 0 0\r\n' >"$E2E_TMP/cams/damaged.txt"
# "Lobrix 1.6" and then 50 MB of zeros: the second line never ends.
{
    printf 'Lobrix 1.6\r\n'
    head -c $((50 * 1024 * 1024)) /dev/zero
} >"$E2E_TMP/cams/huge.txt"
# The same bytes without the first line.
head -c $((50 * 1024 * 1024)) /dev/zero >"$E2E_TMP/cams/zeros.txt"

# The process's figures in kB: peak resident memory (VmHWM) and peak address space (VmPeak).
status_kb() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$APP_PID/status"; }

# start_limited KB ARG...: the program with its address space limited to KB kilobytes.
start_limited() {
    local limit=$1; shift
    (cd "$E2E_TMP" && exec prlimit --as=$((limit * 1024)) "$APP" "$@") >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
}
# A program left running by a failed check would outlive the script.
end_app() { app_exited || kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; }

# One malloc arena: every new thread would otherwise reserve 64 MB of address space for
# its own, which is no part of what the reader needs and would make the peak erratic.
export MALLOC_ARENA_MAX=1

# The reference: a small damaged file, without a limit.
start_app "$E2E_TMP/cams/damaged.txt"
check "the small damaged file shows a message" wait_for 15 has_window "^Lobrix$"
M=$(window_named "^Lobrix$")
sleep 0.5
REF_HWM=$(status_kb VmHWM)
press "$M" Return
# A damaged file named at start-up is refused: the program starts untitled.
check "the reference run goes on untitled" wait_for 15 has_window "^無題 - Lobrix$"
# The address space the whole run takes, menus (and their fonts) included.
W=$(window_named "^無題 - Lobrix$")
press "$W" alt+f Escape
REF_PEAK=$(status_kb VmPeak)
echo "reference: VmHWM ${REF_HWM} kB at the message, VmPeak ${REF_PEAK} kB"
check "and ends by its menu" exit_by_menu "$W"
end_app

# 64 MB more address space than the small file's run needed: room for the 4 MiB the
# reader may hold, not for the 50 MB line (a string growing to it needs 96 MB at once).
LIMIT=$((REF_PEAK + 64 * 1024))
for name in huge zeros; do
    # Without a limit, the message the file gets.
    start_app "$E2E_TMP/cams/$name.txt"
    check "$name.txt without a limit: the read error comes up" wait_for 30 has_window "^Lobrix$"
    M=$(window_named "^Lobrix$")
    sleep 0.5
    screenshot "$E2E_TMP/reference-$name.png" "$M"
    press "$M" Return
    check "$name.txt without a limit: the program runs on untitled" \
        wait_for 15 has_window "^無題 - Lobrix$"
    check "$name.txt without a limit: and ends" exit_by_menu "$(window_named "^無題 - Lobrix$")"

    start_limited "$LIMIT" "$E2E_TMP/cams/$name.txt"
    check "$name.txt under a limit of $LIMIT kB: the read error comes up" \
        wait_for 30 has_window "^Lobrix$"
    M=$(window_named "^Lobrix$")
    sleep 0.5
    screenshot "$E2E_TMP/$name-message.png" "$M"
    check "$name.txt: it is the read error's message box" \
        same_pixels "$E2E_TMP/reference-$name.png" "$E2E_TMP/$name-message.png"
    HWM=$(status_kb VmHWM)
    echo "$name.txt: VmHWM ${HWM:-?} kB, VmPeak $(status_kb VmPeak) kB"
    check "$name.txt: the memory peak stays within 16 MB of the small file's" \
        test "${HWM:-999999999}" -lt $((REF_HWM + 16 * 1024))
    press "$M" Return
    # The refused file leaves the program untitled, as with no file named.
    check "$name.txt: the program runs on untitled after the message" \
        wait_for 15 has_window "^無題 - Lobrix$"
    check "$name.txt: and ends by its menu" exit_by_menu "$(window_named "^無題 - Lobrix$")"
    end_app
done
finish
