#!/usr/bin/env bash
# How much CPU the game takes in a window when the screen is still, and on the main menu as
# shipped (logo tween and sparkles moving). Runs the game on a virtual X display, lets it settle,
# then reads the process's own CPU time (all its threads, not pinned) over a measuring window.
# Also checks that the main menu still moves: two captures of the display taken apart must differ.
#
#   bench/idle_cpu.sh [GAME_BINARY] [SECONDS]     (defaults: build/default/src/zire-daziv, 20)
#
# Not a CI test: the figures depend on the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/default/src/zire-daziv}
seconds=${2:-20}
work=$(mktemp -d)
xvfb_pid=0
game_pid=0
cleanup() {
  [ "$game_pid" != 0 ] && kill "$game_pid" 2>/dev/null || true
  [ "$xvfb_pid" != 0 ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 150 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
# utime + stime of the whole process (every thread), in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME [GAME ARGS...]: prints the share of one core the game used.
measure() {
  local name=$1
  shift
  "$game" --data-dir "$work/data-$name" --log "$work/$name.log" "$@" >"$work/$name.out" 2>&1 &
  game_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" >/dev/null
  sleep 3  # the menu's entrance tweens end and pictures settle
  local moved=""
  if [ "$name" = "menu" ]; then
    import -display "$display" -window root "$work/a.png"
    sleep 0.25
    import -display "$display" -window root "$work/b.png"
    moved=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  fi
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$game_pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$game_pid")
  t1=$(date +%s.%N)
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=0
  awk -v c="$((c1 - c0))" -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v name="$name" -v moved="$moved" \
    'BEGIN { printf "%-6s %5.1f %% of one core over %.1f s%s\n", name, 100 * c / hz / (t1 - t0), t1 - t0,
             moved == "" ? "" : sprintf(" (pixels that changed in 0.25 s: %s)", moved) }'
}

echo "game: $game"
measure still --scene "$here/tests/window/button_scene.json"
measure menu
