#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display, clicks its button with xdotool as a
# person would, and checks that the handler ran: the screen changes from the red menu to the blue
# screen the button pushes.
set -euo pipefail
game=$1
scene=$2
work=$(mktemp -d)
trap 'kill $game_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
game_pid=0
xvfb_pid=0

for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display SDL_AUDIODRIVER=dummy
"$game" --scene "$scene" --data-dir "$work/data" --log "$work/game.log" >"$work/out.log" 2>&1 &
game_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
sleep 1

pixel() { import -display "$display" -window root "$work/shot.png" && convert "$work/shot.png" -format '%[pixel:p{100,100}]' info:; }
before=$(pixel)
# The play button sits 200 design pixels below the centre of the 1280 x 720 window.
xdotool mousemove --window "$window" 640 560 click 1
after=""
for _ in $(seq 30); do
  sleep 0.2
  after=$(pixel)
  [ "$after" != "$before" ] && break
done

echo "before click: $before, after click: $after"
case "$before" in srgb*"(255,4"*) ;; *) echo "the menu was not red before the click"; cat "$work/out.log"; exit 1 ;; esac
case "$after" in srgb*"(51,6"*) ;; *) echo "the click did not open the blue screen"; cat "$work/out.log"; exit 1 ;; esac
kill -0 "$game_pid" || { echo "the game died"; exit 1; }
echo "1 passed, 0 failed"
