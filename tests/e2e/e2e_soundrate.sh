# Whole program: a profile edited to WaveSample=1 with sound on. A rate the sound dialog
# does not offer is read as the default, 8000 Hz: the start shows no message and the cam
# turns with its tone; stop answers at once (the start button is enabled again within
# moments, not after the minute a 1 Hz device period would take: with the device closed
# on stop the button shows enabled about a second after the key, up to 1.6 s with the
# whole test suite running), a second start turns it again, exit ends the program at
# once, and the profile then holds the default rate.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/"
printf '[Option]\nSound=1\nWaveSample=1\n' >"$PROFILE"

start_window "the file opens" "^cycloid-roller.txt - Lobrix$" "$E2E_TMP/cams/cycloid-roller.txt"
read -r _ _ WIDTH HEIGHT <<<"$(window_box "$W")"
park_pointer
BAR_ROWS=60

SHOT=0
shoot() {
    SHOT=$((SHOT + 1))
    LAST="$E2E_TMP/shot$SHOT.png"
    screenshot "$LAST" "$W"
}
view_of() { crop "$1" 0 "$BAR_ROWS" "$WIDTH" $((HEIGHT - BAR_ROWS - 30)) "$2"; }
turning() {
    shoot
    view_of "$LAST" "$E2E_TMP/view_a.png"
    sleep 0.5
    shoot
    view_of "$LAST" "$E2E_TMP/view_b.png"
    ! same_pixels "$E2E_TMP/view_a.png" "$E2E_TMP/view_b.png"
}
# The tool bar's start button (a green triangle) shows enabled only while stopped.
start_enabled() {
    shoot
    [ -n "$(colour_centre "$LAST" '#008000' 0 0 "$WIDTH" "$BAR_ROWS")" ]
}
ms_now() { echo $(($(date +%s%N) / 1000000)); }
# menu_item WINDOW MENU ITEM: opens the menu by its key and picks the item by its key; T0
# is the moment of the item's key, in milliseconds.
menu_item() {
    focus "$1"
    xdotool key --clearmodifiers "$2"
    sleep 0.3
    T0=$(ms_now)
    xdotool key --clearmodifiers "$3"
}
message_count=0
count_messages() {
    if has_window "^Lobrix$"; then
        message_count=$((message_count + 1))
        press "$(window_named "^Lobrix$")" Return
        wait_for 10 no_window "^Lobrix$"
    fi
}

check "the cam stands still before the start" wait_for 10 start_enabled
# Start from the rotation menu: its first enabled item is start while stopped.
press "$W" alt+r Return
check "the cam turns" wait_for 10 turning
count_messages

# Stop from the menu (its first enabled item while turning).
menu_item "$W" alt+r Return
wait_for 20 start_enabled
STOP_MS=$(($(ms_now) - T0))
echo "stop: start button enabled again after ${STOP_MS} ms"
check "stop answers at once (start enabled again within 3 s)" test "$STOP_MS" -lt 3000

press "$W" alt+r Return
check "a second start turns the cam" wait_for 10 turning
sleep 1
count_messages
check "no message in all: the rate is the default" test "$message_count" -eq 0

# Exit while turning.
menu_item "$W" alt+f x
wait_for 20 app_exited
EXIT_MS=$(($(ms_now) - T0))
echo "exit: the program was gone after ${EXIT_MS} ms"
check "exit ends the program at once (within 1.5 s)" test "$EXIT_MS" -lt 1500
check "the profile holds the default rate" grep -qx 'WaveSample=8000' "$PROFILE"
check "and sound stays on in it" grep -qx 'Sound=1' "$PROFILE"
finish
