# Whole program: Save As by keyboard writes the cam under a new name and the caption
# follows; the written file reads back as the same cam.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/knife-edge-offset-ccw.txt" "$E2E_TMP/cams/first.txt"

start_window "the file opens" "^first.txt - Lobrix$" "$E2E_TMP/cams/first.txt"

open_save_as "$W" D
# The proposed name is selected: typing replaces it; the dialog adds ".txt".
type_in "$D" "$E2E_TMP/cams/second"
press "$D" Return

check "the file is written with the default extension" \
    wait_for 10 test -s "$E2E_TMP/cams/second.txt"
check "the caption follows the new name" wait_for 10 has_window "^second.txt - Lobrix$"
check "the header is the cam file's" \
    test "$(head -n1 "$E2E_TMP/cams/second.txt" | tr -d '\r')" = "Lobrix 1.6"
# Same design: header, parameter line and table agree with the file that was opened.
same_design() {
    local n
    n=$(sed -n 3p "$1" | tr -d '\r\n')
    diff <(head -n $((3 + n)) "$1") <(head -n $((3 + n)) "$2") >/dev/null
}
check "the design is written back unchanged" \
    same_design "$E2E_TMP/cams/first.txt" "$E2E_TMP/cams/second.txt"
check "the opened file is left alone" \
    cmp -s "$E2E_TMP/cams/first.txt" "$LOBRIX_SOURCE_DIR/examples/knife-edge-offset-ccw.txt"

W=$(window_named "^second.txt - Lobrix$")
check "exit" exit_by_menu "$W"
finish
