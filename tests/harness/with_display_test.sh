#!/usr/bin/env bash
# Checks with_display.sh itself: what the command finds, the exit status it
# hands back, that parallel runs each get a display of their own, and that it
# leaves nothing behind, also when it is stopped by a signal.
# The commands in single quotes are expanded by the shells the harness runs.
# shellcheck disable=SC2016
set -euo pipefail

harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/with_display.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0 failed=0

check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: %s\n' "$name" >&2
  fi
}

# Run inside the harness: writes what the command found to $1.
inspect() {
  local report=$1
  {
    printf 'pid=%s\n' "$$"
    printf 'display=%s\n' "$DISPLAY"
    printf 'home=%s\n' "$HOME"
    printf 'runtime=%s\n' "$XDG_RUNTIME_DIR"
    printf 'runtime_mode=%s\n' "$(stat -c %a "$XDG_RUNTIME_DIR")"
    printf 'config_in_home=%s\n' "$([[ $XDG_CONFIG_HOME == "$HOME"/* ]] && echo yes)"
    printf 'answers=%s\n' "$(xdpyinfo >/dev/null 2>&1 && echo yes)"
    printf 'screen=%s\n' "$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9x]*\) pixels.*/\1/p')"
    printf 'wm=%s\n' "$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -c 'window id #')"
    printf 'bus=%s\n' "$([[ -S ${DBUS_SESSION_BUS_ADDRESS#unix:path=} ]] && echo yes)"
  } >"$report"
}
export -f inspect

value() { sed -n "s/^$2=//p" "$1"; }

# Gone: the server no longer answers and its folder is removed.
left_nothing() {
  local report=$1 display home
  display=$(value "$report" display)
  home=$(value "$report" home)
  [[ -n $display && -n $home ]] && ! xdpyinfo -display "$display" >/dev/null 2>&1 &&
    [[ ! -e $home && ! -e /tmp/.X${display#:}-lock ]]
}

not_running() { [[ -n $1 ]] && ! kill -0 "$1" 2>/dev/null; }

# What the command finds.
report=$scratch/found
HOME=/caller/home XDG_RUNTIME_DIR=/caller/runtime "$harness" bash -c 'inspect "$0"' "$report"
check "server answers" [ "$(value "$report" answers)" = yes ]
check "screen is 1280x1024" [ "$(value "$report" screen)" = 1280x1024 ]
check "window manager is up" [ "$(value "$report" wm)" = 1 ]
check "session bus is up" [ "$(value "$report" bus)" = yes ]
check "home is private" [ "$(value "$report" home)" != /caller/home ]
check "runtime folder is private" [ "$(value "$report" runtime)" != /caller/runtime ]
check "runtime folder is mode 700" [ "$(value "$report" runtime_mode)" = 700 ]
check "config folder is inside home" [ "$(value "$report" config_in_home)" = yes ]
check "nothing left behind" left_nothing "$report"

# The command's status comes back, and env keeps a folder of the caller's.
status=0
"$harness" env HOME="$scratch" sh -c '[ "$HOME" = "$0" ] && exit 7' "$scratch" || status=$?
check "exit status is the command's" [ "$status" = 7 ]

# Parallel runs race for display numbers; each must get its own.
pids=()
for run in 1 2 3 4; do
  "$harness" bash -c 'inspect "$0"; sleep 1' "$scratch/parallel$run" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
check "parallel runs succeed" [ "$status" = 0 ]
check "parallel runs get distinct displays" \
  [ "$(sed -n 's/^display=:/:/p' "$scratch"/parallel* | sort -u | wc -l)" = 4 ]

# A signal stops the command, the servers and the cleanup runs.
"$harness" bash -c 'inspect "$0"; exec sleep 60' "$scratch/signalled" &
pid=$!
for ((tick = 0; tick < 100; tick++)); do
  [[ -s $scratch/signalled ]] && break
  sleep 0.1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
check "a stopped run reports the signal" [ "$status" = 143 ]
check "a stopped run leaves nothing behind" left_nothing "$scratch/signalled"
check "a stopped run ends the command" not_running "$(value "$scratch/signalled" pid)"

printf '%d passed, %d failed\n' "$passed" "$failed"
((failed == 0))
