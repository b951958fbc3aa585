#!/usr/bin/env bash
# lobrix-cli report read back by poppler: pdftotext finds the design check's largest pressure
# angle and smallest contour radius as lobrix-cli check --json gives them, formatted the way
# the report prints them, the law names, the dynamics and every page's number; pdfinfo the
# page count; pdftoppm renders every page, none blank, and page 1 matches its reference
# picture (LOBRIX_UPDATE_REFERENCES=1 rewrites it). In English too, and bad arguments leave
# no file.
# usage: report_pdf.sh LOBRIX_CLI SOURCE_DIR
set -euo pipefail
cli=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

design=$work/roller.txt
cp "$src/examples/cycloid-roller.txt" "$design"
printf '[Dynamics]\nMass=0.5\nSpring=2\nPreload=20\nDamping=0.05\nLoad=0\n' >>"$design"
# A fixed date, so page 1 is the same picture every day.
export SOURCE_DATE_EPOCH=1798761600 # 2027-01-01
unset DISPLAY WAYLAND_DISPLAY
export TMPDIR=$work # where the design handed to the report program is kept meanwhile

# Named as given, without the temporary folder's name, so the title block is the same each run.
(cd "$work" && "$cli" report roller.txt -o ja.pdf 2>"$work/err") || fail "report: $(cat "$work/err")"
test ! -s "$work/err" || fail "report said: $(cat "$work/err")"
"$cli" check --json "$design" >"$work/check.json" || true
expected=$(/usr/bin/python3 - "$work/check.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
# As the check's summary prints them: degrees to 0.1, millimetres to 0.01.
print("最大 %.1f°" % c["pressure_angle"]["max"]["value"])
print("%.2f mm" % c["contour_radius_min"]["value"])
PY
)
pdftotext "$work/ja.pdf" "$work/ja.txt"
while IFS= read -r text; do
  grep -qF -- "$text" "$work/ja.txt" || fail "the report lacks \"$text\""
done <<<"$expected"
for text in "カム設計書" "ｻｲｸﾛｲﾄﾞ" "固有振動数" "縮尺 1:" "2027-01-01" "roller.txt" "従節の質量 m"; do
  grep -qF -- "$text" "$work/ja.txt" || fail "the report lacks \"$text\""
done
pages=$(pdfinfo "$work/ja.pdf" | sed -n 's/^Pages: *//p')
test "$pages" = 4 || fail "pdfinfo counts $pages pages, not 4"
for n in 1 2 3 4; do
  grep -qF -- "$n / 4 ページ" "$work/ja.txt" || fail "page $n has no number"
done

pdftoppm -r 30 -png "$work/ja.pdf" "$work/page"
shopt -s nullglob
rendered=("$work"/page-*.png)
test "${#rendered[@]}" = 4 || fail "pdftoppm rendered ${#rendered[@]} pages"
for png in "${rendered[@]}"; do
  mean=$(convert "$png" -colorspace Gray -format '%[fx:mean]' info:)
  /usr/bin/python3 -c "import sys; sys.exit(0 if float('$mean') < 0.995 else 1)" ||
    fail "$(basename "$png") is blank (mean $mean)"
done
reference=$src/tests/report/data/report-page1.png
if [ "${LOBRIX_UPDATE_REFERENCES:-0}" = 1 ]; then
  cp "$work/page-1.png" "$reference"
fi
differing=$(compare -metric AE -fuzz 25% "$reference" "$work/page-1.png" "$work/diff.png" 2>&1 || true)
if ! [ "$differing" -le 40 ] 2>/dev/null; then
  cp "$work/page-1.png" "$src/tests/report/data/report-page1.actual.png" || true
  fail "page 1 differs from its reference in $differing pixels"
fi

"$cli" report "$design" -o "$work/en.pdf" --lang en || fail "report --lang en"
pdftotext "$work/en.pdf" "$work/en.txt"
for text in "Cam design report" "Page 4 of 4" "Cycloid" "Natural frequency"; do
  grep -qF -- "$text" "$work/en.txt" || fail "the English report lacks \"$text\""
