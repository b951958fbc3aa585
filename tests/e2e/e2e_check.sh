# Whole program: the undercut example opened, the status bar's message pane says so at
# once; 表示 → 設計チェック brings up the check window beside the others, with the problem
# lines in red; a sound cam leaves the idle text and an all-green window.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/undercut-roller.txt" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" \
    "$E2E_TMP/cams/"

CHECK="^Lobrix - 設計チェック$"
RED='#C0262D'
GREEN='#1B7A2E'
SHOT="$E2E_TMP/shot.png"

# The message pane: the status bar's bottom rows left of the three value panes.
message_ink() { # message_ink WINDOW: dark pixels in the message pane
    local x y w h
    read -r x y w h <<<"$(window_box "$1")"
    screenshot "$SHOT" "$1" &&
        convert "$SHOT" -crop "$((w - 270))x16+4+$((h - 18))" +repage -colorspace gray \
            -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:
}

start_window "the undercut example opens" "^undercut-roller.txt - Lobrix$" \
    "$E2E_TMP/cams/undercut-roller.txt"
park_pointer
INK=$(message_ink "$W")
echo "message pane ink with the undercut cam: $INK"
# "ﾚﾃﾞｨ" has about 60 dark pixels; the undercut and pressure ranges several hundred.
check "the status bar names the undercut at once" test "$INK" -gt 300
check "the check window starts hidden" no_window "$CHECK"

press "$W" alt+v k
check "表示 → 設計チェック shows the check window" wait_for 10 has_window "$CHECK"
C=$(window_named "$CHECK")
beside() {
    local mx my mw mh cx cy cw ch
    read -r mx my mw mh <<<"$(window_box "$W")"
    read -r cx cy cw ch <<<"$(window_box "$C")"
    [ "$cx" -ge $((mx + mw - 40)) ] || [ "$cy" -ge $((my + 300)) ]
}
check "it stands beside the main window, below the diagram's place" beside
echo "main window $(window_box "$W"), check window $(window_box "$C")"
red_lines() { screenshot "$SHOT" "$C" && [ "$(pixels_of "$SHOT" "$RED")" -gt 200 ]; }
check "the problem lines are red" wait_for 10 red_lines
cp "$SHOT" "$E2E_TMP/check_undercut.png"
echo "red pixels $(pixels_of "$SHOT" "$RED"), green $(pixels_of "$SHOT" "$GREEN")"
check "exit with the check window open" exit_by_menu "$W"

start_window "a sound cam opens" "^cycloid-roller.txt - Lobrix$" "$E2E_TMP/cams/cycloid-roller.txt"
park_pointer
INK=$(message_ink "$W")
echo "message pane ink with the sound cam: $INK"
check "the status bar keeps its idle text" test "$INK" -lt 150
check "the check window, open at the last exit, comes up again by itself" \
    wait_for 10 has_window "$CHECK"
C=$(window_named "$CHECK")
all_green() {
    screenshot "$SHOT" "$C" && [ "$(pixels_of "$SHOT" "$RED")" -eq 0 ] &&
        [ "$(pixels_of "$SHOT" "$GREEN")" -gt 200 ]
}
check "and every line is green" wait_for 10 all_green
check "exit" exit_by_menu "$W"
finish
