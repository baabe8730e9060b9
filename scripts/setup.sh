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

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6svg6
  libglib2.0-dev libcanberra-dev libfontconfig-dev libx11-dev libxcb1-dev libxtst-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic sound-theme-freedesktop shared-mime-info
  xvfb openbox xdotool x11-utils xauth dbus-daemon desktop-file-utils pcmanfm
)
# Installed where the release has them: Debian 12 keeps the SVG image plugin
# in libqt6svg6, later releases split it off.
optional_packages=(qt6-svg-plugins)

say() { printf 'setup: %s\n' "$*" >&2; }

installed() {
  [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null) == ii* ]]
}

# apt-cache prints nothing for an unknown name and "Candidate: (none)" for a
# known one that cannot be installed.
installable() {
  [[ $(apt-cache policy "$1" 2>/dev/null) == *"Candidate: "[!\(]* ]]
}

as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    die "packages are missing and this is not root, and sudo is not installed: run as root"
  fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"
}

install_missing_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    die "needs Debian or Ubuntu (apt-get and dpkg-query)"
  fi
  local missing=() package refreshed=0
  for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    apt_get update
    refreshed=1
  fi
  for package in "${optional_packages[@]}"; do
    if ! installed "$package" && installable "$package"; then missing+=("$package"); fi
  done
  ((${#missing[@]})) || return 0
  if ! apt_get install --no-install-recommends "${missing[@]}"; then
    if ((refreshed)); then die "apt-get install failed"; fi
    # Stale package lists name files the archive no longer has.
    apt_get update
    apt_get install --no-install-recommends "${missing[@]}"
  fi
}

# True when the build folder must be configured for these cache options.
needs_configure() {
  local cache=$build_dir/CMakeCache.txt option name wanted current
  [[ -f $build_dir/build.ninja && -f $cache ]] || return 0
  for option in "$@"; do
    [[ $option == -D*=* ]] || return 0
    name=${option#-D}
    wanted=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    current=$(sed -n "s/^${name}:[A-Z]*=//p" "$cache")
    [[ $current == "$wanted" ]] || return 0
  done
  return 1
}

configure_and_build() {
  local generator
  if [[ -f $build_dir/CMakeCache.txt ]]; then
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build_dir/CMakeCache.txt")
    [[ $generator == Ninja ]] ||
      die "$build_dir was configured for '$generator', not Ninja: remove it and run again"
  fi
  if needs_configure "$@"; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja "$@"
  fi
  cmake --build "$build_dir"
}

install_missing_packages
configure_and_build "$@"
