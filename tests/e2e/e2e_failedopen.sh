# Whole program: a file that is not a cam file, opened over a design, is refused with the
# read error; the caption, the picture and the next save are those of the design.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt
printf 'just some text\r\nnothing of a cam\r\n' >"$E2E_TMP/cams/notes.txt"

start_window "the design opens" "^cam.txt - Lobrix$" "$CAM"
park_pointer
painted() { screenshot "$E2E_TMP/before.png" "$W" && [ "$(pixels_of "$E2E_TMP/before.png" '#FF0000')" -gt 300 ]; }
check "the cam is drawn" wait_for 10 painted

press "$W" ctrl+o
check "the open dialog comes up" wait_for 10 has_window "^開く$"
D=$(window_named "^開く$")
type_in "$D" "$E2E_TMP/cams/notes.txt"
press "$D" Return
check "the read error is shown" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Return
check "and dismissed" wait_for 10 no_window "^Lobrix$"
check "the caption stays the design's" wait_for 10 has_window "^cam.txt - Lobrix$"
check "no window is named after the refused file" no_window "notes.txt"
park_pointer
sleep 0.5
screenshot "$E2E_TMP/after.png" "$W"
check "the picture is the same, pixel for pixel" same_pixels "$E2E_TMP/before.png" "$E2E_TMP/after.png"

# Save As proposes the design's own file; a new name gets the design, not an empty cam.
open_save_as "$W" S
type_in "$S" "$E2E_TMP/cams/copy"
press "$S" Return
check "the copy is written" wait_for 10 test -s "$E2E_TMP/cams/copy.txt"
same_design() {
    local n
    n=$(sed -n 3p "$1" | tr -d '\r\n')
    [ "$n" -gt 0 ] && diff <(head -n $((3 + n)) "$1") <(head -n $((3 + n)) "$2") >/dev/null
}
check "the copy holds the design that was open" same_design "$CAM" "$E2E_TMP/cams/copy.txt"
check "the refused file is left alone" \
    test "$(cat "$E2E_TMP/cams/notes.txt")" = "$(printf 'just some text\r\nnothing of a cam\r\n')"

check "exit" exit_by_menu "$(window_named "^copy.txt - Lobrix$")"
check "the refused file is not a recent file" bash -c "! grep -q notes.txt '$PROFILE'"
finish
