#!/usr/bin/env bash
# Start-up to the first frame in a window: runs the game on a virtual X display for one frame,
# RUNS times, each from a fresh data folder, and prints the time from the moment it was started
# to the moment its first frame reached the window (the game stamps it on stderr when
# ZD_FIRST_FRAME_STAMP is set) as median, lowest and highest, and the processor time its main
# thread had used by then (less dependent on what else the machine runs). Given several game
# binaries (a build before and after a change), their runs take turns, so both see the same load.
#
#   [RUNS=15] bench/first_frame.sh [GAME_BINARY...]     (default: build/default/src/zire-daziv)
#
# Not a CI test: the figures depend on the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
games=("$@")
[ ${#games[@]} -gt 0 ] || games=("$here/build/default/src/zire-daziv")
runs=${RUNS:-15}
source "$here/tests/window/window_lib.sh"
start_display 170

declare -A walls cpus
for i in $(seq "$runs"); do
  for g in "${!games[@]}"; do
    out="$work/out-$g-$i.log"
    start=$(date +%s%6N)
    ZD_FIRST_FRAME_STAMP=1 "${games[$g]}" --frames 1 --data-dir "$work/data-$g-$i" --log "$work/game-$g-$i.log" \
      >"$out" 2>&1
    shown=$(sed -n 's/^first frame at \([0-9]*\) us.*/\1/p' "$out")
    [ -n "$shown" ] || { echo "${games[$g]}: run $i showed no frame:"; cat "$out"; exit 1; }
    walls[$g]+="$(((shown - start) / 1000)) "
    cpus[$g]+="$(sed -n 's/^first frame at .* main thread \([0-9]*\) ms.*/\1/p' "$out") "
  done
done
stats() {  # stats NUMBERS...: median (lowest to highest)
  local s=($(printf '%s\n' "$@" | sort -n))
  [ ${#s[@]} -gt 0 ] || { echo "not stamped"; return; }
  echo "${s[$((${#s[@]} / 2))]} ms (${s[0]} to ${s[$((${#s[@]} - 1))]})"
}
for g in "${!games[@]}"; do
  echo "${games[$g]}:"
  echo "  first frame in a window after $(stats ${walls[$g]}), median of $runs"
  echo "  main thread's processor time to it: $(stats ${cpus[$g]})"
done
echo "load average when done: $(cut -d' ' -f1-3 /proc/loadavg)"
