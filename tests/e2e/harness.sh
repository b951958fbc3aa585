# Shared pieces of the whole-program tests: a private X server, a private copy of
# the program (so its profile beside the executable is the test's own), waiting on
# conditions with deadlines, the program's exit status and standard error, and a tally
# that ends in "N passed, N failed".
# Sourced by the e2e_*.sh scripts; LOBRIX_BIN names the built program. The logs of a
# failing script are copied to $E2E_LOG_DIR (the working directory unless set).

set -u

E2E_NAME=$(basename "$0" .sh)
E2E_PASSED=0
E2E_FAILED=0
E2E_TMP=$(mktemp -d /tmp/lobrix-e2e.XXXXXX)
XVFB_PID=""
APP_PID=""
APP_RUNS=0

e2e_cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    if [ "$E2E_FAILED" -eq 0 ]; then rm -rf "$E2E_TMP"; else keep_logs; fi
}
trap e2e_cleanup EXIT

# The program's logs go beside the test's output; the scratch directory stays too.
keep_logs() {
    local dir=${E2E_LOG_DIR:-.} log
    mkdir -p "$dir"
    for log in "$E2E_TMP"/app*.log; do
        [ -e "$log" ] || continue
        cp "$log" "$dir/$E2E_NAME-${log##*/}"
        echo "kept $dir/$E2E_NAME-${log##*/}; its end:"
        tail -n 30 "$log" | sed 's/^/    /'
    done
    echo "kept $E2E_TMP"
}

# Starts Xvfb on a display it picks itself.
start_x() {
    local fdfile="$E2E_TMP/display"
    exec 9>"$fdfile"
    # -noreset: a server that resets when its last client goes refuses connections
    # for a moment, which a program started right then would not survive.
    Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 9>&-
    local i
    for i in $(seq 1 100); do
        if [ -s "$fdfile" ]; then break; fi
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    # The server is there once a client can talk to it.
    wait_for 10 xdotool getdisplaygeometry || echo "X server $DISPLAY does not answer"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export SDL_AUDIODRIVER=dummy
}

# Copies the program into its own directory: the profile lands there.
# copy_example NAME: examples/NAME copied to $E2E_TMP/cams/cam.txt, whose path is then in CAM.
copy_example() {
    mkdir -p "$E2E_TMP/cams"
    CAM="$E2E_TMP/cams/cam.txt"
    cp "$LOBRIX_SOURCE_DIR/examples/$1" "$CAM"
}

install_app() {
    APP_DIR="$E2E_TMP/app"
    mkdir -p "$APP_DIR"
    cp "$LOBRIX_BIN" "$APP_DIR/lobrix"
    APP="$APP_DIR/lobrix"
    PROFILE="$APP_DIR/lobrix.ini"
}

# Each run of the program writes its output and standard error to app-N.log (a script
# that starts it another way logs to an app*.log of its own: it is checked as well).
start_app() {
    APP_RUNS=$((APP_RUNS + 1))
    (cd "$E2E_TMP" && exec "$APP" "$@") >"$E2E_TMP/app-$APP_RUNS.log" 2>&1 &
    APP_PID=$!
}

# start_window CHECK TITLE [ARG...]: starts the program with the arguments, checks (named
# CHECK) that the window whose caption matches TITLE comes up, and puts its id in $W.
start_window() {
    local name=$1 title=$2; shift 2
    start_app "$@"
    check "$name" wait_for 15 has_window "$title"
    W=$(window_named "$title")
}

# open_save_as WINDOW VAR: Save As from the window's file menu; checks that the dialog
# comes up and puts its id in the variable named VAR.
open_save_as() {
    press "$1" alt+f a
    check "the save dialog comes up" wait_for 10 has_window "^名前を付けて保存$"
    printf -v "$2" '%s' "$(window_named "^名前を付けて保存$")"
}

# open_file WINDOW PATH: Ctrl+O from the window, the path typed into the open dialog, Enter.
open_file() {
    press "$1" ctrl+o
    check "the open dialog comes up" wait_for 10 has_window "^開く$"
    local d
    d=$(window_named "^開く$")
    type_in "$d" "$2"
    press "$d" Return
}

# open_editor WINDOW: the displacement-table editor from the edit menu; checks that it
# comes up and puts its id in $D, its width and height in $DW and $DH.
open_editor() {
    press "$1" alt+e Return
    check "the editor comes up" wait_for 10 has_window "^変位曲線設定$"
    D=$(window_named "^変位曲線設定$")
    read -r _ _ DW DH <<<"$(window_box "$D")"
}
# editor_add_row ANGLE LIFT: typed into the editor's angle field (where its focus is when
# it opens) and the lift field; Enter adds the row, leaving the focus in the lift field.
editor_add_row() {
    type_in "$D" "$1"
    press "$D" Tab
    type_in "$D" "$2"
    press "$D" Return
}
# editor_ok: OK with the mouse, at (35, 120) of the editor's 345 x 135 units; checks that
# the editor closes.
editor_ok() {
    click_at "$D" $((DW * 35 / 345)) $((DH * 120 / 135))
    check "OK closes the editor" wait_for 10 no_window "^変位曲線設定$"
}

