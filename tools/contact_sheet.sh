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
convert "$work/sheet.png" -depth 8 -colors 256 -define png:compression-level=9 "$root/docs/contact_sheet.png"
"$root/tools/figure_sheet.sh" ball "$root/docs/contact_sheet_skins.png"
ls -l "$root/docs/contact_sheet.png" "$root/docs/contact_sheet_skins.png"
# Key poses of the other figures, one row each.
rows=()
for pose in "gate|Idle@0 Open@1 Opened@0.5 Idle@0/Factory Open@1/Factory" "checkpoint|Idle@0 Reach@0.3 Reached@0.2" "present|Close@0 Open@0.45 Open@0.7" \
            "banner_win|Start@0.3 Loop@0" "banner_lose|Loop@0" "gun|Idle@0 Fire@0.08" "walker|Walk@0.15 Die@0.1" \
            "chaser|Chase@0.1" "bomb|Walk@0.15 Attack@0.7" "tutorial|Idle@0 Tap@0.3 Tap@0.5 Hold@0.9" \
            "wheel_lights|Alternate@0 Chase@0.3 Win@0"; do
  "$root/tools/figure_sheet.sh" "${pose%%|*}" "$work/row_${#rows[@]}.png" "${pose#*|}" >/dev/null
  rows+=("$work/row_${#rows[@]}.png")
done
montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#EAF6FF' "$work/figs.png"
convert "$work/figs.png" -depth 8 -colors 256 "$root/docs/contact_sheet_figures.png"
ls -l "$root/docs/contact_sheet_figures.png"
# The bosses, their creep and their portal: one row per figure, its clips at telling moments.
rows=()
for pose in "boss1|Idle@0 ATK_Start@0.32 ATK@0.1 ATK_End@0.42 Shock@0 Hit@0.06 Die@0.6 Happy@0.4" \
            "boss2|Idle@0.25 Hop@0.15 Hop@0.3 ATK_End@0.02 Shock@0 Hit@0.06 Die@0.5 Happy@0.2" \
            "boss3|Idle@0 ATK_Start@0.2 ATK_Start_II@0.4 ATK_II@0.1 ATK_End_II@0.2 Shock@0 Hit@0.06 Die@0.7" \
            "boss3_creep|Walk@0.12 Chase@0.1 Spawn@0.15 Die@0.1 Happy@0.2" \
            "boss4|Idle@0 Skill_1@0.4 Laser@0.1 Skill_2@0.5 Dive@0.1 EndSkill_2@0.8 Shock@0 Dead@1.2" \
            "boss5|Idle@0 Walk@0.22 ATK_Start@0.3 ATK_End@0.1 Shock@0 Hit@0.06 Die@0.8 Happy@0.2" \
            "boss_gate|Start@0.2 Start@0.45 Loop@0.3 End@0.2 End@0.5"; do
  "$root/tools/figure_sheet.sh" "${pose%%|*}" "$work/boss_${#rows[@]}.png" "${pose#*|}" >/dev/null
  rows+=("$work/boss_${#rows[@]}.png")
done
montage "${rows[@]}" -tile 1x -geometry +0+0 -background '#EAF6FF' "$work/bosses.png"
convert "$work/bosses.png" -depth 8 -colors 256 "$root/docs/contact_sheet_bosses.png"
ls -l "$root/docs/contact_sheet_bosses.png"
