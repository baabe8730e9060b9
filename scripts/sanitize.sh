#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (-DPOKO_SANITIZE=ON, without the benchmarks) in a build folder of its own,
# build-sanitize/ (POKO_BUILD_DIR chooses another), and runs the whole test
# suite on it. Any sanitizer report fails the run, also one from a program a
# test started and did not watch to its end: the reports are written to
# sanitizer-reports/ in the build folder and printed after ctest's summary.
set -euo pipefail
# shellcheck disable=SC2034  # read by common.sh
build_folder=build-sanitize
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

reports=$build_dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Whole stacks on allocation, through the libraries too (slower, but a
# leak made inside Qt or GLib then shows which of our calls made it); the
# leak suppressions name library-internal losses only.
export ASAN_OPTIONS="log_path=$reports/asan:log_exe_name=1:fast_unwind_on_malloc=0"
ASAN_OPTIONS+=":detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$source_dir/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:log_exe_name=1:print_stacktrace=1"

# The README's test command on that build. GCC's sanitizer run times come
# with the compiler that it installs.
status=0
POKO_BUILD_DIR=$build_dir "$scripts_dir/test.sh" -DPOKO_BENCH=OFF -DPOKO_SANITIZE=ON || status=$?

shopt -s nullglob
found=("$reports"/*)
if ((${#found[@]})); then
  for report in "${found[@]}"; do
    printf -- '--- %s\n' "$report" >&2
    cat "$report" >&2
  done
  die "${#found[@]} sanitizer report(s), in $reports"
fi
exit "$status"
