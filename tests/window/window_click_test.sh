#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display, clicks its button with xdotool as a
# person would, and checks that the handler ran: the screen changes from the red menu to the blue
# screen the button pushes.
set -euo pipefail
game=$1
scene=$2
source "$(dirname "$0")/window_lib.sh"
start_game 90 "$game" --scene "$scene"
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
