# Sourced by the scripts: where the tree and its build folder are, and how a
# script gives up. POKO_BUILD_DIR chooses another build folder.
# shellcheck shell=bash disable=SC2034

scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$scripts_dir")
build_dir=${POKO_BUILD_DIR:-$source_dir/build}

die() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
  exit 1
}
