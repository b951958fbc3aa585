# Whole program: 編集 → 動力学設定 on a cycloid cam at 10 rpm with a weak preload and no
# spring rate; the design check then shows the follower's jump in red (the cam alone is all
# green) and the diagram draws the contact force; the file saved under a new name holds the
# [Dynamics] block and lobrix-cli finds the jump and its speed in it; reopened, the design
# keeps its dynamics.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/cam.txt"

CHECK="^Lobrix - 設計チェック$"
DIALOG="^動力学設定$"
RED='#C0262D'
SHOT="$E2E_TMP/shot.png"
red_pixels() { screenshot "$SHOT" "$1" >/dev/null && pixels_of "$SHOT" "$RED"; }

start_window "the cycloid cam opens" "^cam.txt - Lobrix$" "$E2E_TMP/cams/cam.txt"
press "$W" alt+v k
check "the check window comes up" wait_for 10 has_window "$CHECK"
C=$(window_named "$CHECK")
all_green() { [ "$(red_pixels "$C")" -eq 0 ]; }
check "without dynamics every line is green" wait_for 10 all_green

# 編集's second item.
press "$W" alt+e Down Return
check "編集 → 動力学設定 opens the dialog" wait_for 10 has_window "$DIALOG"
D=$(window_named "$DIALOG")
# The switch has the focus: on, then mass, spring rate, preload, damping, load.
press "$D" space
for value in 2 0 0.05 0 0; do
    press "$D" Tab ctrl+a
    type_in "$D" "$value"
done
park_pointer
screenshot "$E2E_TMP/dynamics_dialog.png" "$D"
press "$D" Return
check "OK closes the dialog" wait_for 10 no_window "$DIALOG"

red_shown() { [ "$(red_pixels "$C")" -gt 200 ]; }
check "the check window shows the jump in red" wait_for 10 red_shown
cp "$SHOT" "$E2E_TMP/check_dynamics.png"

# The diagram's own 表示 menu shows the contact-force curve (blue) with its zero line.
FIGURE="^Lobrix - ｶﾑ曲線図$"
press "$W" alt+v c
check "the diagram comes up" wait_for 10 has_window "$FIGURE"
F=$(window_named "$FIGURE")
FORCE='#0040C0'
force_none() { screenshot "$SHOT" "$F" && [ "$(pixels_of "$SHOT" "$FORCE")" -eq 0 ]; }
check "no contact-force curve at first" wait_for 10 force_none
press "$F" alt+v f
force_shown() { screenshot "$SHOT" "$F" && [ "$(pixels_of "$SHOT" "$FORCE")" -gt 150 ]; }
check "表示 → 接触力 draws it" wait_for 10 force_shown
cp "$SHOT" "$E2E_TMP/diagram_force.png"
echo "contact-force pixels $(pixels_of "$SHOT" "$FORCE")"

open_save_as "$W" S
type_in "$S" "$E2E_TMP/cams/saved"
press "$S" Return
check "the design is saved" wait_for 10 test -s "$E2E_TMP/cams/saved.txt"
block() { tr -d '\r' <"$E2E_TMP/cams/saved.txt" | sed -n '/^\[Dynamics\]$/,$p'; }
echo "saved block:"; block
check "the file holds the dynamics block with the values entered" \
    test "$(block | tr '\n' ' ')" = "[Dynamics] Mass=2 Spring=0 Preload=0.05 Damping=0 Load=0 "
cli_jump() {
    local json
    json=$("$LOBRIX_CLI_BIN" check --json "$E2E_TMP/cams/saved.txt")
    python3 - "$json" <<'PY'
import json, sys
j = json.loads(sys.argv[1])
d = j["dynamics"]
print("jump", d["jump"], "jump speed", d["jump_speed_rpm"], "rpm")
assert any(w["code"] == "jump" for w in j["warnings"])
assert d["jump"] and 0 < d["jump_speed_rpm"] < 10
PY
}
check "lobrix-cli finds the jump and a jump speed below the cam's 10 rpm" cli_jump
W=$(window_named "^saved.txt - Lobrix$")
check "exit" exit_by_menu "$W"

start_window "the saved file opens again" "^saved.txt - Lobrix$" "$E2E_TMP/cams/saved.txt"
check "the check window, open at the last exit, comes up by itself" \
    wait_for 10 has_window "$CHECK"
C=$(window_named "$CHECK")
check "the reopened design still jumps: its dynamics were kept" wait_for 10 red_shown
press "$W" alt+e Down Return
check "the dialog opens on the reopened design" wait_for 10 has_window "$DIALOG"
D=$(window_named "$DIALOG")
press "$D" Escape
check "and closes" wait_for 10 no_window "$DIALOG"
check "exit" exit_by_menu "$W"
finish
