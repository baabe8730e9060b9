#!/usr/bin/env bash
# Runs a command on an X server of its own:
#
#   with_display.sh COMMAND [ARG...]
#
# Starts Xvfb on a free display (1280x1024x24, or WIDTHxHEIGHTxDEPTH from
# $POKO_TEST_SCREEN; 96 dpi, no TCP), openbox on it and a session bus, then
# runs COMMAND with DISPLAY set and a fresh HOME, XDG_CONFIG_HOME,
# XDG_CACHE_HOME, XDG_DATA_HOME, XDG_STATE_HOME and XDG_RUNTIME_DIR (mode
# 700) in a temporary folder, so that nothing reaches
# the caller's desktop or files. A caller that wants folders of its own hands
# them over through env: with_display.sh env HOME=/some/where COMMAND.
# Exits with COMMAND's status; on any exit it stops what it started and
# removes the temporary folder.
set -euo pipefail

screen=${POKO_TEST_SCREEN:-1280x1024x24}
startup_timeout_s=15

work=$(mktemp -d "${TMPDIR:-/tmp}/with-display.XXXXXX")
xvfb_pid='' wm_pid='' bus_pid='' command_pid=''

fail() {
  printf 'with_display.sh: %s\n' "$*" >&2
  local log
  for log in "$work"/*.log; do
    [[ -s $log ]] && printf -- '--- %s\n%s\n' "${log##*/}" "$(tail -n 20 "$log")" >&2
  done
  exit 125
}

# True once the process has ended (a zombie counts: it only waits to be
# reaped).
ended() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  stat=${stat##*) }
  [[ ${stat%% *} == Z ]]
}

stop() {
  local pid=$1 tick
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((tick = 0; tick < 50; tick++)); do
    ended "$pid" && break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# shellcheck disable=SC2317  # run by the trap
clean_up() {
  stop "$command_pid"
  stop "$wm_pid"
  stop "$bus_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits until CONDITION (a command) holds while PID lives.
await() {
  local pid=$1 tick
  shift
  for ((tick = 0; tick < startup_timeout_s * 20; tick++)); do
    ended "$pid" && return 1
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The server is ours when the display's lock file names our Xvfb.
# shellcheck disable=SC2317  # run by await
server_answers() {
  local lock=/tmp/.X${1}-lock
  [[ -f $lock && $(tr -d ' \n' <"$lock") == "$xvfb_pid" ]] &&
    xdpyinfo -display ":$1" >/dev/null 2>&1
}

start_server() {
  local attempt number
  for ((attempt = 0; attempt < 200; attempt++)); do
    number=$((100 + ($$ + attempt) % 400))
    [[ -e /tmp/.X${number}-lock || -e /tmp/.X11-unix/X${number} ]] && continue
    # -noreset: by default the server resets when its last client leaves, and
    # refuses connections meanwhile; the readiness probe is such a client.
    Xvfb ":$number" -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if await "$xvfb_pid" server_answers "$number"; then
      export DISPLAY=:$number
      return 0
    fi
    # Another run took the number between the look and the start.
    stop "$xvfb_pid"
    xvfb_pid=''
  done
  fail "found no free display for Xvfb"
}

# shellcheck disable=SC2317  # run by await
window_manager_up() {
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id #"* ]]
}

start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  await "$wm_pid" window_manager_up || fail "openbox did not come up on $DISPLAY"
}

start_session_bus() {
  local socket=$work/bus
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" \
    >"$work/dbus.log" 2>&1 &
  bus_pid=$!
  await "$bus_pid" test -S "$socket" || fail "the session bus did not come up"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$socket
}

make_private_folders() {
  export HOME=$work/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache
  export XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# What would tie the programs to the caller's session, or change how Qt
# picks its platform, theme and scale.
unset WAYLAND_DISPLAY SESSION_MANAGER XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION \
  XDG_SESSION_DESKTOP XAUTHORITY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR \
  QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING GDK_SCALE

(($#)) || fail "usage: with_display.sh COMMAND [ARG...]"
make_private_folders
start_server
start_window_manager
start_session_bus

# In the background, so that a signal to this script is handled at once; the
# explicit redirection keeps the caller's standard input.
"$@" <&0 &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=''
exit "$status"
