#!/bin/sh
# Solves every level with the game's solver and checks each replay it wrote: played twice
# with --replay, both runs must win and print the same outcome, coins, steps and final ball
# position. Prints a table (docs/PERFORMANCE.md keeps the figures).
# Usage: tools/solve_levels.sh [BALLQUEST] [--write] [--jobs N]
#   --write  put the replays next to the levels (data/levels/<theme>/NN.replay); otherwise
#            they go to a temporary folder and the shipped ones stay as they are
set -u
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../build/app/ballquest"
write=0
jobs=4
while [ $# -gt 0 ]; do
  case "$1" in
    --write) write=1 ;;
    --jobs) shift; jobs=$1 ;;
    *) game=$1 ;;
  esac
  shift
done
data="$here/../data"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM
status=0
echo "| Level | Solve (wall) | Won after | Steps | Coins | Segments | Replayed twice |"
echo "|---|---|---|---|---|---|---|"
for level in "$data"/levels/*/*.tmj; do
  rel=${level#"$data"/}
  name=$(basename "$rel" .tmj)
  if [ "$write" -eq 1 ]; then target="${level%.tmj}.replay"; else target="$out/$name.replay"; fi
  start=$(date +%s.%N)
  if ! "$game" --solve "$rel" --out "$target" --jobs "$jobs" >"$out/solve.log" 2>&1; then
    echo "| $name | failed | | | | | |"
    sed 's/^/    /' "$out/solve.log" | grep -v '^    solve ' >&2
    status=1
    continue
  fi
  end=$(date +%s.%N)
  wall=$(awk "BEGIN { print $end - $start }")
  line=$(grep '^solved' "$out/solve.log")
  segments=$(echo "$line" | sed -n 's/.* \([0-9]*\) segments.*/\1/p')
  played=$(echo "$line" | sed -n 's/.*won after \([0-9.]*\) s of play (\([0-9]*\) steps), coins \([0-9]*\).*/\1 \2 \3/p')
  first=$("$game" --replay "$target" 2>/dev/null | grep '^replay')
  second=$("$game" --replay "$target" 2>/dev/null | grep '^replay')
  same=no
  if [ -n "$first" ] && [ "$first" = "$second" ] && echo "$first" | grep -q ': won,'; then same=yes; else status=1; fi
  set -- $played
  printf '| %s | %.1f s | %s s | %s | %s | %s | %s |\n' "$name" "$wall" "$1" "$2" "$3" "$segments" "$same"
done
exit $status
