# Whole program: ﾌｧｲﾙ → エクスポート… (options dialog, then the save dialog; a name typed
# without an extension becomes a DXF), 名前を付けて保存 under .svg, and 画像として保存… as PNG;
# none of them renames the design.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/cycloid-roller.txt"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$CAM"
TITLE="^cycloid-roller.txt - Lobrix$"

start_window "the file opens" "$TITLE" "$CAM"

press "$W" alt+f e
check "the export options come up" wait_for 10 has_window "^エクスポートの設定$"
press "$(window_named "^エクスポートの設定$")" Return
check "then the save dialog" wait_for 10 has_window "^エクスポート$"
D=$(window_named "^エクスポート$")
press "$D" ctrl+a
type_in "$D" "$E2E_TMP/cams/plate"
press "$D" Return
check "a name without extension is written as DXF" wait_for 10 test -s "$E2E_TMP/cams/plate.dxf"
check "it is dxflib's DXF" grep -q '^\$INSUNITS' "$E2E_TMP/cams/plate.dxf"
check "the caption stays" wait_for 5 has_window "$TITLE"

open_save_as "$W" S
type_in "$S" "$E2E_TMP/cams/shape.svg"
press "$S" Return
check "Save As under .svg asks for the options" wait_for 10 has_window "^エクスポートの設定$"
press "$(window_named "^エクスポートの設定$")" Return
check "and writes the SVG" wait_for 10 test -s "$E2E_TMP/cams/shape.svg"
check "which starts as XML" grep -q '^<?xml' "$E2E_TMP/cams/shape.svg"
check "the caption still names the cam file" wait_for 5 has_window "$TITLE"

press "$W" alt+f i
check "the picture's save dialog comes up" wait_for 10 has_window "^画像として保存$"
P=$(window_named "^画像として保存$")
type_in "$P" "$E2E_TMP/cams/view.png"
press "$P" Return
png() { [ -s "$E2E_TMP/cams/view.png" ] && file "$E2E_TMP/cams/view.png" | grep -q 'PNG image data'; }
check "the main drawing is saved as PNG" wait_for 10 png
check "the cam file opened is left alone" \
    cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

check "exit" exit_by_menu "$W"
finish
