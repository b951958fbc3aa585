# Whole program: with a changed design, exit asks "<name> への変更を保存しますか?"; はい saves
# to the design's file and ends, いいえ ends without saving, キャンセル keeps the program
# and the change. Each answer from the keyboard, on a fresh run.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/cam.txt"

# change_design: adds the row 200 degrees, lift 5 in the editor and presses OK.
change_design() {
    press "$W" alt+e Return
    check "the editor comes up" wait_for 10 has_window "^変位曲線設定$"
    local d dw dh
    d=$(window_named "^変位曲線設定$")
    read -r _ _ dw dh <<<"$(window_box "$d")"
    type_in "$d" 200
    press "$d" Tab
    type_in "$d" 5
    press "$d" Return
    sleep 0.5
    click_at "$d" $((dw * 35 / 345)) $((dh * 120 / 135))
    check "OK closes the editor" wait_for 10 no_window "^変位曲線設定$"
}

# ask_at_exit: 終了 from the file menu, then the question.
ask_at_exit() {
    press "$W" alt+f x
    check "the question comes up" wait_for 10 has_window "^Lobrix$"
    Q=$(window_named "^Lobrix$")
}

run() { # run ANSWER-NAME: a fresh program on a fresh copy of the cam
    cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$CAM"
    start_window "$1: the design opens" "^cam.txt - Lobrix$" "$CAM"
    change_design
    ask_at_exit
}

# はい: the default button, Enter.
run yes
screenshot "$E2E_TMP/question.png" "$Q"
press "$Q" Return
check "はい ends the program" wait_for 10 app_exited
check "はい saved the change to the design's file" grep -q '^200.000000 5.000000 ' "$CAM"
check "the rest of the design is the file's" \
    test "$(sed -n 2p "$CAM")" = "$(sed -n 2p "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt")"
check "five rows" test "$(sed -n 3p "$CAM" | tr -d '\r')" = "5"

# いいえ: the button after はい.
run no
press "$Q" Tab space
check "いいえ ends the program" wait_for 10 app_exited
check "いいえ left the file as it was" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

# キャンセル: Escape.
run cancel
press "$Q" Escape
check "キャンセル closes the question" wait_for 10 no_window "^Lobrix$"
check "キャンセル keeps the program" kill -0 "$APP_PID"
check "and the file as it was" cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"
# Still changed: the next exit asks again; by Ctrl+Q this time.
press "$W" ctrl+q
check "the change is asked about again" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Tab space
check "and the program ends" wait_for 10 app_exited
finish
