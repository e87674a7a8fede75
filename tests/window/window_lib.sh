# Shared set-up of the window tests, sourced by each: a free virtual X display, the game on it and
# its window. After `start_game FIRST_DISPLAY GAME [ARGS...]`: $work, $display, $game_pid and
# $window are set; the game, the display and $work go away when the test exits.
work=$(mktemp -d)
game_pid=0
xvfb_pid=0
trap 'kill $game_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

start_game() {
  local first=$1
  shift
  for n in $(seq "$first" $((first + 49))); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

  export DISPLAY=$display SDL_AUDIODRIVER=dummy
  "$@" --data-dir "$work/data" --log "$work/game.log" >"$work/out.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
}