# export_dxf WINDOW PATH: ﾌｧｲﾙ → エクスポート…, the options taken with Enter, PATH typed into
# the save dialog; checks that both come up and that the file is written.
export_dxf() {
    press "$1" alt+f e
    check "the export options come up" wait_for 10 has_window "^エクスポートの設定$"
    press "$(window_named "^エクスポートの設定$")" Return
    check "then the save dialog" wait_for 10 has_window "^エクスポート$"
    local d
    d=$(window_named "^エクスポート$")
    press "$d" ctrl+a
    type_in "$d" "$2"
    press "$d" Return
    check "the export is written" wait_for 10 test -s "$2"
}

# wait_for SECONDS command...: retries the command until it succeeds or time is up.
wait_for() {
    local limit=$1; shift
    local deadline=$((SECONDS + limit))
    while ! "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then return 1; fi
        sleep 0.1
    done
}

# The id of the first visible window whose name matches the pattern.
window_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1
}
has_window() { [ -n "$(window_named "$1")" ]; }

app_exited() { ! kill -0 "$APP_PID" 2>/dev/null; }

focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

screenshot() { # screenshot FILE [WINDOW]
    import -window "${2:-root}" "$1"
}

check() { # check NAME command...
    local name=$1; shift
    if "$@"; then
        echo "ok   - $name"
        E2E_PASSED=$((E2E_PASSED + 1))
    else
        echo "FAIL - $name"
        E2E_FAILED=$((E2E_FAILED + 1))
    fi
}

# ended_with STATUS: the program, gone by now, ended with that exit status.
ended_with() {
    local status=0
    wait "$APP_PID" 2>/dev/null || status=$?
    APP_PID=""
    if [ "$status" -ne "$1" ]; then
        echo "     the program ended with status $status, not $1"
        return 1
    fi
}

# No run of the program reported undefined behaviour, a memory error or leak, or died
# of an uncaught exception.
clean_stderr() {
    local found
    found=$(grep -hE 'runtime error|AddressSanitizer|LeakSanitizer|terminate called' \
        "$E2E_TMP"/app*.log 2>/dev/null | head -n 5)
    if [ -n "$found" ]; then
        sed 's/^/     /' <<<"$found"
        return 1
    fi
}

finish() {
    if compgen -G "$E2E_TMP/app*.log" >/dev/null; then
        check "the program's standard error shows no fault" clean_stderr
    fi
    echo "e2e: $E2E_PASSED passed, $E2E_FAILED failed"
    [ "$E2E_FAILED" -eq 0 ]
}

# count_colour FILE '#RRGGBB': how many pixels of the image have exactly that colour.
no_window() { [ -z "$(window_named "$1")" ]; }

# Real key events (XTEST) to the window after focusing it. Events sent to a window
# (xdotool --window) are synthetic, and Qt can let a key release sent that way reach a
# message box that the key's press opened and close it.
press() { # press WINDOW key...
    local w=$1; shift
    focus "$w"
    local k
    for k in "$@"; do
        xdotool key --clearmodifiers "$k"
        sleep 0.3
    done
}

type_in() { # type_in WINDOW text
    focus "$1"
    xdotool type --clearmodifiers --delay 30 "$2"
}

# Ends the program through its own menu (File, Exit), waits for it to be gone and
# checks that it ended with status 0.
exit_by_menu() { # exit_by_menu WINDOW
    press "$1" alt+f x
    wait_for 30 app_exited || return 1
    ended_with 0
}

# pixels_of FILE '#RRGGBB': how many pixels have exactly that colour (right for black too).
pixels_of() {
    local c
    c=$(printf '%s' "$2" | tr a-f A-F)
    convert "$1" -alpha off -format %c histogram:info:- |
        awk -v c="$c" '$3 == c {n += $1} END {print n + 0}'
}

# crop FILE X Y W H OUT: the box at (X, Y), W x H, of FILE saved as OUT.
crop() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage "$6"
}

# same_pixels A B: the two images are identical pixel for pixel.
same_pixels() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]
}

# colour_centre FILE '#RRGGBB' X Y W H: "x y", the centre of that colour's pixels inside
# the box, in FILE's coordinates; nothing when the box holds none.
colour_centre() {
    local c
    c=$(printf '%s' "$2" | tr a-f A-F)
    convert "$1" -alpha off -crop "${5}x${6}+${3}+${4}" +repage txt:- |
        awk -F'[,: ]+' -v c="$c" -v ox="$3" -v oy="$4" \
            'index($0, c) {sx += $1; sy += $2; n++}
             END {if (n) printf "%d %d\n", ox + sx / n + 0.5, oy + sy / n + 0.5}'
}

# window_box WINDOW: "x y width height" of the window on the screen.
window_box() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# A real mouse click (XTEST) at (X, Y) inside the window; the pointer is then parked in
# the screen's far corner, so that no hover, fly-by prompt or tool tip stays behind.
click_at() { # click_at WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    park_pointer
}
# set_field WINDOW X Y CX CY DLG_CX DLG_CY TEXT: in a dialog DLG_CX x DLG_CY dialog units
# large, clicks the middle of the edit box at (X, Y), CX x CY units, and types TEXT over
# what it holds.
set_field() {
    local w=$1 ww wh
    read -r _ _ ww wh <<<"$(window_box "$w")"
    click_at "$w" $((ww * (2 * $2 + $4) / (2 * $6))) $((wh * (2 * $3 + $5) / (2 * $7)))
    press "$w" ctrl+a
    type_in "$w" "$8"
}
park_pointer() {
    local size
    size=$(xdotool getdisplaygeometry)
    xdotool mousemove $((${size% *} - 1)) $((${size#* } - 1))
}
