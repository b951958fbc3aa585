# Whole program: in the displacement-table editor an angle of 400 is refused with its
# message, and OK afterwards takes the rows that are in the list: no message, the editor
# closes, and the saved file holds the row added before.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt

start_window "the design opens" "^cam.txt - Lobrix$" "$CAM"
park_pointer
open_editor "$W"

# A row of 200 degrees, lift 5: Enter adds it and keeps the dialog.
editor_add_row 200 5
check "the row is added without a message" no_window "^Lobrix$"
# Back to the angle field (from the lift field): 400 is refused.
press "$D" shift+Tab ctrl+a
type_in "$D" 400
press "$D" Return
check "400 degrees is refused with a message" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Return
check "the message goes with Enter" wait_for 10 no_window "^Lobrix$"
check "the editor stays open" has_window "^変位曲線設定$"

editor_ok
check "OK gives no message about the angle field" no_window "^Lobrix$"

press "$W" ctrl+s
row_saved() { grep -q '^200.000000 5.000000 ' "$CAM"; }
check "the saved file holds the row added before the refusal" wait_for 10 row_saved
check "and no row of 400 degrees" bash -c "! grep -q '^400' '$CAM'"
check "exit" exit_by_menu "$W"
finish
