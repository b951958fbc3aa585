# Whole program: a change of the speed in 表示設定 is a change of the design: the caption
# shows the unsaved mark, opening another file asks first and はい saves the new speed
# (10 -> 50 rpm, 300 deg/s in the file). Save of an unchanged design whose file was deleted
# writes it again, and the message pane confirms the save.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/cam.txt"
OTHER="$E2E_TMP/cams/other.txt"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$CAM"
cp "$LOBRIX_SOURCE_DIR/examples/flat-faced-harmonic.txt" "$OTHER"
speed_of() { sed -n 2p "$1" | awk '{print $6}'; }

start_window "the 10 rpm design opens" "^cam.txt - Lobrix$" "$CAM"
park_pointer
check "its file holds 60 deg/s" test "$(speed_of "$CAM")" = "60.000000"

# 表示設定, the first item of ｵﾌﾟｼｮﾝ: the rpm box at (80, 10), 25 x 12 of 129 x 119 units.
press "$W" alt+o Return
check "the display settings come up" wait_for 10 has_window "^表示設定$"
D=$(window_named "^表示設定$")
set_field "$D" 80 10 25 12 129 119 50
press "$D" Return
check "OK closes them" wait_for 10 no_window "^表示設定$"
check "the caption marks the design unsaved" wait_for 10 has_window "^cam.txt\* - Lobrix$"

# Opening another file asks; キャンセル keeps the changed design.
open_other() {
    press "$W" ctrl+o
    check "the open dialog comes up" wait_for 10 has_window "^開く$"
    type_in "$(window_named "^開く$")" "$OTHER"
    press "$(window_named "^開く$")" Return
    check "the unsaved speed is asked about" wait_for 10 has_window "^Lobrix$"
    Q=$(window_named "^Lobrix$")
}
open_other
press "$Q" Escape
check "キャンセル closes the question" wait_for 10 no_window "^Lobrix$"
check "and keeps the design, still unsaved" wait_for 10 has_window "^cam.txt\* - Lobrix$"
check "the file still holds 60 deg/s" test "$(speed_of "$CAM")" = "60.000000"
open_other
press "$Q" Return
check "はい saves and opens the other file" wait_for 10 has_window "^other.txt - Lobrix$"
check "the saved file holds 50 rpm, 300 deg/s" test "$(speed_of "$CAM")" = "300.000000"

# The other design, unchanged, loses its file; Save writes it again.
W=$(window_named "^other.txt - Lobrix$")
read -r _ _ WW WH <<<"$(window_box "$W")"
pane_shot() { # pane_shot NAME: the status bar, the window's lowest 20 rows
    screenshot "$E2E_TMP/window.png" "$W" &&
        crop "$E2E_TMP/window.png" 0 $((WH - 20)) "$WW" 20 "$E2E_TMP/pane-$1.png"
}
park_pointer
sleep 0.5
pane_shot before
rm "$OTHER"
press "$W" ctrl+s
check "Save writes the unchanged design whose file was deleted" wait_for 10 test -s "$OTHER"
check "as the design it was" \
    cmp -s <(head -n 3 "$OTHER") <(head -n 3 "$LOBRIX_SOURCE_DIR/examples/flat-faced-harmonic.txt")
check "no save dialog came up" no_window "^名前を付けて保存$"
park_pointer
saved_shown() { pane_shot after && ! same_pixels "$E2E_TMP/pane-before.png" "$E2E_TMP/pane-after.png"; }
check "the message pane shows the confirmation" wait_for 10 saved_shown
check "the caption has no unsaved mark" has_window "^other.txt - Lobrix$"

check "exit" exit_by_menu "$W"
finish
