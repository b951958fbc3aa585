# Whole program: 表示 → グラフ opens the plots window with its lanes drawn; open at exit, it
# comes up again at the next start where it was left, in English as well; closed at exit, it
# stays closed.
source "$(dirname "$0")/harness.sh"

start_x
install_app
copy_example cycloid-roller.txt
printf '[Dynamics]\nMass=0.5\nSpring=2\nPreload=20\nDamping=0.05\nLoad=0\n' >>"$CAM"

MAIN="^cam.txt - Lobrix$"
PLOTS="^Lobrix - グラフ$"
place_is() { [ "$(window_box "$1")" = "$2" ]; }
put() {
    xdotool windowsize "$1" "$4" "$5"
    xdotool windowmove "$1" "$2" "$3"
    wait_for 10 place_is "$1" "$2 $3 $4 $5"
}

start_window "the file opens" "$MAIN" "$CAM"
park_pointer
check "no plots window at a first start" no_window "$PLOTS"
press "$W" alt+v g
check "表示 → グラフ opens it" wait_for 10 has_window "$PLOTS"
P=$(window_named "$PLOTS")
check "it is moved and resized" put "$P" 500 40 760 740
sleep 1
screenshot "$E2E_TMP/plots-ja.png" "$P"
# Each lane's curve in its colour: lift, velocity, acceleration, contact force.
for colour in '#1f77b4' '#d62728' '#2ca02c' '#17becf'; do
    check "a lane drawn in $colour" test "$(pixels_of "$E2E_TMP/plots-ja.png" "$colour")" -gt 100
done
check "exit with the plots window open" exit_by_menu "$W"
check "its place is in [Windows]" grep -q '^PlotsOpen=1' "$PROFILE"

start_window "the second start" "$MAIN" "$CAM"
park_pointer
check "the plots window comes up by itself" wait_for 15 has_window "$PLOTS"
P=$(window_named "$PLOTS")
echo "plots window $(window_box "$P")"
check "where it was left, as large" wait_for 10 place_is "$P" "500 40 760 740"
press "$W" alt+v g
check "表示 → グラフ closes it" wait_for 10 no_window "$PLOTS"
check "exit with it closed" exit_by_menu "$W"
check "closed in the profile" grep -q '^PlotsOpen=0' "$PROFILE"

sed -i 's/^PlotsOpen=0/PlotsOpen=1/' "$PROFILE"
start_window "an English start" "$MAIN" --lang en "$CAM"
park_pointer
check "the plots window comes up in English" wait_for 15 has_window "^Lobrix - Plots$"
screenshot "$E2E_TMP/plots-en.png" "$(window_named "^Lobrix - Plots$")"
check "exit" exit_by_menu "$W"
finish
