# Whole program: an untitled cam built by hand. Two rows typed into the displacement-table
# editor give a red contour and a rising strip; the cam parameter dialog shrinks the base
# circle; Save As writes exactly what was entered.
source "$(dirname "$0")/harness.sh"

start_x
install_app

start_window "untitled window comes up" "^無題 - Lobrix$"
read -r _ _ WIDTH HEIGHT <<<"$(window_box "$W")"
park_pointer

SHOT="$E2E_TMP/main.png"
red() { pixels_of "$SHOT" '#FF0000'; }
# The displacement strip runs right of the follower above the cam.
strip_black() {
    crop "$SHOT" $((WIDTH / 2 + 40)) 60 $((WIDTH / 2 - 40)) $((HEIGHT / 2 - 110)) "$E2E_TMP/strip.png"
    pixels_of "$E2E_TMP/strip.png" '#000000'
}
base_circle_drawn() {
    screenshot "$SHOT" "$W" && [ "$(pixels_of "$SHOT" '#000000')" -gt 300 ]
}
check "the untitled view is painted" wait_for 10 base_circle_drawn
check "without a table there is no cam contour" test "$(red)" -eq 0
FLAT_STRIP=$(strip_black)

# The editor: its only menu item; the angle field has the focus with its text selected.
press "$W" alt+e Return
check "the displacement-table editor comes up" wait_for 10 has_window "^変位曲線設定$"
D=$(window_named "^変位曲線設定$")
read -r _ _ DW DH <<<"$(window_box "$D")"
# The list box lies at (10, 20), 190 x 85 of the dialog's 345 x 135 units; its picture
# has no caret, so it changes only with its rows.
list_shot() { # list_shot NAME
    screenshot "$E2E_TMP/dialog.png" "$D" &&
        crop "$E2E_TMP/dialog.png" $((DW * 10 / 345)) $((DH * 20 / 135)) \
            $((DW * 190 / 345)) $((DH * 85 / 135)) "$E2E_TMP/list$1.png"
}
list_changed() { # list_changed N: the list differs from shot N
    list_shot _now && ! same_pixels "$E2E_TMP/list_now.png" "$E2E_TMP/list$1.png"
}

# 180 degrees, lift 20, the fourth law (cycloid); Enter adds the row and keeps the dialog.
type_in "$D" 180
press "$D" Tab
type_in "$D" 20
press "$D" Tab Down Down Down
list_shot 1
press "$D" Return
check "Enter adds the row to the list" wait_for 10 list_changed 1
check "and the dialog stays" has_window "^変位曲線設定$"

# Back to the angle field (the lift field lies between) for 360 degrees, lift 0.
list_shot 2
press "$D" shift+Tab shift+Tab
type_in "$D" 360
press "$D" Tab
type_in "$D" 0
press "$D" Return
check "a second row is added" wait_for 10 list_changed 2

# OK with the mouse: the button's centre lies at (35, 120) of the dialog's units.
click_at "$D" $((DW * 35 / 345)) $((DH * 120 / 135))
check "OK closes the editor" wait_for 10 no_window "^変位曲線設定$"
contour_drawn() {
    screenshot "$SHOT" "$W" && [ "$(red)" -gt 300 ]
}
check "the cam contour is drawn in red" wait_for 10 contour_drawn
RED_100=$(red)
check "the displacement strip rises" test "$(strip_black)" -gt $((FLAT_STRIP + 30))
echo "red pixels $RED_100, strip black $FLAT_STRIP -> $(strip_black)"
check "no message about the table" no_window "^Lobrix$"

# The cam parameter dialog: Rg (edit at 80, 10, 25 x 12 of 280 x 119 units) becomes 60.
press "$W" alt+f n
check "the cam parameter dialog comes up" wait_for 10 has_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
P=$(window_named "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$")
set_field "$P" 80 10 25 12 280 119 60
press "$P" Return
check "OK closes it" wait_for 10 no_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
smaller_cam() {
    screenshot "$SHOT" "$W" && [ "$(red)" -gt 200 ] && [ "$(red)" -lt $((RED_100 * 3 / 4)) ]
}
check "the smaller base circle gives a smaller contour" wait_for 10 smaller_cam
echo "red pixels at Rg 60: $(red)"
check "the design is still untitled, with its unsaved mark" has_window "^無題\* - Lobrix$"

open_save_as "$W" S
type_in "$S" "$E2E_TMP/edited.txt"
press "$S" Return
check "the file is written" wait_for 10 test -s "$E2E_TMP/edited.txt"
check "the caption follows the name" wait_for 10 has_window "^edited.txt - Lobrix$"

line() { sed -n "${1}p" "$E2E_TMP/edited.txt" | tr -d '\r'; }
check "the header" test "$(line 1)" = "Lobrix 1.6"
check "the parameter line starts with Rg 60" test "$(line 2 | cut -d" " -f1)" = "60.000000"
check "the parameter line has its 13 fields" test "$(line 2 | wc -w)" -eq 13
check "two rows" test "$(line 3)" = "2"
check "the first row: 180 degrees, lift 20, cycloid" test "$(line 4)" = "180.000000 20.000000 3"
check "the second row: 360 degrees, lift 0, cycloid" test "$(line 5)" = "360.000000 0.000000 3"

check "exit" exit_by_menu "$(window_named "^edited.txt - Lobrix$")"
finish
