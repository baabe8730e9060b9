#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs what is missing, builds ぽこぽこ95 and starts it on the current X
# display. Arguments go to the program.
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Said before the set-up, which can take minutes; --help and --version need
# no display.
needs_display=1
for argument in "$@"; do
  case $argument in --help | -h | --version) needs_display=0 ;; esac
done
if ((needs_display)) && [[ -z ${DISPLAY:-} ]]; then
  die "no X display: DISPLAY is not set (start this from an X11 desktop session, or use scripts/test.sh)"
fi
install_missing_packages "${program_packages[@]}" --optional "${program_optional_packages[@]}"
# Only the program and its data. A new build folder leaves the tests and
# benchmarks out (their packages need not be there); one that test.sh made
# keeps its options.
options=()
[[ -f $build_dir/CMakeCache.txt ]] || options=(-DPOKO_TESTS=OFF -DPOKO_BENCH=OFF)
configure_and_build "$source_dir" "${options[@]}" -- pokopoko95 poko_resources
exec "$build_dir/bin/pokopoko95" "$@"
