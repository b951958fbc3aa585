# Whole program: Save As under a name ending in .wav writes one revolution of the tone as
# a PCM WAV file, with the sound switched off; the caption follows the new name and the
# sound switch stays off in the profile.
source "$(dirname "$0")/harness.sh"

start_x
install_app
mkdir -p "$E2E_TMP/cams"
CAM="$E2E_TMP/cams/cycloid-roller.txt"
cp "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt" "$CAM"
WAV="$E2E_TMP/cams/tone.wav"

start_window "the file opens" "^cycloid-roller.txt - Lobrix$" "$CAM"

open_save_as "$W" D
type_in "$D" "$WAV"
press "$D" Return
check "the caption follows the new name" wait_for 10 has_window "^tone.wav - Lobrix$"

# One revolution at the file's speed (degrees per second, the 6th number of line 2) in
# the defaults, 8000 samples per second of one byte: L = RoundInt(8000 * 360 / Speed).
SPEED=$(sed -n 2p "$CAM" | tr -d '\r' | awk '{print $6}')
L=$(awk -v s="$SPEED" 'BEGIN {x = 8000 * 360 / s; print (x < 0 ? -int(-x + 0.5) : int(x + 0.5))}')
echo "speed $SPEED degrees per second, $L sample bytes"
full_size() { [ -f "$WAV" ] && [ "$(stat -c %s "$WAV")" -eq $((44 + L)) ]; }
check "the file holds the header and one revolution" wait_for 10 full_size
check "no text file beside it" test ! -e "$WAV.txt"

bytes() { # bytes OFFSET COUNT: the file's bytes as text
    dd if="$WAV" bs=1 skip="$1" count="$2" 2>/dev/null
}
u32() { # u32 OFFSET: an unsigned little-endian 32-bit number
    od -A n -t u4 -j "$1" -N 4 --endian=little "$WAV" | tr -d ' '
}
u16() { od -A n -t u2 -j "$1" -N 2 --endian=little "$WAV" | tr -d ' '; }
check "it starts with RIFF" test "$(bytes 0 4)" = "RIFF"
check "the RIFF size is L + 36" test "$(u32 4)" = $((L + 36))
check "WAVE and the format chunk follow" test "$(bytes 8 8)" = "WAVEfmt "
check "16 bytes of PCM format, one channel" test "$(u32 16) $(u16 20) $(u16 22)" = "16 1 1"
check "8000 samples and bytes per second, 1 byte blocks of 8 bits" \
    test "$(u32 24) $(u32 28) $(u16 32) $(u16 34)" = "8000 8000 1 8"
check "the data chunk holds L bytes" test "$(bytes 36 4) $(u32 40)" = "data $L"
check "the first sample is the zero level of 8-bit sound" \
    test "$(od -A n -t u1 -j 44 -N 1 "$WAV" | tr -d ' ')" = 128
check "the tone is not silent" \
    test "$(od -A n -t u1 -j 44 -v "$WAV" | tr -s ' ' '\n' | grep -v '^$' | sort -u | wc -l)" -gt 10
check "lobrix-cli writes the same bytes for the same cam" \
    "$LOBRIX_CLI_BIN" wav "$CAM" -o "$E2E_TMP/cli.wav"
check "byte for byte" cmp "$WAV" "$E2E_TMP/cli.wav"
check "the cam file opened is left alone" \
    cmp -s "$CAM" "$LOBRIX_SOURCE_DIR/examples/cycloid-roller.txt"

check "exit" exit_by_menu "$W"
check "the profile is written" test -f "$PROFILE"
check "the sound stays off in the profile" grep -qx 'Sound=0' <(tr -d '\r' <"$PROFILE")
finish
