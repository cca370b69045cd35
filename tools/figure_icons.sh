#!/usr/bin/env bash
# Renders the icons that are made from figures (tools/figure_icon.py), so rerun this after a
# skin or a boss figure changes:
#  - every skin of data/anim/ball.json (setup pose) to data/art/ball_icons/ball_<skin>.svg, for
#    the ball catalogue, the reward page and the shop;
#  - each boss's portrait on a cream disc to data/art/bosses/boss<N>_icon.svg, the boss's
#    picture in its heart bar.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
icon="$root/tools/figure_icon.py"
rm -f "$root"/data/art/ball_icons/ball_*.svg
python3 "$icon" ball --all-skins --size 96 --pad 3 --out-dir "$root/data/art/ball_icons" --prefix ball_
for n in 1 2 3 4 5; do
  python3 "$icon" "boss$n" --pose Idle@0 --size 96 --pad 8 --disc "#FFF4DC" \
    --out "$root/data/art/bosses/boss${n}_icon.svg"
done
