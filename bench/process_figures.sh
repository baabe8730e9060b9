#!/usr/bin/env bash
# The whole-process figures of ぽこぽこ95 beside a minimal Qt 6 window, run by
# bench/run.sh on an X server of its own (tests/harness/with_display.sh):
#
#   process_figures.sh BIN_DIR RUNS
#
# Start-ups alternate between the minimal window and three cases of the
# launcher: a fresh HOME (no settings file); an existing settings file with
# ten real programs on page 1 whose desktop entries name theme icons, in a
# HOME kept from start to start (the realistic case, its icon cache made by
# the earlier starts); and the same as a first start, with no icon cache.
# One start of each goes first, uncounted, to warm the caches. Idle is
# measured beside the minimal window, the same window with a 100 ms timer
# (the timer window), and with that timer and a small repaint once a second
# (the ticking window), the floor of any Qt program that keeps a clock's
# seconds. The bench installs nothing: the programs are those found here,
# their desktop entries written into the bench's own HOME.
set -euo pipefail

bin=$1 runs=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
settle_s=2 idle_s=30
# The main bar's ten slots, in window pixels.
slots_area=11,32,380,38
homes=0

# A fresh HOME with its XDG folders, its path in $home.
new_home() {
  homes=$((homes + 1))
  home=$scratch/home-$homes
  mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state"
}

# in_home HOME COMMAND...: runs COMMAND with HOME and the XDG folders in HOME.
in_home() {
  local home=$1
  shift
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state "$@"
}

# probe HOME [PROBE OPTION...] -- PROGRAM: starts PROGRAM once through the
# probe and prints the probe's line.
probe() {
  local home=$1
  shift
  if ! in_home "$home" "$bin/process_probe" --settle "$settle_s" --area "$slots_area" "$@" \
    2>"$scratch/log"; then
    cat "$scratch/log" >&2
    printf 'process_figures.sh: the probe failed for %s\n' "${*: -1}" >&2
    exit 1
  fi
}

# The realistic HOME: desktop entries naming theme icons for ten programs
# found on this machine, and the settings file that has them on page 1.
# Each candidate is PROGRAM:ICON; the icon must be in an installed theme.
candidates=(
  pcmanfm:system-file-manager openbox:preferences-system-windows bash:utilities-terminal
  Xvfb:preferences-desktop-display xdotool:preferences-desktop-keyboard
  xdpyinfo:dialog-information dbus-daemon:preferences-system-network
  cmake:applications-development ninja:applications-engineering make:applications-utilities
  pkg-config:system-search gzip:emblem-package sort:view-sort-ascending
  python3:applications-science
)
realistic=$scratch/realistic
mkdir -p "$realistic/.config/pokopoko95" "$realistic/.cache" "$realistic/.local/share/applications" \
  "$realistic/.local/state"
