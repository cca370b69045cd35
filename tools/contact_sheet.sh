#!/usr/bin/env bash
# Rasterises every SVG under data/art into one labelled sheet, docs/contact_sheet.png,
# then poses the ball's 24 skins into docs/contact_sheet_skins.png.
# Tiles sit on a mid-tone checker so white and dark art both stay visible.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
tile=112
args=()
while IFS= read -r svg; do
  rel="${svg#"$root/data/art/"}"
  png="$work/$(echo "$rel" | tr '/' '_').png"
  rsvg-convert -w $tile -h $tile --keep-aspect-ratio "$svg" -o "$png"
  args+=(-label "${rel%.svg}" "$png")
done < <(find "$root/data/art" -name '*.svg' | sort)
montage "${args[@]}" -tile 12x -geometry ${tile}x${tile}+4+4 -background '#D8E4F0' \
  -font DejaVu-Sans -pointsize 10 "$work/sheet.png"
convert "$work/sheet.png" -colors 256 -define png:compression-level=9 "$root/docs/contact_sheet.png"
"$root/tools/figure_sheet.sh" ball "$root/docs/contact_sheet_skins.png"
ls -l "$root/docs/contact_sheet.png" "$root/docs/contact_sheet_skins.png"
