# Whole program: the diagram and the design-check window, open at exit, come up again at
# the next start where they were left and as large; a window left partly off the screen
# comes back inside it; a closed one stays closed and keeps its place for the next 表示
# command; an edited profile's unreadable place leaves the default one. The places are kept
# in [Windows] of the profile, never in [Option].
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/"

MAIN="^cycloid-roller.txt - Lobrix$"
FIG="^Lobrix - ｶﾑ曲線図$"
CHECK="^Lobrix - 設計チェック$"
read -r SCREEN_W SCREEN_H <<<"$(xdotool getdisplaygeometry)"

# place_is WINDOW "X Y W H": the window stands there, that large.
place_is() { [ "$(window_box "$1")" = "$2" ]; }
# inside_screen WINDOW: the whole window is on the screen.
inside_screen() {
    local x y w h
    read -r x y w h <<<"$(window_box "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$SCREEN_W" ] &&
        [ $((y + h)) -le "$SCREEN_H" ]
}
# put WINDOW X Y W H: moves and resizes the window, and waits until it stands there.
put() {
    xdotool windowsize "$1" "$4" "$5"
    xdotool windowmove "$1" "$2" "$3"
    wait_for 10 place_is "$1" "$2 $3 $4 $5"
}

start_window "the file opens" "$MAIN" "$E2E_TMP/cams/cycloid-roller.txt"
park_pointer
check "a first start shows no diagram" no_window "$FIG"
check "and no check window" no_window "$CHECK"
press "$W" alt+v c
check "the diagram opens" wait_for 10 has_window "$FIG"
press "$W" alt+v k
check "the check window opens" wait_for 10 has_window "$CHECK"
D=$(window_named "$FIG")
C=$(window_named "$CHECK")
check "the diagram is moved and resized" put "$D" 40 430 360 330
check "the check window is moved and resized" put "$C" 620 60 600 560
echo "diagram $(window_box "$D"), check window $(window_box "$C")"
check "exit with both open" exit_by_menu "$W"
echo "profile:"; sed -n '/^\[Windows\]/,/^\[/p' "$PROFILE"
check "the places are in [Windows]" grep -q '^\[Windows\]' "$PROFILE"
check "and not in [Option]" test -z "$(sed -n '/^\[Option\]/,/^\[/p' "$PROFILE" | grep -E '^(Diagram|Check)')"

# start_with_both NAME: starts the program, checks that both windows come up by themselves
# and puts their ids in $D and $C.
start_with_both() {
    start_window "$1" "$MAIN" "$E2E_TMP/cams/cycloid-roller.txt"
    park_pointer
    check "$1: the diagram comes up by itself" wait_for 15 has_window "$FIG"
    check "$1: and the check window" wait_for 15 has_window "$CHECK"
    D=$(window_named "$FIG")
    C=$(window_named "$CHECK")
}

start_with_both "the second start"
echo "diagram $(window_box "$D"), check window $(window_box "$C")"
check "the diagram stands where it was left, as large" wait_for 10 place_is "$D" "40 430 360 330"
check "the check window too" wait_for 10 place_is "$C" "620 60 600 560"
screenshot "$E2E_TMP/reopened.png"
# The diagram draws its curves at the restored size: the lift curve's black and the frame.
check "the reopened diagram is drawn" test "$(screenshot "$E2E_TMP/fig.png" "$D" &&
    pixels_of "$E2E_TMP/fig.png" '#000000')" -gt 1000

# The check window closed, the diagram pushed half off the screen's bottom right corner.
press "$W" alt+v k
check "the check window closes" wait_for 10 no_window "$CHECK"
check "the diagram is moved off the screen's corner" \
    put "$D" $((SCREEN_W - 150)) $((SCREEN_H - 100)) 360 330
check "exit with the diagram open" exit_by_menu "$W"

start_window "the third start" "$MAIN" "$E2E_TMP/cams/cycloid-roller.txt"
park_pointer
check "the diagram comes up" wait_for 15 has_window "$FIG"
D=$(window_named "$FIG")
echo "diagram $(window_box "$D")"
check "inside the screen" wait_for 10 inside_screen "$D"
check "as large as it was" wait_for 10 eval '[ "$(window_box "$D" | cut -d" " -f3-)" = "360 330" ]'
sleep 1
check "the check window, closed at exit, stays closed" no_window "$CHECK"
press "$W" alt+v k
check "表示 → 設計チェック opens it" wait_for 10 has_window "$CHECK"
C=$(window_named "$CHECK")
check "where it was last" wait_for 10 place_is "$C" "620 60 600 560"
check "exit" exit_by_menu "$W"

# An edited profile: places that are no geometry. Both windows open, at their first places.
sed -i -e 's/^Diagram=.*/Diagram=not a place/' -e 's/^Check=.*/Check=AAAA/' \
    -e 's/^CheckOpen=.*/CheckOpen=1/' "$PROFILE"
start_with_both "a start with unreadable places"
beside_main() {
    local mx my mw mh dx dy dw dh
    read -r mx my mw mh <<<"$(window_box "$W")"
    read -r dx dy dw dh <<<"$(window_box "$D")"
    [ "$dx" -eq $((mx + mw)) ] && [ "$dy" -eq "$my" ] && [ "$dw" -eq 300 ]
}
check "the diagram at its first place beside the main window" wait_for 10 beside_main
check "the check window inside the screen" inside_screen "$C"
check "exit" exit_by_menu "$W"
finish
