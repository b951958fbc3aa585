# Whole program: a long finding in the status bar's message pane leaves the main window
# its size: an undercut, and a cam whose pressure angle leaves the limit in some two
# thousand ranges; the window keeps its width and the cam is still drawn inside it.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$E2E_TMP/cams/plain.txt"
cp "$LOBRIX_SOURCE_DIR/examples/undercut-roller.txt" "$E2E_TMP/cams/undercut.txt"
# 1000 steep cycloidal rises and falls of 3 mm in 0.36 degrees each: every one of them
# over the limit.
{
    printf 'Lobrix 1.6\r\n'
    printf '100.000000 20.000000 0.000000 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 16711935 0\r\n'
    printf '1000\n'
    for i in $(seq 1 1000); do
        printf '%d.%02d0000 %d.000000 3\r\n' $((i * 36 / 100)) $((i * 36 % 100)) $((3 * (i % 2)))
    done
    printf '\r\n'
} >"$E2E_TMP/cams/ranges.txt"

start_window "the plain cam opens" "^plain.txt - Lobrix" "$E2E_TMP/cams/plain.txt"
park_pointer
sleep 0.5
read -r _ _ WIDTH HEIGHT <<<"$(window_box "$W")"
echo "     the window: $WIDTH x $HEIGHT"

SHOT="$E2E_TMP/main.png"
red_inside() {
    screenshot "$SHOT" "$W" && [ "$(pixels_of "$SHOT" '#FF0000')" -gt 300 ]
}

for name in undercut ranges; do
    open_file "$W" "$E2E_TMP/cams/$name.txt"
    check "$name.txt opens" wait_for 20 has_window "^$name.txt - Lobrix"
    park_pointer
    sleep 1
    read -r _ _ W2 H2 <<<"$(window_box "$W")"
    check "$name.txt: the window keeps its size ($W2 x $H2)" test "$W2 x $H2" = "$WIDTH x $HEIGHT"
    check "$name.txt: the cam is drawn in the window" wait_for 10 red_inside
    cp "$SHOT" "$E2E_TMP/$name.png"
done
check "exit" exit_by_menu "$W"
finish
