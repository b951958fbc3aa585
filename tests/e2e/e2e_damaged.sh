# Whole program: a damaged cam file on the command line shows the read error, the
# message goes with Enter, and the program runs on untitled, as with no file.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
printf 'Lobrox 1.6\r\n100 0 0\r\n' >"$E2E_TMP/cams/damaged.txt"

start_app "$E2E_TMP/cams/damaged.txt"
check "a message window comes up" wait_for 15 has_window "^Lobrix$"
M=$(window_named "^Lobrix$")
screenshot "$E2E_TMP/message.png"
press "$M" Return
check "Enter dismisses the message" wait_for 10 no_window "^Lobrix$"
check "the program runs on untitled" wait_for 15 has_window "^無題 - Lobrix$"
check "the program is still running" kill -0 "$APP_PID"

# A second damaged file opened by Ctrl+O reports again and still runs on.
printf 'just text\n' >"$E2E_TMP/cams/other.txt"
W=$(window_named "^無題 - Lobrix$")
press "$W" ctrl+o
check "the open dialog comes up" wait_for 10 has_window "^開く$"
D=$(window_named "^開く$")
type_in "$D" "$E2E_TMP/cams/other.txt"
press "$D" Return
check "the read error is shown again" wait_for 10 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Return
check "and dismissed" wait_for 10 no_window "^Lobrix$"
check "the design stays untitled" wait_for 10 has_window "^無題 - Lobrix$"

check "exit" exit_by_menu "$(window_named "^無題 - Lobrix$")"
check "neither refused file is a recent file" bash -c "! grep -q 'damaged.txt\|other.txt' '$PROFILE'"

# A command-line file that cannot be opened is reported and the program ends.
start_app "$E2E_TMP/cams/missing.txt"
check "a missing file is reported" wait_for 15 has_window "^Lobrix$"
press "$(window_named "^Lobrix$")" Return
check "and the program ends" wait_for 10 app_exited
finish
