#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR/../../scripts
# Draws docs/main-window.png anew: the real program with a few entries, on an
# X server of its own with openbox.
set -euo pipefail
# shellcheck source=../../scripts/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

"$scripts_dir/setup.sh" -DPOKO_TESTS=ON
cmake --build "$build_dir" --target main_window_shot
exec "$source_dir/tests/harness/with_display.sh" "$build_dir/bin/main_window_shot" \
  "$build_dir/bin/pokopoko95" "$build_dir/share/pokopoko95" "$source_dir/docs/main-window.png"
