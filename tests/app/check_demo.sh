#!/bin/sh
# Runs the headless demo and checks that it passed every step and wrote its screenshots.
#   check_demo.sh BALLQUEST OUT_DIR
set -u
game=$1
out=$2
rm -rf "$out"
log="$out.log"
mkdir -p "$(dirname "$out")"
"$game" --demo --demo-out "$out" > "$log"
code=$?
cat "$log"
[ "$code" -eq 0 ] || { echo "check_demo: the demo exited with $code" >&2; exit 1; }
shots="01_home 02_level1_play 03_level1_win"
# Without network reachability the house network fills nothing and no interstitial shows.
if grep -q "demo: interstitial shown" "$log"; then
  shots="$shots 04_rewarded_video 10_interstitial_before_level4 12_level4_win"
else
  shots="$shots $(ls "$out" | grep -o '^[0-9]*_level4_win')"
fi
for shot in $shots; do
  f="$out/$shot.png"
  [ -s "$f" ] || { echo "check_demo: $f is missing" >&2; exit 1; }
  # A PNG starts with its eight-byte signature.
  [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "check_demo: $f is not a PNG" >&2; exit 1; }
done
grep -q "demo: finished: 4 levels won" "$log" || { echo "check_demo: the demo did not finish four levels" >&2; exit 1; }
echo "check_demo: demo passed, screenshots in $out"