done

# With stress inputs: a contact-stress section whose figures are the check's, as printed
# (MPa to four figures, the angle to 0.1°, the safety factor to 0.01), and the stress lane
# with its allowable on the plots page.
stressed=$work/stressed.txt
cp "$design" "$stressed"
printf '[Stress]\nFaceWidth=8\nCamMaterial=steel\nRollerMaterial=hardened-steel\nCrownRadius=0\n' >>"$stressed"
"$cli" report "$stressed" -o "$work/stress.pdf" || fail "report with stress"
"$cli" check --json "$stressed" >"$work/stress.json" || true
pdftotext "$work/stress.pdf" "$work/stress.txt"
grep -qx "接触応力" "$work/stress.txt" || fail "the report has no contact-stress section"
while IFS= read -r text; do
  grep -qF -- "$text" "$work/stress.txt" || fail "the stress section lacks \"$text\""
done < <(/usr/bin/python3 - "$work/stress.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))["stress"]
print("最大 %.4g MPa (%.1f°)" % (s["max_mpa"]["value"], s["max_mpa"]["at"]))
print("許容 %.4g MPa" % s["allowable_mpa"])
print("安全率 %.2f" % s["safety_factor"])
print("面幅 %g mm" % s["materials"]["face_width_mm"])
print("許容応力を超える範囲なし")
print("許容 %.2f MPa" % s["allowable_mpa"])
PY
)
"$cli" report "$stressed" -o "$work/stress-en.pdf" --lang en || fail "report with stress --lang en"
pdftotext "$work/stress-en.pdf" "$work/stress-en.txt"
grep -qx "Contact stress" "$work/stress-en.txt" || fail "the English report has no stress section"

# An arm: its parameters with their units, and its swing in degrees in the tables.
"$cli" report "$src/examples/oscillating-roller.txt" -o "$work/arm.pdf" || fail "report of an arm"
pdftotext "$work/arm.pdf" "$work/arm.txt"
for text in "揺動ローラ従動節" "揺動中心距離 a" "腕の長さ L" "揺動中心の側" "揺動角 [°]" \
  "最大速度 [deg/deg]"; do
  grep -qF -- "$text" "$work/arm.txt" || fail "the arm's report lacks \"$text\""
done
a=$(sed -n 's/^PivotDistance=//p' "$src/examples/oscillating-roller.txt" | tr -d '\r')
grep -qF -- "$(printf '%.3f mm' "$a")" "$work/arm.txt" || fail "the arm's report lacks a = $a mm"

# Bad arguments: a clear message, status 1 or 2, and no file.
set +e
"$cli" report "$work/none.txt" -o "$work/bad1.pdf" 2>"$work/err1"; s1=$?
"$cli" report "$design" -o "$work/no/such/folder/bad2.pdf" 2>"$work/err2"; s2=$?
"$cli" report "$design" -o "$work/bad3.pdf" --lang fr 2>"$work/err3"; s3=$?
"$cli" report "$design" -o - >"$work/bad4.pdf" 2>"$work/err4"; s4=$?
set -e
test "$s1" = 1 && grep -q "no such file" "$work/err1" || fail "missing input: $s1 $(cat "$work/err1")"
test "$s2" = 1 && grep -q "cannot write" "$work/err2" || fail "bad output: $s2 $(cat "$work/err2")"
test "$s3" = 2 || fail "--lang fr: $s3"
test "$s4" = 2 && test ! -s "$work/bad4.pdf" || fail "-o -: $s4"
test ! -e "$work/bad1.pdf" && test ! -e "$work/bad3.pdf" || fail "a refused report left a file"
leftover=$(find "$work" -name "lobrix-report-*")
test -z "$leftover" || fail "a temporary design was left behind: $leftover"
echo "report_pdf: ok"
