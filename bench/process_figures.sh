#!/usr/bin/env bash
# The whole-process figures of ぽこぽこ95 beside a minimal Qt 6 window, run by
# bench/run.sh on an X server of its own (tests/harness/with_display.sh):
#
#   process_figures.sh BIN_DIR RUNS
#
# Start-ups alternate between the two programs, each with a fresh settings
# file; one start of each goes first, uncounted, to warm the caches.
set -euo pipefail

bin=$1 runs=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
settle_s=2 idle_s=30
started=0

# Starts PROGRAM once through the probe and prints the probe's line.
probe() {
  started=$((started + 1))
  if ! POKOPOKO_SETTINGS=$scratch/settings-$started.db \
    "$bin/process_probe" --settle "$settle_s" "$@" 2>"$scratch/log"; then
    cat "$scratch/log" >&2
    printf 'process_figures.sh: the probe failed for %s\n' "${*: -1}" >&2
    exit 1
  fi
}

field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }
median() {
  sort -n | awk '{ v[NR] = $1 } END { printf "%.1f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# "met" or "missed": VALUE LIMIT.
verdict() { awk -v value="$1" -v limit="$2" 'BEGIN { print value <= limit ? "met" : "missed" }'; }

probe -- "$bin/pokopoko95" >/dev/null
probe -- "$bin/minimal_window" >/dev/null
for ((run = 1; run <= runs; run++)); do
  probe -- "$bin/pokopoko95" >>"$scratch/launcher"
  probe -- "$bin/minimal_window" >>"$scratch/minimal"
done
idle=$(probe --idle "$idle_s" -- "$bin/pokopoko95")

launcher_map=$(field map_ms <"$scratch/launcher" | median)
minimal_map=$(field map_ms <"$scratch/minimal" | median)
ratio=$(awk -v a="$launcher_map" -v b="$minimal_map" 'BEGIN { printf "%.2f", a / b }')
launcher_mb=$(field rss_kb <"$scratch/launcher" | median | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')
minimal_mb=$(field rss_kb <"$scratch/minimal" | median | awk '{ printf "%.1f", $1 * 1024 / 1e6 }')
cpu=$(field cpu_percent <<<"$idle")

printf 'Whole-process figures, medians of %d start-ups each (Xvfb %s, openbox)\n' \
  "$runs" "$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9x]*\) pixels.*/\1/p')"
printf '  start to first mapped window   pokopoko95 %s ms, minimal Qt window %s ms: ratio %s (target <= 1.3, %s)\n' \
  "$launcher_map" "$minimal_map" "$ratio" "$(verdict "$ratio" 1.3)"
printf '  resident memory %s s after map  pokopoko95 %s MB (target <= 40 MB, %s); minimal Qt window %s MB\n' \
  "$settle_s" "$launcher_mb" "$(verdict "$launcher_mb" 40)" "$minimal_mb"
printf '  CPU over %s s idle             pokopoko95 %s %% of one core (target <= 0.3 %%, %s)\n' \
  "$idle_s" "$cpu" "$(verdict "$cpu" 0.3)"
