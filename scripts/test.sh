#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs what is missing, builds with warnings as errors and runs the whole
# test suite. GUI and system tests start their own X server, window manager
# and helpers, so no display is needed; the caller's display is kept away.
# Further cache options (-DNAME=VALUE) go to the build.
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$scripts_dir/setup.sh" -DPOKO_WERROR=ON -DPOKO_TESTS=ON "$@"
exec env -u DISPLAY -u WAYLAND_DISPLAY \
  ctest --test-dir "$build_dir" --output-on-failure --timeout 600 -j "$(nproc)"
