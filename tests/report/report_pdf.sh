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
