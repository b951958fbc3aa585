# Whole program: when the folder beside the executable cannot be written, or the
# program is an installed one (bin/ with share/lobrix beside it), the settings go to
# $XDG_CONFIG_HOME/lobrix/lobrix.ini, whose folder is made at the first exit and which
# the next run reads.
source "$(dirname "$0")/harness.sh"

start_x
install_app
export XDG_CONFIG_HOME="$E2E_TMP/config"
USER_PROFILE="$XDG_CONFIG_HOME/lobrix/lobrix.ini"

# The tests run as root, whom permission bits do not stop: for root the program's
# folder is made read-only by a read-only bind mount in a private mount namespace (the
# program's alone), for anyone else by its permission bits.
if [ "$(id -u)" -eq 0 ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "skipped: a private read-only mount needs CAP_SYS_ADMIN"
        exit 0
    fi
    start_read_only() {
        (cd "$E2E_TMP" && exec unshare -m --propagation private \
            sh -c 'mount --bind -o ro "$1" "$1" && shift && exec "$@"' sh "$APP_DIR" "$APP" "$@") \
            >>"$E2E_TMP/app.log" 2>&1 &
        APP_PID=$!
    }
else
    chmod a-w "$APP_DIR"
    start_read_only() { start_app "$@"; }
fi

# [Option] LinkLen of a profile, without CR.
link_len() { tr -d '\r' <"$1" | awk -F= '/^\[/{on=($0=="[Option]"); next} on && $1=="LinkLen" {print $2}'; }

start_read_only
check "the program starts from a read-only folder" wait_for 15 has_window "^無題 - Lobrix$"
W=$(window_named "^無題 - Lobrix$")
check "exit from the file menu" exit_by_menu "$W"
check "the profile is written to \$XDG_CONFIG_HOME/lobrix/lobrix.ini" test -f "$USER_PROFILE"
check "its folder is made private (0700)" test "$(stat -c %a "$XDG_CONFIG_HOME/lobrix")" = 700
check "it holds the display settings" test "$(link_len "$USER_PROFILE")" = 70.000000
check "nothing is written beside the executable" test "$(ls "$APP_DIR")" = lobrix

# The next run reads it: a stem length set in the file survives the run.
sed -i 's/^LinkLen=[0-9.]*/LinkLen=90.000000/' "$USER_PROFILE"
start_read_only
check "the second run starts" wait_for 15 has_window "^無題 - Lobrix$"
W=$(window_named "^無題 - Lobrix$")
check "the second run ends" exit_by_menu "$W"
check "the second run read the user's profile" test "$(link_len "$USER_PROFILE")" = 90.000000

# An installed program's folder is writable here, but settings do not go among programs.
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$E2E_TMP/prefix/bin" "$E2E_TMP/prefix/share/lobrix"
cp "$LOBRIX_BIN" "$E2E_TMP/prefix/bin/lobrix"
APP="$E2E_TMP/prefix/bin/lobrix"
start_app
check "the installed program starts" wait_for 15 has_window "^無題 - Lobrix$"
W=$(window_named "^無題 - Lobrix$")
check "the installed program ends" exit_by_menu "$W"
check "the installed program writes the user's profile" test -f "$USER_PROFILE"
check "and nothing in its bin folder" test "$(ls "$E2E_TMP/prefix/bin")" = lobrix

finish
