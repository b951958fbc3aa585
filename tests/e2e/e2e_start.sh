# Whole program: start untitled, start with a cam file (caption and red contour on the
# screen), and the profile beside the executable written at exit. The started program maps
# no OpenCASCADE: the solid module is loaded on the first STEP or STL.
source "$(dirname "$0")/harness.sh"

start_x
install_app

# Without an argument: an untitled document.
start_window "untitled window comes up" "^無題 - Lobrix$"
check "the started program maps no OpenCASCADE" eval '! grep -q libTK "/proc/$APP_PID/maps"'
check "no profile before exit" test ! -e "$PROFILE"
check "exit from the file menu ends the program" exit_by_menu "$W"

# The 18 keys of a first run with all defaults, sound keys first.
cat >"$E2E_TMP/expected.ini" <<'INI'
Sound=0
WaveCalc=0
WaveBit=8
WaveSample=8000
WaveAmp=50
WaveFreq=1000
WaveRotSc=300
WaveAngSc=40
rpm=10.000000
LinkLen=70.000000
CamScale=1.000000
CurveScale=1.000000
Color0=0,0
Color1=255,0
Color2=32768,0
Color3=16711680,0
Color4=50688,0
Color5=16711935,0
INI
option_keys() { # the lines of section [Option], without CR
    tr -d '\r' <"$1" | awk '/^\[/{on=($0=="[Option]"); next} on && NF'
}
check "profile is written beside the executable" test -f "$PROFILE"
check "profile holds the 18 keys in order" \
    diff <(option_keys "$PROFILE") "$E2E_TMP/expected.ini"
check "nothing is written in the start directory" test ! -e "$E2E_TMP/lobrix.ini"

# With a cam file: its name in the caption and the red cam on the screen.
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/"
start_window "caption names the file" "^cycloid-roller.txt - Lobrix$" \
    "$E2E_TMP/cams/cycloid-roller.txt"
cam_drawn() {
    screenshot "$E2E_TMP/cam.png" &&
        [ "$(pixels_of "$E2E_TMP/cam.png" '#FF0000')" -gt 500 ]
}
check "the cam contour is drawn in red" wait_for 10 cam_drawn
echo "red pixels: $(pixels_of "$E2E_TMP/cam.png" '#FF0000')"
check "the roller is drawn in dark green" \
    test "$(pixels_of "$E2E_TMP/cam.png" '#008000')" -gt 50
check "exit again" exit_by_menu "$W"

finish
