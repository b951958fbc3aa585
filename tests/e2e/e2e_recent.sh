# Whole program: the recent files of the profile are listed in the file menu between
# 名前を付けて保存 and 終了; a number key opens one; one that no longer opens shows the
# usual message and leaves the list (and the profile at exit).
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/first.txt"
cp "$LOBRIX_SOURCE_DIR/examples/flat-faced-harmonic.txt" "$E2E_TMP/cams/second.txt"
printf '[Recent File List]\r\nFile1=%s\r\nFile2=%s\r\nFile3=%s\r\n' \
    "$E2E_TMP/cams/first.txt" "$E2E_TMP/cams/gone.txt" "$E2E_TMP/cams/second.txt" >"$PROFILE"

start_window "untitled window comes up" "^無題 - Lobrix$"
park_pointer
press "$W" alt+f
sleep 0.5
screenshot "$E2E_TMP/menu.png"
# The third entry: second.txt.
press "$W" 3
check "a number opens its recent file" wait_for 10 has_window "^second.txt - Lobrix$"
W=$(window_named "^second.txt - Lobrix$")

# The list is now second, first, gone: the third no longer opens.
press "$W" alt+f
sleep 0.5
press "$W" 3
check "a file that no longer opens is reported" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Return
check "and the message goes" wait_for 10 no_window "^Lobrix$"
check "the design stays" has_window "^second.txt - Lobrix$"

check "exit" exit_by_menu "$W"
profile_value() { tr -d '\r' <"$PROFILE" | sed -n "s/^$1=//p"; }
check "the opened file comes first" test "$(profile_value File1)" = "$E2E_TMP/cams/second.txt"
check "then the other one" test "$(profile_value File2)" = "$E2E_TMP/cams/first.txt"
check "the missing file is gone from the profile" bash -c "! grep -q gone.txt '$PROFILE'"
finish
