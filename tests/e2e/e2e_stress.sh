# Whole program: a cycloid cam with dynamics and a [Stress] block of soft materials; the
# design check lists the contact stress over the allowable in red, 編集 → 接触応力設定 opens
# the dialog with the file's inputs, 表示 → 応力で色分け colours the contour (magenta beyond
# the allowable) and switches back. With SHOTS set, the same again in English (--lang en)
# and the screenshots of both kept there (the English pass is left out of the test runs
# to keep their time).
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/cam.txt"
{
    cat "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"
    printf '[Dynamics]\r\nMass=2\r\nSpring=5\r\nPreload=100\r\nDamping=0\r\nLoad=0\r\n'
    printf '[Stress]\r\nFaceWidth=8\r\nCamMaterial=aluminium\r\nRollerMaterial=pa6\r\n'
    printf 'CrownRadius=0\r\n'
} >"$CAM"

MAGENTA='#C800C8'
RED='#C0262D'
SHOT="$E2E_TMP/shot.png"
keep() { if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS" && cp "$1" "$SHOTS/$2"; fi; }

# run LANG CHECK_TITLE DIALOG_TITLE
run() {
    local lang=$1 check_title=$2 dialog=$3
    start_window "the cam opens ($lang)" "^cam.txt - Lobrix$" --lang "$lang" "$CAM"
    press "$W" alt+v k
    check "the check window comes up ($lang)" wait_for 10 has_window "$check_title"
    local c
    c=$(window_named "$check_title")
    red_lines() { screenshot "$SHOT" "$c" >/dev/null && [ "$(pixels_of "$SHOT" "$RED")" -gt 100 ]; }
    check "the stress over the allowable is red in the check ($lang)" wait_for 10 red_lines
    keep "$SHOT" "check_$lang.png"

    press "$W" alt+e Down Down Return
    check "編集 → 接触応力設定 opens the dialog ($lang)" wait_for 10 has_window "$dialog"
    local d
    d=$(window_named "$dialog")
    park_pointer
    screenshot "$SHOT" "$d"
    keep "$SHOT" "dialog_$lang.png"
    press "$d" Escape
    check "Escape closes it ($lang)" wait_for 10 no_window "$dialog"

    focus "$W"
    screenshot "$SHOT" "$W"
    local before
    before=$(pixels_of "$SHOT" "$MAGENTA")
    press "$W" alt+v r
    coloured() { screenshot "$SHOT" "$W" >/dev/null && [ "$(pixels_of "$SHOT" "$MAGENTA")" -gt 300 ]; }
    check "表示 → 応力で色分け colours the contour ($lang)" wait_for 10 coloured
    check "no such colour before ($lang)" test "$before" -eq 0
    keep "$SHOT" "view_$lang.png"
    plain() { screenshot "$SHOT" "$W" >/dev/null && [ "$(pixels_of "$SHOT" "$MAGENTA")" -eq 0 ]; }
    # A menu key lost while the first paint ran is pressed again, only while still coloured.
    back() { press "$W" alt+v r && { wait_for 5 plain || { coloured && press "$W" alt+v r && wait_for 5 plain; }; }; }
    check "and back ($lang)" back
    check "the program exits through its menu ($lang)" exit_by_menu "$W"
}

run ja "^Lobrix - 設計チェック$" "^接触応力設定$"
if [ -n "${SHOTS:-}" ]; then
    rm -f "$PROFILE" # a fresh start: the first run left its windows shown
    run en "^Lobrix - Design check$" "^Contact stress$"
fi
finish
