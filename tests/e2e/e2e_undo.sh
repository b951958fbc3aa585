# Whole program: 編集 → カム設定… changes Rg of the open design in place (its name stays,
# the caption marks it unsaved); Ctrl+Z takes the change back, picture and mark included,
# Ctrl+Y and Ctrl+Shift+Z do it again; Ctrl+S then writes the design's own file, and undoing
# past the save marks it unsaved again.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt
SHOT="$E2E_TMP/shot.png"
rg_is() { test "$(sed -n 2p "$CAM" | awk '{print $1}')" = "$1"; }
# The cam contour is drawn in pure red.
red() { pixels_of "$SHOT" '#FF0000'; }
shot() { park_pointer && sleep 0.3 && screenshot "$SHOT" "$W"; }

start_window "the design opens" "^cam.txt - Lobrix$" "$CAM"
park_pointer
painted() { shot && [ "$(red)" -gt 300 ]; }
check "the cam is drawn" wait_for 10 painted
RED_100=$(red)

# 編集: 元に戻す and やり直し are greyed, so the keys start on 変位曲線設定; カム設定 is
# three below it (after 動力学設定 and 接触応力設定). Its Rg box is at (80, 10), 25 x 12 of
# 280 x 119 units.
press "$W" alt+e Down Down Down Return
check "カム設定 brings up the cam parameter dialog" wait_for 10 has_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
P=$(window_named "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$")
set_field "$P" 80 10 25 12 280 119 60
press "$P" Return
check "OK closes it" wait_for 10 no_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
check "the design keeps its name, marked unsaved" wait_for 10 has_window "^cam.txt\* - Lobrix$"
smaller() { shot && [ "$(red)" -gt 200 ] && [ "$(red)" -lt $((RED_100 * 3 / 4)) ]; }
check "the cam is drawn with the smaller base circle" wait_for 10 smaller

press "$W" ctrl+z
check "Ctrl+Z: the mark goes" wait_for 10 has_window "^cam.txt - Lobrix$"
as_opened() { shot && [ "$(red)" -eq "$RED_100" ]; }
check "and the cam is drawn as opened" wait_for 10 as_opened
press "$W" ctrl+y
check "Ctrl+Y: changed again" wait_for 10 has_window "^cam.txt\* - Lobrix$"
check "drawn small again" wait_for 10 smaller
press "$W" ctrl+z
check "Ctrl+Z once more" wait_for 10 has_window "^cam.txt - Lobrix$"
press "$W" ctrl+shift+z
check "Ctrl+Shift+Z redoes too" wait_for 10 has_window "^cam.txt\* - Lobrix$"
check "the file is untouched so far" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

press "$W" ctrl+s
check "Ctrl+S saves to the design's own file" wait_for 10 has_window "^cam.txt - Lobrix$"
check "without asking for a name" no_window "^名前を付けて保存$"
check "the file holds Rg 60" rg_is 60.000000
press "$W" ctrl+z
check "undone past the save, it is unsaved again" wait_for 10 has_window "^cam.txt\* - Lobrix$"
press "$W" ctrl+s
check "saved, the file holds Rg 100 again" wait_for 10 rg_is 100.000000
check "the same design as the example" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

check "exit" exit_by_menu "$(window_named "^cam.txt - Lobrix$")"
finish
