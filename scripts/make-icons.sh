#!/usr/bin/env bash
# Makes the hicolor theme's PNG icons from the program's own 32 x 32 icon,
# res/lobrix.xpm, into packaging/icons/<N>x<N>/lobrix.png. The PNGs are committed;
# run this again after the icon changes. Needs ImageMagick's convert.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/res/lobrix.xpm"
out="$root/packaging/icons"

for n in 16 22 24 32 48 64 128 256; do
    mkdir -p "$out/${n}x${n}"
    if (( n % 32 == 0 )); then
        # Whole multiples keep the drawing's pixels square and sharp.
        resize=(-filter point -resize "${n}x${n}")
    else
        # Other sizes: blow the pixels up sharply first, then average down, so thin
        # lines stay even instead of some pixels doubling and others not.
        resize=(-filter point -resize 704x704 -scale "${n}x${n}")
    fi
    # -strip: no time stamps or other metadata, so the files only change with the icon.
    convert "$src" -background none "${resize[@]}" -strip \
        -define png:exclude-chunks=date,time "PNG32:$out/${n}x${n}/lobrix.png"
done
