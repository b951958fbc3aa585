# Whole program: a damaged file opened over a changed design is refused before anything
# is asked: the read error comes first, with the file and the reason on lines of their
# own (a box taller than the two-line one for a file that cannot be opened), no save
# question comes, and the change stays unsaved; a readable file then asks the question.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt
# Three rows announced, one there.
printf 'Lobrix 1.6\r\n100 0 0 70 0 60 0 0 0 0 0 0 0\r\n3\n10 1 0\r\n' >"$E2E_TMP/cams/cut.txt"
cp "$LOBRIX_SOURCE_DIR/examples/lift-step.txt" "$E2E_TMP/cams/good.txt"

box_height() { local box; box=$(window_box "$1"); echo "${box##* }"; }

# The reference: a file that cannot be opened is named below its one-line message.
start_app "$E2E_TMP/cams/gone.txt"
check "a missing file is reported" wait_for 15 has_window "^Lobrix$"
M=$(window_named "^Lobrix$")
MISSING_HEIGHT=$(box_height "$M")
press "$M" Return
check "and the program ends" wait_for 10 app_exited
ended_with 1 >/dev/null

start_window "the design opens" "^cam.txt - Lobrix" "$CAM"
park_pointer
# A change: a row of 200 degrees, lift 5, and OK.
open_editor "$W"
editor_add_row 200 5
editor_ok

open_file "$W" "$E2E_TMP/cams/cut.txt"
check "the read error comes up" wait_for 10 has_window "^Lobrix$"
M=$(window_named "^Lobrix$")
sleep 0.5
screenshot "$E2E_TMP/read-error.png" "$M"
ERROR_HEIGHT=$(box_height "$M")
check "its box holds more lines than the file-and-message box ($ERROR_HEIGHT > $MISSING_HEIGHT px)" \
    test "$ERROR_HEIGHT" -gt "$MISSING_HEIGHT"
# Enter: were this the save question, はい would save the design now.
press "$M" Return
check "the message goes with Enter" wait_for 10 no_window "^Lobrix$"
sleep 1
check "no save question follows it" no_window "^Lobrix$"
check "nothing was saved" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"
check "the design stays on screen" has_window "^cam.txt\* - Lobrix$"

# A readable file: now the question, and キャンセル keeps the design.
open_file "$W" "$E2E_TMP/cams/good.txt"
check "the save question comes up for a readable file" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Escape
check "キャンセル closes it" wait_for 10 no_window "^Lobrix$"
check "and keeps the design" has_window "^cam.txt\* - Lobrix$"
check "which is still unsaved" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

# Exit asks once more (the change is still there); いいえ ends.
press "$W" alt+f x
check "exit asks about the change" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Tab space
check "いいえ ends the program" wait_for 10 app_exited
ended_with 0
finish
