# Sourced by the scripts: where the tree and its build folder are, how a
# script gives up, and how it installs Debian packages and builds a CMake
# tree. POKO_BUILD_DIR chooses another build folder; a script whose build is
# not the normal one names its own default in build_folder before sourcing.
# shellcheck shell=bash disable=SC2034

scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(dirname "$scripts_dir")
build_dir=${POKO_BUILD_DIR:-$source_dir/${build_folder:-build}}

die() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
  exit 1
}

say() { printf '%s: %s\n' "$(basename "$0" .sh)" "$*" >&2; }

# What building and running the program needs.
program_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6
  libglib2.0-dev libcanberra-dev libfontconfig-dev libx11-dev libxcb1-dev libsqlite3-dev
  fonts-ipafont-gothic sound-theme-freedesktop shared-mime-info
)
# Installed where the release has them: Debian 12 keeps the SVG image plugin
# in libqt6svg6, later releases split it off.
program_optional_packages=(qt6-svg-plugins)
# What the tests and benchmarks need besides: their libraries, an X server
# with a window manager, a session bus, the X tools they drive it with, the
# file manager the launch tests open folders in and the calculator (xcalc)
# the tool tests bring forward, and a notification area for the tray icon
# (trayer).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev
  xvfb openbox xdotool x11-utils dbus-daemon pcmanfm x11-apps trayer
)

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

# install_missing_packages PACKAGE... [--optional PACKAGE...]
#
# Installs the packages that are not installed yet, those after --optional
# only where the release has them. The package lists are refreshed only when
# a package is missing, so a second run costs a few seconds.
install_missing_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    die "needs Debian or Ubuntu (apt-get and dpkg-query)"
  fi
  local required=() optional=() package missing=() refreshed=0
  while (($#)) && [[ $1 != --optional ]]; do
    required+=("$1")
    shift
  done
  (($#)) && shift
  optional=("$@")
  for package in "${required[@]}"; do
    installed "$package" || missing+=("$package")
  done
  if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    apt_get update
    refreshed=1
  fi
  for package in "${optional[@]}"; do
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

# configure_and_build SOURCE [-DNAME=VALUE ...] [-- TARGET...]
#
# Builds the CMake tree at SOURCE in the build folder with Ninja: the targets
# named, or all. The cache options given are applied when the folder is new
# or holds another value for one of them; otherwise the folder is only built.
configure_and_build() {
  local source=$1 cache=$build_dir/CMakeCache.txt generator home options=() targets=()
  shift
  while (($#)) && [[ $1 != -- ]]; do
    options+=("$1")
    shift
  done
  (($#)) && shift
  targets=("$@")
  if [[ -f $cache ]]; then
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    [[ $generator == Ninja ]] ||
      die "$build_dir was configured for '$generator', not Ninja: remove it and run again"
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    [[ $home -ef $source ]] ||
      die "$build_dir was configured for $home, not $source: choose another POKO_BUILD_DIR"
  fi
  if needs_configure "${options[@]}"; then
    cmake -S "$source" -B "$build_dir" -G Ninja "${options[@]}"
  fi
  if ((${#targets[@]})); then
    cmake --build "$build_dir" --target "${targets[@]}"
  else
    cmake --build "$build_dir"
  fi
}
