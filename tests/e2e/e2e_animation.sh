# Whole program: the cam turns after a click on the tool bar's start button, the
# picture and the status bar's angle move on, stop holds them still, the frame steps
# move the cam once each, and the rotation menu starts and stops it as well.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/"

start_window "the file opens" "^cycloid-roller.txt - Lobrix$" "$E2E_TMP/cams/cycloid-roller.txt"
read -r _ _ WIDTH HEIGHT <<<"$(window_box "$W")"
park_pointer

SHOT=0
# shoot: a new screenshot of the main window; its name is left in $LAST.
shoot() {
    SHOT=$((SHOT + 1))
    LAST="$E2E_TMP/shot$SHOT.png"
    screenshot "$LAST" "$W"
}
# The menu bar and the tool bar lie in the top rows, the status bar in the bottom ones;
# the θ pane is the first of the three panes at the right.
BAR_ROWS=60
view_of() { crop "$1" 0 "$BAR_ROWS" "$WIDTH" $((HEIGHT - BAR_ROWS - 30)) "$2"; }
theta_of() { crop "$1" $((WIDTH - 240)) $((HEIGHT - 20)) 62 18 "$2"; }
# icon FILE COLOUR [FROM_X]: where an enabled button's icon shows that colour (a disabled
# icon is drawn grey), right of FROM_X.
icon() {
    local from=${3:-0}
    colour_centre "$1" "$2" "$from" 0 $((WIDTH - from)) "$BAR_ROWS"
}

# Two shots a second apart: the view and the θ pane of each.
pair() {
    shoot
    view_of "$LAST" "$E2E_TMP/view_a.png"
    theta_of "$LAST" "$E2E_TMP/theta_a.png"
    sleep 1
    shoot
    view_of "$LAST" "$E2E_TMP/view_b.png"
    theta_of "$LAST" "$E2E_TMP/theta_b.png"
}
turning() {
    pair
    ! same_pixels "$E2E_TMP/view_a.png" "$E2E_TMP/view_b.png" &&
        ! same_pixels "$E2E_TMP/theta_a.png" "$E2E_TMP/theta_b.png"
}
still() {
    pair
    same_pixels "$E2E_TMP/view_a.png" "$E2E_TMP/view_b.png" &&
        same_pixels "$E2E_TMP/theta_a.png" "$E2E_TMP/theta_b.png"
}
cam_drawn() {
    shoot
    [ "$(pixels_of "$LAST" '#FF0000')" -gt 500 ]
}
check "the cam is drawn" wait_for 10 cam_drawn
check "it stands still before the start" wait_for 10 still

# The buttons' places come from the picture: the start icon is the green triangle.
START=$(icon "$LAST" '#008000')
check "the start button shows enabled" test -n "$START"
read -r START_X START_Y <<<"${START:-0 0}"
echo "start button at $START_X,$START_Y"
click_at "$W" "$START_X" "$START_Y"
check "a click on start turns the cam and moves the angle" wait_for 10 turning

# While it turns the stop icon is red and the start icon grey.
STOP=$(icon "$LAST" '#C00000' $((START_X + 4)))
check "the stop button is enabled while turning" test -n "$STOP"
check "the start button is disabled while turning" test -z "$(icon "$LAST" '#008000')"
read -r STOP_X STOP_Y <<<"${STOP:-0 0}"
echo "stop button at $STOP_X,$STOP_Y"
check "and it goes on turning" turning
click_at "$W" "$STOP_X" "$STOP_Y"
check "a click on stop holds the picture and the angle" wait_for 10 still
start_enabled() {
    shoot
    [ -n "$(icon "$LAST" '#008000')" ]
}
check "start is enabled again" wait_for 10 start_enabled
view_of "$LAST" "$E2E_TMP/stopped_view.png"
theta_of "$LAST" "$E2E_TMP/stopped_theta.png"

# Frame advance: the button after stop, one button pitch further on.
PITCH=$((STOP_X - START_X))
FORWARD=$(colour_centre "$LAST" '#0000C0' $((STOP_X + PITCH / 2)) 0 "$PITCH" "$BAR_ROWS")
check "the frame advance button is found" test -n "$FORWARD"
read -r FORWARD_X FORWARD_Y <<<"${FORWARD:-0 0}"
click_at "$W" "$FORWARD_X" "$FORWARD_Y"
moved_from_stop() {
    shoot
    view_of "$LAST" "$E2E_TMP/now_view.png"
    theta_of "$LAST" "$E2E_TMP/now_theta.png"
    ! same_pixels "$E2E_TMP/now_view.png" "$E2E_TMP/stopped_view.png" &&
        ! same_pixels "$E2E_TMP/now_theta.png" "$E2E_TMP/stopped_theta.png"
}
check "frame advance moves the cam and the angle" wait_for 10 moved_from_stop
check "once: the picture then stays" still

# Frame back, one pitch further: the cam returns to where it stood.
click_at "$W" $((FORWARD_X + PITCH)) "$FORWARD_Y"
back_at_stop() {
    shoot
    view_of "$LAST" "$E2E_TMP/now_view.png"
    theta_of "$LAST" "$E2E_TMP/now_theta.png"
    same_pixels "$E2E_TMP/now_view.png" "$E2E_TMP/stopped_view.png" &&
        same_pixels "$E2E_TMP/now_theta.png" "$E2E_TMP/stopped_theta.png"
}
check "frame back returns to the stopped picture" wait_for 10 back_at_stop

# The rotation menu: its first enabled item is start while stopped and stop while
# turning, so Alt+R and Enter starts and the same again stops.
press "$W" alt+r Return
check "start from the rotation menu" wait_for 10 turning
press "$W" alt+r Return
check "stop from the rotation menu" wait_for 10 still

check "exit" exit_by_menu "$W"
finish
