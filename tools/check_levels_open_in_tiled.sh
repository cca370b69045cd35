#!/bin/sh
# Opens every level in the Tiled editor (Debian's `tiled`, no display needed) with the
# game's object types (data/levels/ballquest.objecttypes.xml, written by
# `ballquest --export-tiled-project`): each level is exported with its objects' types
# resolved, so every member of every class is written out as a property. With the game's
# executable as the second argument, the resolved levels (in a copy of the data folder) must
# then pass `ballquest --lint`: every generated name, type and default is one the level
# loader accepts.
# Usage: tools/check_levels_open_in_tiled.sh [DATA_DIR] [BALLQUEST]   (default: the data/ next to tools/)
set -u
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "${1:-"$here/../data"}" && pwd)
game=${2:-}
if ! command -v tiled >/dev/null 2>&1; then
  echo "check_levels_open_in_tiled: tiled is not installed (apt-get install -y tiled)" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM
cp -r "$data" "$out/data"
# Tiled 1.8 on the command line reads object types from its data folder as objecttypes.xml.
# One level below the data folder, as in data/levels, so the types' file defaults
# ("../art/...") point at the same files.
types="$data/levels/ballquest.objecttypes.xml"
if [ -f "$types" ]; then
  mkdir -p "$out/data/tiled"
  cp "$types" "$out/data/tiled/objecttypes.xml"
fi
export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME="$out/data"
export XDG_CONFIG_HOME="$out/config"
mkdir -p -m 700 "$out/runtime"
export XDG_RUNTIME_DIR="$out/runtime"
count=0
failed=0
for level in "$data"/levels/*/*.tmj; do
  [ -e "$level" ] || continue
  count=$((count + 1))
  # Exported from the copy next to itself, so Tiled keeps its relative paths, then put in its place.
  copy="$out/data/${level#"$data"/}"
  target="${copy%.tmj}.resolved"
  if ! tiled --resolve-types-and-properties --export-map json "$copy" "$target" >"$out/log" 2>&1 ||
    [ ! -s "$target" ]; then
    echo "$level: Tiled cannot open it:" >&2
    sed 's/^/  /' "$out/log" >&2
    failed=$((failed + 1))
    continue
  fi
  if [ -f "$types" ] && [ "$(grep -c '"name"' "$target")" -le "$(grep -c '"name"' "$level")" ]; then
    echo "$level: Tiled opened it without the game's object types (no member was resolved)" >&2
    failed=$((failed + 1))
  fi
  mv "$target" "$copy"
done
echo "check_levels_open_in_tiled: $count level(s), $failed Tiled could not open with the game's types"
status=0
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ] || status=1
if [ -n "$game" ] && [ "$status" -eq 0 ]; then
  if ! "$game" --data "$out/data" --lint >"$out/lint" 2>&1; then
    echo "check_levels_open_in_tiled: the levels as Tiled writes them with every member resolved fail the checks:" >&2
    sed 's/^/  /' "$out/lint" >&2
    status=1
  else
    tail -1 "$out/lint"
  fi
fi
exit $status