settings=() found=()
for candidate in "${candidates[@]}"; do
  ((${#found[@]} < 10)) || break
  name=${candidate%%:*} icon=${candidate#*:}
  program=$(command -v "$name") || continue
  [[ -n $(find /usr/share/icons -name "$icon.*" -print -quit) ]] || continue
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nIcon=%s\n' \
    "$name" "$program" "$icon" >"$realistic/.local/share/applications/bench-$name.desktop"
  found+=("$name ($icon)")
  slot=App${#found[@]}
  settings+=("$slot" AppName "$name" "$slot" ExeName "$program" "$slot" IconFile "$program"
    "$slot" IconNo 0 "$slot" SizeFlag 0)
done
"$bin/write_settings" "$realistic/.config/pokopoko95/settings.db" "${settings[@]}"

# The three cases of the launcher, each starting once; HOME in $home.
start_empty() {
  new_home
  probe "$home" -- "$bin/pokopoko95"
}
start_realistic() { probe "$realistic" "$@" -- "$bin/pokopoko95"; }
start_first() {
  new_home
  cp -a "$realistic/." "$home"
  rm -rf "$home/.cache/pokopoko95"
  probe "$home" -- "$bin/pokopoko95"
}
start_minimal() {
  new_home
  probe "$home" "$@" -- "$bin/minimal_window"
}
# The idle floors: the minimal window with a 100 ms timer and a small
# repaint once a second (ticking), and with the timer alone.
start_ticking() {
  new_home
  probe "$home" "$@" -- "$bin/minimal_window" --tick
}
start_timer() {
  new_home
  probe "$home" "$@" -- "$bin/minimal_window" --timer
}

start_minimal >/dev/null
start_empty >/dev/null
start_realistic >/dev/null
start_first >/dev/null
for ((run = 1; run <= runs; run++)); do
  start_minimal >>"$scratch/minimal"
  start_empty >>"$scratch/empty"
  start_realistic >>"$scratch/realistic-runs"
  start_first >>"$scratch/first"
done
start_realistic --idle "$idle_s" >"$scratch/realistic-idle"
start_ticking --idle "$idle_s" >"$scratch/ticking-idle"
start_timer --idle "$idle_s" >"$scratch/timer-idle"
new_home
probe "$home" --idle "$idle_s" -- "$bin/pokopoko95" >"$scratch/empty-idle"
start_minimal --idle "$idle_s" >"$scratch/minimal-idle"

field() { sed -n "s/.*\<$1=\([0-9a-f.-]*\).*/\1/p"; }
# One decimal, none for a whole number.
decimal() { awk '{ s = sprintf("%.1f", $1); sub(/\.0$/, "", s); print s }'; }
# FIELD FILE [DIVISOR]: the median of FIELD over the lines of FILE, divided.
median() {
  field "$1" <"$2" | sort -g | awk -v d="${3:-1}" '{ v[NR] = $1 / d }
    END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }' | decimal
}
# FIELD FILE [DIVISOR]: "median (min-max)".
spread() {
  local values
  values=$(field "$1" <"$2" | sort -g | awk -v d="${3:-1}" '{ print $1 / d }')
  printf '%s (%s-%s)' "$(median "$@")" "$(head -n 1 <<<"$values" | decimal)" \
    "$(tail -n 1 <<<"$values" | decimal)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# "met" or "missed": VALUE LIMIT.
verdict() { awk -v value="$1" -v limit="$2" 'BEGIN { print value <= limit ? "met" : "missed" }'; }
# A row of the table: LABEL FIELD [DIVISOR].
row() {
  local label=$1 file
  shift
  printf '  %-30s' "$label"
  for file in minimal empty realistic-runs first; do printf '%-22s' "$(spread "$1" "$scratch/$file" "${2:-1}")"; done
  printf '\n'
}

printf 'Whole-process figures, medians of %d start-ups with min-max (Xvfb %s, openbox)\n' \
  "$runs" "$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9x]*\) pixels.*/\1/p')"
found_list=$(IFS=,; echo "${found[*]}")
printf '  ten programs found: %s\n' "${found_list//,/, }"
((${#found[@]} == 10)) || printf '  (only %d programs found: the realistic case has fewer icons)\n' "${#found[@]}"
printf '  %-30s%-22s%-22s%-22s%-22s\n' '' 'minimal Qt window' 'fresh HOME' 'ten programs' \
  'ten, no icon cache'
row 'start to first map, ms' map_ms
row 'start to complete paint, ms' paint_ms
row 'resident memory, MiB' rss_kb 1024
row 'proportional memory, MiB' pss_kb 1024
row 'threads after 2 s' threads
row 'shared libraries mapped' libraries
printf '  (complete paint: the ten slots'"'"' pixels as they end up, for good; the minimal\n'
printf '   window: the same part of its first expose drawn)\n'
looks=$(cat "$scratch/realistic-runs" "$scratch/first" | field look | sort -u | wc -l)
if ((looks == 1)); then
  printf '  the ten slots end up the same with the icon cache as without it\n'
else
  printf '  the ten slots end up in %d different looks with and without the icon cache\n' "$looks"
fi

minimal_map=$(median map_ms "$scratch/minimal")
minimal_paint=$(median paint_ms "$scratch/minimal")
echo
printf 'Targets\n'
for case in empty:'fresh HOME' realistic-runs:'ten programs'; do
  value=$(ratio "$(median map_ms "$scratch/${case%%:*}")" "$minimal_map")
  printf '  first map, %-13s %s x the minimal window (target <= 1.3, %s)\n' \
    "${case#*:}:" "$value" "$(verdict "$value" 1.3)"
done
value=$(ratio "$(median paint_ms "$scratch/realistic-runs")" "$minimal_paint")
printf '  complete paint, ten icons: %s x the minimal window'"'"'s first paint (target <= 1.4, %s)\n' \
  "$value" "$(verdict "$value" 1.4)"
rss=$(median rss_kb "$scratch/realistic-runs" 1024)
printf '  resident memory after %s s, ten programs: %s MiB (target <= 34 MiB, %s); PSS %s MiB\n' \
  "$settle_s" "$rss" "$(verdict "$rss" 34)" "$(median pss_kb "$scratch/realistic-runs" 1024)"
for case in realistic-idle:'ten programs' empty-idle:'fresh HOME' minimal-idle:'minimal window' \
  timer-idle:'timer window' ticking-idle:'ticking window'; do
  line=$(cat "$scratch/${case%%:*}")
  cpu=$(field cpu_percent <<<"$line") wakeups=$(field wakeups_per_s <<<"$line")
  threads=$(field idle_threads <<<"$line")
  if [[ ${case%%:*} == @(minimal|timer|ticking)-idle ]]; then
    printf '  idle %s s, %-15s %s %% of a core, %s wakeups/s, %s threads (for comparison)\n' \
      "$idle_s" "${case#*:}:" "$cpu" "$wakeups" "$threads"
    continue
  fi
  printf '  idle %s s, %-15s %s %% of a core (target <= 0.15 %%, %s), %s wakeups/s (target <= 13, %s;' \
    "$idle_s" "${case#*:}:" "$cpu" "$(verdict "$cpu" 0.15)" "$wakeups" "$(verdict "$wakeups" 13)"
  printf ' main thread %s), %s threads (target <= 4, %s)\n' \
    "$(field main_wakeups_per_s <<<"$line")" "$threads" "$(verdict "$threads" 4)"
done
