#!/bin/sh
# Exports every level with the Tiled editor (Debian's `tiled`, no display needed) to check
# that each still opens in it. Tiled only refuses unparsable files (a missing template still
# exports), so `ballquest --lint` stays the real check of the levels' content.
# Usage: tools/check_levels_open_in_tiled.sh [DATA_DIR]   (default: the data/ next to tools/)
set -u
here=$(cd "$(dirname "$0")" && pwd)
data=${1:-"$here/../data"}
if ! command -v tiled >/dev/null 2>&1; then
  echo "check_levels_open_in_tiled: tiled is not installed (apt-get install -y tiled)" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out}"
count=0
failed=0
for level in "$data"/levels/*/*.tmj; do
  [ -e "$level" ] || continue
  count=$((count + 1))
  rm -f "$out/level.json"
  if ! tiled --export-map json "$level" "$out/level.json" >"$out/log" 2>&1 || [ ! -s "$out/level.json" ]; then
    echo "$level: Tiled cannot open it:" >&2
    sed 's/^/  /' "$out/log" >&2
    failed=$((failed + 1))
  fi
done
echo "check_levels_open_in_tiled: $count level(s), $failed Tiled could not open"
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ]
