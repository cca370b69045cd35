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
# Key poses of the other figures, one row each.
rows=()
for pose in "gate|Idle@0 Open@1 Opened@0.5" "checkpoint|Idle@0 Reach@0.3 Reached@0.2" "present|Close@0 Open@0.45 Open@0.7" \
            "banner_win|Start@0.3 Loop@0" "banner_lose|Loop@0" "gun|Idle@0 Fire@0.08" "walker|Walk@0.15 Die@0.1" \
            "chaser|Chase@0.1" "bomb|Walk@0.15 Attack@0.7"; do
  "$root/tools/figure_sheet.sh" "${pose%%|*}" "$work/row_${#rows[@]}.png" "${pose#*|}" >/dev/null
  rows+=("$work/row_${#rows[@]}.png")
done
montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#EAF6FF' "$work/figs.png"
convert "$work/figs.png" -colors 256 "$root/docs/contact_sheet_figures.png"
ls -l "$root/docs/contact_sheet_figures.png"
