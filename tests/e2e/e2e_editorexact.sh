# Whole program: a row 45.27 12.345 3 passes through the displacement-table editor's OK
# unchanged and is saved back exactly (not as 45.3 12.3).
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/exact.txt"
printf 'Lobrix 1.6\r\n100.000000 20.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 16711935 0\r\n3\n45.270000 12.345000 3\r\n180.000000 12.345000 3\r\n360.000000 0.000000 3\r\n\r\n' >"$CAM"

start_window "the file opens" "^exact.txt - Lobrix$" "$CAM"

press "$W" alt+e Return
check "the displacement-table editor comes up" wait_for 10 has_window "^変位曲線設定$"
D=$(window_named "^変位曲線設定$")
read -r _ _ DW DH <<<"$(window_box "$D")"
screenshot "$E2E_TMP/editor.png" "$D"
# OK with the mouse: the button's centre lies at (35, 120) of the dialog's 212 x 135 units.
click_at "$D" $((DW * 35 / 345)) $((DH * 120 / 135))
check "OK closes the editor" wait_for 10 no_window "^変位曲線設定$"

# Save (Ctrl+S) writes the design to its own file.
rm -f "$CAM"
press "$W" ctrl+s
check "Ctrl+S writes the design's own file" wait_for 10 test -s "$CAM"
row() { sed -n "${1}p" "$CAM" | tr -d '\r'; }
check "three rows" test "$(row 3)" = "3"
check "the first row keeps 45.27 and 12.345" test "$(row 4)" = "45.270000 12.345000 3"
check "the second row keeps 12.345" test "$(row 5)" = "180.000000 12.345000 3"
check "the caption is unchanged" has_window "^exact.txt - Lobrix$"

check "exit" exit_by_menu "$W"
finish
