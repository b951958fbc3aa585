# Whole program: a file opens fitted to the window (a cam of Rg 20 fills the view instead
# of a speck in it); one notch of the wheel zooms the drawing by 1.25 about the pointer,
# the cam's edges keeping their places relative to it; and after zooming in, another file
# opens whole again, not clipped.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
{
    printf 'Lobrix 1.6\r\n'
    printf '20.000000 5.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 16711935 0\r\n'
    printf '4\n120.000000 8.000000 3\r\n180.000000 8.000000 3\r\n300.000000 0.000000 3\r\n360.000000 0.000000 3\r\n\r\n'
} >"$E2E_TMP/cams/small.txt"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/large.txt"

SHOT="$E2E_TMP/main.png"
# red_box: "left top width height" of the cam's red pixels in the window's picture.
red_box() {
    screenshot "$SHOT" "$W" &&
        convert "$SHOT" -alpha off -fill black +opaque '#FF0000' -format '%@' info: |
        sed 's/[x+]/ /g' | awk '{print $3, $4, $1, $2}'
}
near() { # near A B SLACK
    local d=$(($1 - $2))
    [ "${d#-}" -le "$3" ] || { echo "     $1 is not within $3 of $2"; return 1; }
}

start_window "the small cam opens" "^small.txt - Lobrix" "$E2E_TMP/cams/small.txt"
park_pointer
read -r _ _ WIDTH HEIGHT <<<"$(window_box "$W")"
drawn() { [ -n "$(red_box)" ] && [ "$(red_box | awk '{print $4}')" -gt 1 ]; }
check "the cam is drawn" wait_for 10 drawn
read -r L T CW CH <<<"$(red_box)"
echo "     the Rg 20 cam: ${CW} x ${CH} px at ($L, $T) in a ${WIDTH} x ${HEIGHT} window"
check "the Rg 20 cam is drawn large: over 200 px high" test "$CH" -gt 200
check "and whole, inside the window" test "$L" -gt 0 -a "$T" -gt 0 \
    -a $((L + CW)) -lt "$WIDTH" -a $((T + CH)) -lt "$HEIGHT"

# One notch up (button 4) with the pointer left of the cam's middle and near its bottom,
# so that the zoomed cam still clears the status bar.
PX=$((L + CW / 3)) PY=$((T + CH * 9 / 10))
xdotool mousemove --window "$W" "$PX" "$PY" click 4
park_pointer
zoomed() { [ "$(red_box | awk '{print $3}')" -gt $((CW + CW / 8)) ]; }
check "one notch zooms in" wait_for 10 zoomed
read -r L2 T2 CW2 CH2 <<<"$(red_box)"
echo "     after a notch: ${CW2} x ${CH2} px at ($L2, $T2), pointer at ($PX, $PY)"
check "by 1.25 across" near $((CW2 * 100)) $((CW * 125)) $((4 * 125))
check "by 1.25 up and down" near $((CH2 * 100)) $((CH * 125)) $((4 * 125))
check "the left edge keeps its place relative to the pointer" \
    near $(((PX - L2) * 100)) $(((PX - L) * 125)) $((3 * 125))
check "so does the top edge" near $(((PY - T2) * 100)) $(((PY - T) * 125)) $((3 * 125))
check "and the bottom edge" near $(((T2 + CH2 - PY) * 100)) $(((T + CH - PY) * 125)) $((3 * 125))
check "the right edge too" near $(((L2 + CW2 - PX) * 100)) $(((L + CW - PX) * 125)) $((3 * 125))

# Three more notches in, then the large cam: it opens fitted, not clipped.
for i in 1 2 3; do
    xdotool mousemove --window "$W" "$PX" "$PY" click 4
    sleep 0.2
done
park_pointer
open_file "$W" "$E2E_TMP/cams/large.txt"
check "the large cam opens" wait_for 10 has_window "^large.txt - Lobrix"
park_pointer
sleep 0.5
read -r L3 T3 CW3 CH3 <<<"$(red_box)"
echo "     the large cam after the zoom: ${CW3} x ${CH3} px at ($L3, $T3)"
check "whole, inside the window" test "$L3" -gt 0 -a "$T3" -gt 0 \
    -a $((L3 + CW3)) -lt "$WIDTH" -a $((T3 + CH3)) -lt "$HEIGHT"
check "and filling it: over 200 px high" test "$CH3" -gt 200
read -r _ _ W2 H2 <<<"$(window_box "$W")"
check "the window kept its size" test "$W2 x $H2" = "$WIDTH x $HEIGHT"
check "exit" exit_by_menu "$W"
finish
