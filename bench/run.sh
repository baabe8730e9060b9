#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR/../scripts
# Builds what the benchmarks need and prints their figures:
#
#   bench/run.sh [RUNS]
#
# RUNS start-ups (at least 10; default 15) of a minimal Qt 6 window and of
# ぽこぽこ95 in three cases each, interleaved, on an X server with openbox of
# its own: a fresh HOME; ten programs found here, with theme icons, on page 1
# of an existing settings file; the same on a first start, with no icon
# cache. For each, the time to the first mapped window and to the complete
# paint of the slots, resident and proportional memory, threads and shared
# libraries; then idle CPU, wakeups and threads over 30 s, beside the
# minimal window alone, with a 100 ms timer, and with that timer and a
# repaint once a second. After them a real click on a slot to the started
# program's first instruction beside a bare posix_spawn, the association
# lookup cold and warm, the settings-store benchmarks, and the memory kept
# by 1000 openings and closings of each dialog. Figures are reported beside
# their targets; a missed target does not fail the run.
set -euo pipefail
# shellcheck source=../scripts/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"

runs=${1:-15}
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 10)); then
  die "RUNS must be a number of at least 10"
fi

"$scripts_dir/setup.sh" -DPOKO_BENCH=ON
"$source_dir/tests/harness/with_display.sh" "$source_dir/bench/process_figures.sh" \
  "$build_dir/bin" "$runs"
echo
"$source_dir/tests/harness/with_display.sh" "$build_dir/bin/click_to_exec" \
  "$build_dir/bin/pokopoko95" "$build_dir/bin/exec_stamp" 20
echo
"$build_dir/bin/assoc_bench"
echo
# Beside the build, on a real disk, so that the durable save is measured.
TMPDIR=$build_dir "$build_dir/bin/store_bench"
echo
"$source_dir/tests/harness/with_display.sh" "$build_dir/bin/dialog_cycles" 1000
