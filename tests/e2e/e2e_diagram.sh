# Whole program: the cam curve diagram window, shown from the main window's view menu
# beside the main window, plots lift, velocity and acceleration; its own menu and the
# main menu toggle the same curves; its cursor follows a frame step; the main menu hides it.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/"

FIG="^Lobrix - ｶﾑ曲線図$"
start_window "the file opens" "^cycloid-roller.txt - Lobrix$" "$E2E_TMP/cams/cycloid-roller.txt"
park_pointer
check "the diagram window starts hidden" no_window "$FIG"

press "$W" alt+v c
check "the view menu shows the diagram window" wait_for 10 has_window "$FIG"
D=$(window_named "$FIG")
beside_main() {
    local mx my mw mh dx dy dw dh
    read -r mx my mw mh <<<"$(window_box "$W")"
    read -r dx dy dw dh <<<"$(window_box "$D")"
    [ "$dx" -eq $((mx + mw)) ] && [ "$dy" -eq "$my" ]
}
check "it stands at the main window's right edge, level with its top" wait_for 10 beside_main
echo "main window $(window_box "$W"), diagram $(window_box "$D")"

# Curve colours of the default slots: lift black, velocity green, acceleration magenta.
SHOT="$E2E_TMP/fig.png"
count() { pixels_of "$SHOT" "$1"; }
plotted() { # plotted MIN_BLACK MIN_GREEN MIN_MAGENTA
    screenshot "$SHOT" "$D" &&
        [ "$(count '#000000')" -ge "$1" ] && [ "$(count '#00C600')" -ge "$2" ] &&
        [ "$(count '#FF00FF')" -ge "$3" ]
}
check "the three curves are plotted" wait_for 10 plotted 1000 200 400
BLACK=$(count '#000000')
GREEN=$(count '#00C600')
MAGENTA=$(count '#FF00FF')
echo "black $BLACK, green $GREEN, magenta $MAGENTA"

# Velocity off from the diagram window's own menu: the green curve goes, the
# acceleration drawn over it stays exactly as it was.
press "$D" alt+v v
no_green() {
    screenshot "$SHOT" "$D" && [ "$(count '#00C600')" -eq 0 ]
}
check "velocity off from the diagram's own menu removes the green curve" wait_for 10 no_green
check "the magenta curve is untouched" test "$(count '#FF00FF')" -eq "$MAGENTA"

# Back on from the main window's menu: View, last item (the kind sub-menu), its second item.
press "$W" alt+v Up Right Down Return
green_back() {
    screenshot "$SHOT" "$D" && [ "$(count '#00C600')" -eq "$GREEN" ]
}
check "velocity on from the main menu brings the same green curve back" wait_for 10 green_back

# Displacement off: the black curve goes, the frame and the labels stay.
press "$D" alt+v d
fewer_black() {
    screenshot "$SHOT" "$D" && [ "$(count '#000000')" -lt $((BLACK - 100)) ] &&
        [ "$(count '#000000')" -gt 300 ]
}
check "displacement off leaves the axes without the black curve" wait_for 10 fewer_black
press "$D" alt+v d
check "and on again" wait_for 10 plotted 1000 200 400

# The cursor stands on the frame's left edge at 0 degrees; one frame advance from the
# rotation menu (start is its first item, disabled stop is skipped) moves it into the
# white plot, where it shows in the link colour, blue.
press "$W" alt+r Down Return
cursor_moved() {
    screenshot "$SHOT" "$D" && [ "$(count '#0000FF')" -gt 100 ]
}
check "a frame advance moves the diagram's cursor" wait_for 10 cursor_moved

# Hidden again from the main menu; shown again it keeps its curves.
press "$W" alt+v c
check "the view menu hides the diagram window" wait_for 10 no_window "$FIG"
check "the main window stays" has_window "^cycloid-roller.txt - Lobrix$"
press "$W" alt+v c
check "shown again" wait_for 10 has_window "$FIG"
D=$(window_named "$FIG")
check "with its curves and its cursor" wait_for 10 plotted 1000 200 400
check "and the cursor where it was" test "$(count '#0000FF')" -gt 100

check "exit with the diagram window open" exit_by_menu "$W"
finish
