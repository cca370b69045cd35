#!/bin/sh
# Draws docs/levels_contact_sheet.png: the lower part of each campaign level as --render-level
# draws it, two to a row, labelled. Usage: tools/levels_sheet.sh [BALLQUEST] LEVEL...
# (LEVEL as levels/factory/06.tmj).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bq=${BALLQUEST:-$root/build/app/ballquest}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
for level in "$@"; do
  name=$(echo "$level" | sed 's|levels/||; s|\.tmj$||')
  "$bq" --render-level "$level" --out "$work/full.png" >/dev/null 2>&1
  h=$(identify -format %h "$work/full.png")
  convert "$work/full.png" -gravity South -crop x400+0+0 +repage -resize 900x \
    -gravity North -background white -splice 0x22 -pointsize 18 -annotate +0+2 "$name" \
    "$work/$(printf %03d $i).png"
  i=$((i + 1))
done
montage "$work"/[0-9]*.png -tile 2x -geometry +4+4 -background white "$work/sheet.png"
convert "$work/sheet.png" -depth 8 -colors 256 -define png:compression-level=9 "$root/docs/levels_contact_sheet.png"
ls -l "$root/docs/levels_contact_sheet.png"
