#!/usr/bin/env bash
# How much CPU the game takes in a window when the screen is still, on the main menu as shipped
# (logo tween and sparkles moving), and in the studio while a finger (the mouse) paints the nail
# without pause. Runs the game on a virtual X display, lets it settle, then reads the process's own
# CPU time (all its threads, not pinned) over a measuring window. Also checks that the main menu
# still moves: two captures of the display taken apart must differ.
#
#   bench/idle_cpu.sh [GAME_BINARY] [SECONDS]     (defaults: build/default/src/zire-daziv, 20)
#
# Not a CI test: the figures depend on the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/default/src/zire-daziv}
seconds=${2:-20}
source "$here/tests/window/window_lib.sh"
start_display 150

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
  local window painter=0
  if [ "$name" = "paint" ]; then
    # As the studio's window test does; then strokes up and down the nail for as long as the
    # measurement lasts.
    window=$(xdotool search --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
    open_studio_polish
    (
      # Each stroke in another colour, so every stroke changes the nail.
      colour=0
      while :; do
        colour=$((1 - colour))
        click $((155 + 440 * colour)) 652 0
        xdotool mousemove --window "$window" 250 200 mousedown 1
        for y in $(seq 200 12 430) $(seq 430 -12 200); do
          xdotool mousemove --window "$window" $((250 + (y % 120))) "$y"
          sleep 0.016
        done
        xdotool mouseup 1
      done
    ) &
    painter=$!
    sleep 1
  fi
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$game_pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$game_pid")
  [ "$painter" = 0 ] || { pkill -P "$painter" 2>/dev/null || true; kill "$painter"; wait "$painter" 2>/dev/null || true; }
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
measure paint --scene "$here/tests/window/studio_scene.json"
