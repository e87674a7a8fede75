# Shared set-up of the scripts that run the game in a real window, sourced by each: a free virtual
# X display and the game on it. Sets $work (removed on exit) and, once started, $display, $game_pid
# and $window; whatever was started is stopped when the script exits.
# In memory where there is a memory file system: the game writes a map of its screen every few
# frames there (map_args), and a disk's syncs would slow it.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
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
  window=$(timeout 120 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
}

# The tests wait on what the game shows, never for a fixed time: on a busy machine the game draws
# fewer frames a second and its fades and slides take longer in real time. The game writes a map of
# its screen every few frames (map_args), and each wait gives up after $wait_limit seconds.
wait_limit=${ZD_WINDOW_WAIT:-90}
ui_map() { python3 "$(dirname "${BASH_SOURCE[0]}")/ui_map.py" "$@"; }

# map_args: sets $map to the options that write a map of the screen to $work/tree.json every third
# frame (it is replaced whole each time, so a reader never sees half of one).
map_args() {
  map=(--ui-tree-every "3:$work/tree.json")
}

# shot NAME: the whole display as $work/NAME.png.
shot() { import -display "$display" -window root "$work/$1.png"; }
# changed A B: how many pixels differ between shots A and B.
changed() { compare -metric AE -fuzz 5% "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1 || true; }
# pixel NAME X,Y: the colour of one pixel of shot NAME, as srgb(r,g,b).
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2}]" info:; }

# wait_for WHAT CMD...: runs CMD every 0.05 s until it succeeds; after $wait_limit s the test fails,
# saying what did not happen.
wait_for() {
  local what=$1 end=$((SECONDS + wait_limit))
  shift
  until "$@"; do
    if [ $SECONDS -ge $end ]; then echo "waited ${wait_limit} s: $what"; cat "$work/out.log"; exit 1; fi
    kill -0 "$game_pid" 2>/dev/null || { echo "the game died: $what"; cat "$work/out.log"; exit 1; }
    sleep 0.05
  done
}

# frame: the frame of the newest map of the screen (its second line, '"frame": N,'; -1 before the
# first), read without starting a program: the waits call it often.
frame() {
  local line=""
  { read -r _ && read -r line; } <"$work/tree.json" 2>/dev/null || true
  line=${line#\"frame\": }
  line=${line%,}
  [[ $line =~ ^[0-9]+$ ]] && echo "$line" || echo -1
}
# wait_frames N: waits until the game has drawn N frames more (as its maps tell, to the next map).
wait_frames() {
  local target=$(($(frame) + $1))
  past() { [ "$(frame)" -ge "$1" ]; }
  wait_for "the game did not reach frame $target" past "$target"
}

# press X Y / lift X Y: the mouse button down or up at window pixel (X, Y) (design pixels: the
# window is 1280 x 720), each seen by the game in a frame of its own.
press() { xdotool mousemove --window "$window" "$1" "$2" mousedown 1; wait_frames 2; }
lift() { xdotool mousemove --window "$window" "$1" "$2" mouseup 1; wait_frames 2; }
# drag X Y: the held mouse moved to (X, Y), seen by the game before the next move.
drag() { xdotool mousemove --window "$window" "$1" "$2"; wait_frames 1; }

# await TOP X Y METHOD: waits until screen TOP ("-": any) is up and at rest with a control at
# (X, Y) that calls METHOD ("-": any control there). A map is read only once it is new.
await() {
  rm -f "$work/seen".*
  read_frame=-1
  ready() {
    local now
    now=$(frame)
    [ "$now" != "$read_frame" ] || return 1
    read_frame=$now
    ui_map ready "$work/tree.json" "$work/seen" "$@"
  }
  wait_for "no control calling $4 came to rest at ($2, $3) on $1" ready "$@"
}
# tap TOP X Y METHOD: await, then a click there.
tap() {
  await "$@"
  press "$2" "$3"
  lift "$2" "$3"
}

# open_studio_polish: on the whole-hand screen of tests/window/studio_scene.json, the middle nail
# (the studio fades in, painting off for now), the polish tab, base colour 1 (its shade grid opens),
# then its first shade, polish colour 4 (245, 0, 87), which also switches painting on.
open_studio_polish() {
  tap HandDecorationPanel 516 207 NailListner
  tap HandDecorationPanel 1225 54 EnableDaubixScript
  tap HandDecorationPanel 265 652 BaseColorItemClicked
  tap HandDecorationPanel 877 337 ColorShadesItemClicked
}
