# Whole program: an oscillating roller follower entered in the cam parameter dialog on an
# open design; the arm drawn where its geometry puts it (checked in the saved picture
# against the arm constructed from a, L, Rg and Rr); saved with its [Follower] block,
# reopened and drawn so again, checked in the design-check window and by lobrix-cli, and
# exported as a DXF that ezdxf reads with the pivot a from the cam centre.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt
PY=/usr/bin/python3
ARM="$(dirname "$0")/arm_in_picture.py"

start_window "the design opens" "^cam.txt - Lobrix$" "$CAM"
park_pointer

# 編集 → カム設定 (three below 変位曲線設定). The dialog is 280 x 119 units: 揺動 at (219, 12),
# Rg (80, 10), Rr (80, 45), a (200, 31), L (200, 45).
press "$W" alt+e Down Down Down Return
check "カム設定 brings up the cam parameter dialog" wait_for 10 has_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
P=$(window_named "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$")
read -r _ _ PW PH <<<"$(window_box "$P")"
click_at "$P" $((PW * 226 / 280)) $((PH * 17 / 119))
set_field "$P" 80 10 25 12 280 119 40
set_field "$P" 80 45 25 12 280 119 10
set_field "$P" 200 31 35 12 280 119 90
set_field "$P" 200 45 35 12 280 119 70
press "$P" Return
check "OK takes the arm" wait_for 10 no_window "^ｶﾑのﾊﾟﾗﾒｰﾀ設定$"
check "no message refuses it" no_window "^Lobrix$"
check "the design keeps its name, marked unsaved" wait_for 10 has_window "^cam.txt\* - Lobrix$"

# 画像として保存: the view's own picture, its centre of rotation where the view puts it.
save_picture() { # save_picture PNG
    press "$W" alt+f i
    check "the picture's save dialog comes up" wait_for 10 has_window "^画像として保存$"
    type_in "$(window_named "^画像として保存$")" "$1"
    press "$(window_named "^画像として保存$")" Return
    check "the picture is saved" wait_for 10 test -s "$1"
}
save_picture "$E2E_TMP/arm.png"
check "pivot, arm and roller stand where the geometry puts them (swing 0 at 0 deg)" \
    "$PY" "$ARM" "$E2E_TMP/arm.png" 90 70 40 10 0
[ -n "${LOBRIX_SHOTS_DIR:-}" ] && screenshot "$LOBRIX_SHOTS_DIR/e2e_oscillating.png" "$W"

press "$W" ctrl+s
check "Ctrl+S saves the design's own file" wait_for 10 has_window "^cam.txt - Lobrix$"
check "the file names the arm" grep -q '^Kind=oscillating-roller' "$CAM"
check "with its pivot distance and arm length" \
    bash -c "grep -q '^PivotDistance=90' '$CAM' && grep -q '^ArmLength=70' '$CAM'"
check "exit" exit_by_menu "$W"

start_window "the saved design reopens" "^cam.txt - Lobrix$" "$CAM"
park_pointer
save_picture "$E2E_TMP/reopened.png"
# Opened afresh the view fits the scale again: the arm is checked once more, not the pixels.
check "the reopened arm stands where the geometry puts it" \
    "$PY" "$ARM" "$E2E_TMP/reopened.png" 90 70 40 10 0

press "$W" alt+v k
check "表示 → 設計チェック shows the check window" wait_for 10 has_window "^Lobrix - 設計チェック$"
# The rise's pressure angle passes 30 deg: status 3, the swing in degrees.
cli_check() {
    local status=0
    "$LOBRIX_CLI_BIN" check "$CAM" >"$E2E_TMP/check.txt" || status=$?
    [ "$status" -eq 3 ] && grep -q 'swing 0.000 to 40.000 deg' "$E2E_TMP/check.txt"
}
check "lobrix-cli checks the saved arm's swing" cli_check

export_dxf "$W" "$E2E_TMP/cams/plate.dxf"
pivot_in_dxf() {
    "$PY" - "$E2E_TMP/cams/plate.dxf" <<'PYEOF'
import math, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
points = [e for e in doc.modelspace() if e.dxftype() == "POINT" and e.dxf.layer == "PIVOT"]
r = [math.hypot(p.dxf.location.x, p.dxf.location.y) for p in points]
print("pivot points at", r, "mm from the cam centre")
sys.exit(0 if len(r) == 1 and abs(r[0] - 90) < 1e-6 else 1)
PYEOF
}
check "ezdxf reads its pivot 90 mm from the cam centre" pivot_in_dxf
check "exit" exit_by_menu "$W"
finish
