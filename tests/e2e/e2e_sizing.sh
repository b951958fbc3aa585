# Whole program: 編集 → 寸法決定 on a knife-edge cam shows the smallest Rg with its chart; with
# the offset searched too (keys only: the box, then 計算) the chart against c appears, and
# Enter (適用) sets both as a change of the design (the caption's "*"); the saved file holds
# the Rg and c that lobrix-cli size --vary rg,c finds for the same cam. In English the dialog
# is "Size the cam" and Escape leaves the design as it was. An arm's cam, in both languages,
# sizes with its pivot distance the same way. E2E_SHOTS: a folder for the dialog's
# screenshots. The started program maps no Qt Charts until the dialog (its chart) is opened:
# the dialog lives in the plots module, loaded on first use.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example knife-edge-offset-ccw.txt

shoot() { # shoot WINDOW NAME
    park_pointer
    sleep 0.5
    screenshot "$E2E_TMP/$2" "$1"
    if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp "$E2E_TMP/$2" "$E2E_SHOTS/"; fi
}
charts_mapped() { grep -q libQt6Charts "/proc/$APP_PID/maps"; }
json_number() { # json_number KEY: from the JSON on standard input
    /usr/bin/python3 -c "import json,sys; print(repr(float(json.load(sys.stdin)['$1'])))"
}
# From the rise limit, where the focus starts: the return box, the ratio, the two ends of
# the range, the offset box (ticked), past the box of c's own range, then 計算 (pressed).
search_offset() {
    press "$1" Tab Tab Tab Tab Tab space Tab Tab space
    sleep 1
}

SIZED=$("$LOBRIX_CLI_BIN" size --json --vary rg,c "$CAM")
RG=$(json_number rg_mm <<<"$SIZED")
C=$(json_number c_mm <<<"$SIZED")

start_window "the knife-edge cam opens" "^cam.txt - Lobrix$" "$CAM"
check "the started program maps no Qt Charts" eval '! charts_mapped'
# 編集's last item.
press "$W" alt+e Up Return
check "編集 → 寸法決定 opens the dialog" wait_for 10 has_window "^寸法決定$"
check "with the dialog Qt Charts is mapped" charts_mapped
D=$(window_named "^寸法決定$")
shoot "$D" sizing_ja.png
search_offset "$D"
shoot "$D" sizing_offset_ja.png
press "$D" Return
check "適用 closes the dialog" wait_for 10 no_window "^寸法決定$"
check "the design is modified" wait_for 10 has_window "^cam.txt\* - Lobrix$"
press "$W" ctrl+s
check "the save clears the mark" wait_for 10 has_window "^cam.txt - Lobrix$"
INFO=$("$LOBRIX_CLI_BIN" info --json "$CAM")
echo "lobrix-cli size: Rg $RG mm, c $C mm; saved: Rg $(json_number Rg_mm <<<"$INFO") mm, c $(json_number c_mm <<<"$INFO") mm"
check "the saved Rg is the one lobrix-cli size finds" [ "$(json_number Rg_mm <<<"$INFO")" = "$RG" ]
check "and so is the offset" [ "$(json_number c_mm <<<"$INFO")" = "$C" ]
press "$W" ctrl+q
check "the program ends" wait_for 10 app_exited
check "with status 0" ended_with 0

copy_example cycloid-roller.txt
BEFORE=$(cat "$CAM")
start_window "in English" "^cam.txt - Lobrix$" --lang en "$CAM"
press "$W" alt+e Up Return
check "Edit → Size the cam opens the dialog" wait_for 10 has_window "^Size the cam$"
D=$(window_named "^Size the cam$")
shoot "$D" sizing_en.png
search_offset "$D"
shoot "$D" sizing_offset_en.png
press "$D" Escape
check "Escape closes it" wait_for 10 no_window "^Size the cam$"
check "the design is not modified" has_window "^cam.txt - Lobrix$"
press "$W" ctrl+q
check "the program ends again" wait_for 10 app_exited
check "with status 0 again" ended_with 0
check "the file is as it was" [ "$(cat "$CAM")" = "$BEFORE" ]

# An oscillating roller: the same keys tick the pivot distance's box, which stands where the
# offset's does, and Enter sets Rg and the pivot distance that lobrix-cli size finds.
# English too only for the screenshots: the dialog's English is checked above.
ARM_LANGS="ja"
[ -n "${E2E_SHOTS:-}" ] && ARM_LANGS="ja en"
for LANG_RUN in $ARM_LANGS; do
    copy_example oscillating-roller.txt
    SIZED=$("$LOBRIX_CLI_BIN" size --json --vary rg,pivot "$CAM")
    RG=$(json_number rg_mm <<<"$SIZED")
    A=$(json_number pivot_distance_mm <<<"$SIZED")
    TITLE="^寸法決定$"
    [ "$LANG_RUN" = en ] && TITLE="^Size the cam$"
    start_window "the arm cam opens ($LANG_RUN)" "^cam.txt - Lobrix$" --lang "$LANG_RUN" "$CAM"
    press "$W" alt+e Up Return
    check "the dialog opens for an arm ($LANG_RUN)" wait_for 10 has_window "$TITLE"
    D=$(window_named "$TITLE")
    shoot "$D" "sizing_arm_$LANG_RUN.png"
    search_offset "$D"
    sleep 2
    shoot "$D" "sizing_arm_pivot_$LANG_RUN.png"
    press "$D" Return
    check "適用 closes the dialog ($LANG_RUN)" wait_for 10 no_window "$TITLE"
    check "the arm's design is modified ($LANG_RUN)" wait_for 10 has_window "^cam.txt\* - Lobrix$"
    press "$W" ctrl+s
    check "the save clears the mark ($LANG_RUN)" wait_for 10 has_window "^cam.txt - Lobrix$"
    INFO=$("$LOBRIX_CLI_BIN" info --json "$CAM")
    echo "lobrix-cli size: Rg $RG mm, a $A mm; saved: Rg $(json_number Rg_mm <<<"$INFO") mm, a $(json_number pivot_distance_mm <<<"$INFO") mm"
    check "the saved Rg is lobrix-cli's ($LANG_RUN)" [ "$(json_number Rg_mm <<<"$INFO")" = "$RG" ]
    check "and so is the pivot distance ($LANG_RUN)" [ "$(json_number pivot_distance_mm <<<"$INFO")" = "$A" ]
    press "$W" ctrl+q
    check "the program ends ($LANG_RUN)" wait_for 10 app_exited
done
finish
