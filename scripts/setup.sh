#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Installs the Debian packages that building, testing and benchmarking need,
# then configures (Ninja) and builds the tree.
#
#   scripts/setup.sh [-DNAME=VALUE ...]
#
# Only packages that are not installed yet are installed, and the package
# lists are refreshed only then, so a second run costs a few seconds. The
# cache options given are applied when the build folder is new or holds
# another value for one of them; otherwise the folder is only built.
set -euo pipefail
# shellcheck source=common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing_packages "${program_packages[@]}" "${test_packages[@]}" \
  --optional "${program_optional_packages[@]}"
configure_and_build "$source_dir" "$@"
