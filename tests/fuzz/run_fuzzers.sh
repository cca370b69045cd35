#!/usr/bin/env bash
# Runs the libFuzzer targets of BUILD_DIR (built with -DBQ_FUZZ=ON) for SECONDS each, as many
# at once as JOBS, and prints one line per target: runs, coverage, findings. Exit 1 when a
# target found a crash, a hang or a broken promise (the input is kept under
# BUILD_DIR/fuzz-findings/<target>/; add it to tests/fuzz/corpus/<target>/ once fixed).
#   tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS JOBS [TARGET...]
# Seeds: tests/fuzz/corpus/<target>/ (hand-made and regression inputs) and the shipped data
# files each reader reads (the table below). What a run learns is kept in
# BUILD_DIR/fuzz-corpus/<target>/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=$2 jobs=$3
shift 3

declare -A shipped=(
  [prefs_file]=""
  [record_text]=""
  [template]="data/templates data/scenes"
  [tiled_map]="data/levels/grassfield/*.tmj tests/engine/level/data/levels/test/*.tmj"
  [tiled_tj]="data/levels/tiled/*.tj tests/engine/level/data/tiled/*.tj"
  [tiled_tx]="tests/engine/level/data/tiled/*.tx"
  [replay]="data/levels/grassfield/*.replay"
  [terms_csv]="data/loc/terms.csv"
  [settings_root]="data/settings/root.json"
  [settings_services]="data/settings/services.json"
  [settings_ads]="data/settings/ads.json"
  [settings_input]=""
  [settings_sound_themes]="data/settings/sound_themes.json"
  [settings_physics]="data/settings/physics.json"
  [remote_config]=""
  [figure]="data/anim/*.json"
  [synth_recipe]="data/sound/*.recipe"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(printf '%s\n' "${!shipped[@]}" | sort))

run_one() {
  local t=$1 bin="$build/tests/fuzz/fuzz_$1"
  local work="$build/fuzz-corpus/$t" seeds="$build/fuzz-seeds/$t" found="$build/fuzz-findings/$t"
  local log="$build/fuzz-logs/$t.log"
  mkdir -p "$work" "$seeds" "$found" "$(dirname "$log")"
  rm -rf "${seeds:?}"/* "${found:?}"/*
  [ -d "tests/fuzz/corpus/$t" ] && cp -r "tests/fuzz/corpus/$t/." "$seeds/"
  local n=0
  for src in ${shipped[$t]}; do
    find $src -type f -name '*.*' 2>/dev/null | while read -r f; do cp "$f" "$seeds/shipped_$(echo "$f" | tr '/' '_')"; done
  done
  local status=0
  # -timeout: one input taking this long is a hang; -rss_limit_mb: a memory blow-up.
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$found/" "$work" "$seeds" > "$log" 2>&1 || status=$?
  local execs cov ft findings
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo 0)
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo 0)
  findings=$(find "$found" -type f | wc -l)
  printf 'fuzz %-22s %10s runs  cov %6s  ft %7s  findings %s%s\n' "$t" "$execs" "$cov" "$ft" "$findings" \
    "$([ "$status" -ne 0 ] && echo "  (exit $status, see $log)")"
  [ "$status" -eq 0 ] && [ "$findings" -eq 0 ]
}
export -f run_one
export build seconds
export shipped_decl="$(declare -p shipped)"

failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'eval "$shipped_decl"; run_one "$@"' _ {} || failed=1
exit $failed
