# Whole program: a polynomial from conditions entered through the table editor's 条件…
# dialog (its default conditions, v and a zero at both ends after and before a dwell),
# saved with its [Motion] block, reopened, checked (each joint's continuity class) and
# exported as a DXF that ezdxf reads.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"

start_window "untitled window comes up" "^無題 - Lobrix$"
park_pointer
open_editor "$W"
# A dwell to 60 degrees, then 150 degrees at 20 by the tenth law, 多項式 (条件指定).
editor_add_row 60 0
press "$D" shift+Tab
type_in "$D" 150
press "$D" Tab
type_in "$D" 20
press "$D" Tab Down Down Down Down Down Down Down Down Down
# 条件… lies at (285, 68), 50 x 15 of the editor's 345 x 135 units.
click_at "$D" $((DW * 310 / 345)) $((DH * 75 / 135))
MOTION="^多項式 \\(条件指定\\)$"
check "条件… opens the conditions dialog" wait_for 10 has_window "$MOTION"
M=$(window_named "$MOTION")
[ -n "${E2E_SHOTS:-}" ] && screenshot "$E2E_SHOTS/conditions-ja.png" "$M"
press "$M" Return
check "OK takes the conditions" wait_for 10 no_window "$MOTION"
check "the editor stays" has_window "^変位曲線設定$"
# The angle and lift fields lie at (250, 13) and (250, 28), 25 x 12 units.
set_field "$D" 250 13 25 12 345 135 240
set_field "$D" 250 28 25 12 345 135 20
# The dwell by the first law: Home in the drop-down.
press "$D" Tab Home Return
[ -n "${E2E_SHOTS:-}" ] && screenshot "$E2E_SHOTS/editor-ja.png" "$D"
editor_ok

open_save_as "$W" S
type_in "$S" "$E2E_TMP/cams/motion.txt"
press "$S" Return
FILE="$E2E_TMP/cams/motion.txt"
check "the file is written" wait_for 10 test -s "$FILE"
check "the row keeps its law code, 9" grep -q $'^150.000000 20.000000 9\r$' "$FILE"
block() { sed -n '/^\[Motion\]/,$p' "$FILE" | tr -d '\r'; }
check "the [Motion] block holds the four conditions" \
    test "$(block)" = "$(printf '[Motion]\nC 2 v start 0\nC 2 a start 0\nC 2 v end 0\nC 2 a end 0')"
check "exit" exit_by_menu "$(window_named "^motion.txt - Lobrix$")"

start_window "the saved design reopens" "^motion.txt - Lobrix$" "$FILE"
park_pointer
press "$W" alt+v k
CHECK="^Lobrix - 設計チェック$"
check "the check window comes up" wait_for 10 has_window "$CHECK"
[ -n "${E2E_SHOTS:-}" ] && sleep 1 && screenshot "$E2E_SHOTS/check-ja.png" "$(window_named "$CHECK")"
# The classes the check reports for the file: the 3-4-5-like polynomial meets its dwells
# with v and a continuous and a jerk step (C2); the simple harmonic return meets the
# dwells with an acceleration step (C1).
classes=$("$LOBRIX_CLI_BIN" check --json "$FILE" |
    /usr/bin/python3 -c 'import json,sys; print(" ".join(j["continuity"] for j in json.load(sys.stdin)["joints"]))')
echo "continuity classes: $classes"
check "each joint has its continuity class" test "$classes" = "C1 C2 C2 C1"
"$LOBRIX_CLI_BIN" check --json "$FILE" >"$E2E_TMP/check.json"
check "no motion_block warning" bash -c "! grep -q motion_block '$E2E_TMP/check.json'"

press "$W" alt+f e
check "the export options come up" wait_for 10 has_window "^エクスポートの設定$"
press "$(window_named "^エクスポートの設定$")" Return
check "then the save dialog" wait_for 10 has_window "^エクスポート$"
X=$(window_named "^エクスポート$")
press "$X" ctrl+a
type_in "$X" "$E2E_TMP/cams/plate"
press "$X" Return
check "the DXF is written" wait_for 10 test -s "$E2E_TMP/cams/plate.dxf"
# ezdxf reads it; the contour's largest radius is Rg + the 20 mm lift.
reach=$(/usr/bin/python3 - "$E2E_TMP/cams/plate.dxf" <<'PY'
import math, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
r = 0.0
for e in doc.modelspace():
    pts = []
    if e.dxftype() == "LWPOLYLINE":
        pts = [(p[0], p[1]) for p in e.get_points()]
    elif e.dxftype() == "POLYLINE":
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
    elif e.dxftype() == "LINE":
        pts = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
    for x, y in pts:
        r = max(r, math.hypot(x, y))
print(round(r, 1))
PY
)
echo "largest radius in the DXF: $reach mm"
check "ezdxf reads the contour out to Rg + 20 mm" test "$reach" = "120.0"
check "exit" exit_by_menu "$W"
finish
