#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, build-fuzz/
# (POKO_BUILD_DIR chooses another), and runs each harness: first over its
# committed regression inputs (fuzz/regressions/<target>/), then for
# POKO_FUZZ_SECONDS (30) seconds from those and its seed corpus
# (fuzz/corpus/<target>/).
#
#   scripts/fuzz.sh [TARGET...]      every harness when none is named
#
# A crash, a broken property, a hang or a sanitizer report fails the run. The
# input that caused it is copied into fuzz/regressions/<target>/, to be
# committed as a regression case once the fault is mended.
set -euo pipefail
# shellcheck disable=SC2034  # read by common.sh
build_folder=build-fuzz
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fuzz_dir=$source_dir/fuzz
seconds=${POKO_FUZZ_SECONDS:-30}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || die "POKO_FUZZ_SECONDS must be a whole number of seconds"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for harness in "$fuzz_dir"/*_fuzzer.cpp; do
    harness=${harness##*/}
    targets+=("${harness%_fuzzer.cpp}")
  done
fi
for target in "${targets[@]}"; do
  [[ -f $fuzz_dir/${target}_fuzzer.cpp ]] || die "no harness fuzz/${target}_fuzzer.cpp"
done

# clang's libFuzzer and sanitizer run times; the tree's own packages, since
# the harnesses call into it.
install_missing_packages "${program_packages[@]}" clang libclang-rt-dev \
  --optional "${program_optional_packages[@]}"
command -v clang++ >/dev/null || die "clang++ is not on PATH after installing clang"
configure_and_build "$fuzz_dir" -DCMAKE_CXX_COMPILER="$(command -v clang++)"

export UBSAN_OPTIONS=print_stacktrace=1
shopt -s nullglob

# Runs the harness as given; on failure shows the end of its log.
run_harness() {
  local target=$1 log=$2
  shift 2
  if "$build_dir/${target}_fuzzer" -timeout=10 "$@" >"$log" 2>&1; then return 0; fi
  tail -n 60 "$log" >&2
  return 1
}

passed=0 failed=()
for target in "${targets[@]}"; do
  regressions=$fuzz_dir/regressions/$target
  artifacts=$build_dir/artifacts/$target
  corpus=$build_dir/corpus/$target
  rm -rf "$artifacts"
  mkdir -p "$artifacts" "$corpus"

  inputs=("$regressions"/*)
  if ((${#inputs[@]})); then
    say "$target: replaying ${#inputs[@]} regression input(s)"
    if ! run_harness "$target" "$build_dir/$target-regressions.log" "${inputs[@]}"; then
      say "$target: a regression input of fuzz/regressions/$target fails again (the last 'Running:' above)"
      failed+=("$target")
      continue
    fi
  fi

  say "$target: fuzzing for $seconds s from fuzz/corpus/$target"
  log=$build_dir/$target.log
  # New inputs go to the first folder, the build folder's; the committed ones
  # are only read.
  folders=("$corpus" "$fuzz_dir/corpus/$target")
  ((${#inputs[@]})) && folders+=("$regressions")
  if run_harness "$target" "$log" -max_total_time="$seconds" -artifact_prefix="$artifacts/" \
    "${folders[@]}"; then
    say "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" || echo finished)"
    passed=$((passed + 1))
    continue
  fi
  failed+=("$target")
  found=("$artifacts"/*)
  if ((${#found[@]})); then
    mkdir -p "$regressions"
    cp "${found[@]}" "$regressions/"
    for input in "${found[@]}"; do
      say "$target: kept the failing input as fuzz/regressions/$target/${input##*/}"
    done
  fi
done

printf 'fuzz: %d passed, %d failed\n' "$passed" "${#failed[@]}"
((${#failed[@]} == 0)) || die "failed: ${failed[*]}"
