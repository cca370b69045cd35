#!/bin/sh
# The table of every shipped level (ballquest --stats --markdown for each), for docs/LEVELS.md.
# Usage: tools/level_table.sh [BALLQUEST] [--update]
#   --update  replace the table between the "level-table" marks in docs/LEVELS.md
set -u
here=$(cd "$(dirname "$0")" && pwd)
game="$here/../build/app/ballquest"
update=0
for arg in "$@"; do
  case "$arg" in
    --update) update=1 ;;
    *) game=$arg ;;
  esac
done
data="$here/../data"
table=$(mktemp)
trap 'rm -f "$table" "$table.doc"' EXIT INT TERM
printf '%s\n' "| Level | Width | Route | Coins (value) | Hearts | Checkpoints | Best time | Tight inputs | Objects |" \
  "|---|---|---|---|---|---|---|---|---|" >"$table"
status=0
for level in "$data"/levels/*/*.tmj; do
  rel=${level#"$data"/}
  "$game" --stats "$rel" --markdown 2>/dev/null | sed "s#^| \([0-9]*\) |#| ${rel%/*}/\1 |#;s#^| levels/#| #" >>"$table" || status=1
done
if [ "$update" -eq 0 ]; then
  cat "$table"
  exit $status
fi
doc="$here/../docs/LEVELS.md"
awk -v table="$table" '
  /<!-- level-table -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /<!-- \/level-table -->/ { skip = 0 }
  !skip { print }' "$doc" >"$table.doc" && mv "$table.doc" "$doc"
grep -q '<!-- level-table -->' "$doc" || { echo "level_table: no <!-- level-table --> mark in $doc" >&2; exit 1; }
exit $status
