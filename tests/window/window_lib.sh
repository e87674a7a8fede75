# Shared set-up of the scripts that run the game in a real window, sourced by each: a free virtual
# X display and the game on it. Sets $work (removed on exit) and, once started, $display, $game_pid
# and $window; whatever was started is stopped when the script exits.
work=$(mktemp -d)
game_pid=0
xvfb_pid=0
cleanup() {
  # A pid of 0 would signal the whole process group, so only started processes are stopped.
  [ "$game_pid" != 0 ] && kill "$game_pid" 2>/dev/null || true
  [ "$xvfb_pid" != 0 ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_display FIRST: a virtual 1280 x 720 display on the first free number from FIRST on.
start_display() {
  local first=$1
  for n in $(seq "$first" $((first + 49))); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$display SDL_AUDIODRIVER=dummy
}

# start_game FIRST GAME [ARGS...]: a display, then the game on it with its data and log in $work.
start_game() {
  start_display "$1"
  shift
  "$@" --data-dir "$work/data" --log "$work/game.log" >"$work/out.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
}

# click X Y [PAUSE]: a click on window pixel (X, Y) of $window (design pixels: the window is
# 1280 x 720), then a pause for the screen to answer (0.5 s unless given).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.5}"; }

# open_studio_polish: on the whole-hand screen of tests/window/studio_scene.json, the middle nail
# (the studio fades in, painting off for now), the polish tab, then polish colour 4 (245, 0, 87),
# which also switches painting on.
open_studio_polish() {
  click 516 207 1.5
  click 1225 54
  click 595 652
}
