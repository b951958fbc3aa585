# Whole program: ﾌｧｲﾙ → エクスポート… of a fine DXF onto a disk that fills part way (the
# program's file size limit fails its writes as a full disk does): a message box says so,
# the old file keeps its bytes, and neither a temporary nor a scratch file is left.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams" "$E2E_TMP/scratch"
CAM="$E2E_TMP/cams/cycloid-roller.txt"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$CAM"
printf '[Export]\r\nTolerance=0.00001\r\n' >"$PROFILE"
echo "old bytes" >"$E2E_TMP/cams/plate.dxf"
TITLE="^cycloid-roller.txt - Lobrix$"

# The limit stops writes with EFBIG once it is ignored as a signal.
trap '' XFSZ
export TMPDIR="$E2E_TMP/scratch"
start_window "the file opens" "$TITLE" "$CAM" ${E2E_LANG:+--lang "$E2E_LANG"}
# 16 KiB: the DXF of arcs at this tolerance is some 46 KB (the chords' some 1.3 MB).
check "the program's files are limited to 16 KiB" prlimit --fsize=16384 --pid "$APP_PID"

# In English the options and the save dialog share the caption "Export".
EXPORT="^(エクスポートの設定|エクスポート|Export)$"
other_window() { # other_window PATTERN ID...: a visible window matching, none of the IDs
    local pattern=$1; shift
    xdotool search --onlyvisible --name "$pattern" 2>/dev/null | grep -vxF "$(printf '%s\n' "$@")" |
        head -n1
}
new_window() { [ -n "$(other_window "$@")" ]; }

press "$W" alt+f e
check "the export options come up" wait_for 10 has_window "$EXPORT"
O=$(window_named "$EXPORT")
press "$O" Return
check "then the save dialog" wait_for 10 new_window "$EXPORT" "$O"
D=$(other_window "$EXPORT" "$O")
press "$D" ctrl+a
type_in "$D" "$E2E_TMP/cams/plate.dxf"
press "$D" Return
check "replacing the file is asked" wait_for 10 new_window "$EXPORT" "$O" "$D"
press "$(other_window "$EXPORT" "$O" "$D")" alt+y
check "the failed write is reported" wait_for 20 has_window "^Lobrix$"
park_pointer
sleep 0.5
screenshot "${E2E_SHOT_DIR:-$E2E_TMP}/fulldisk-message${E2E_LANG:+-$E2E_LANG}.png" \
    "$(window_named "^Lobrix$")"
press "$(window_named "^Lobrix$")" Return
check "and dismissed" wait_for 10 no_window "^Lobrix$"
check "the old file keeps its bytes" test "$(cat "$E2E_TMP/cams/plate.dxf")" = "old bytes"
check "no temporary file is left beside it" \
    test "$(ls -A "$E2E_TMP/cams")" = "$(printf 'cycloid-roller.txt\nplate.dxf')"
check "no scratch file is left" test -z "$(find "$E2E_TMP/scratch" -type f)"
check "the caption stays" wait_for 5 has_window "$TITLE"

check "exit" exit_by_menu "$W"
finish
