#!/usr/bin/env bash
# Starts the game in a real window on a virtual X display, clicks its button with xdotool as a
# person would, and checks that the handler ran: the screen changes from the red menu to the blue
# screen the button pushes. It waits for each screen, so a slow machine only makes it slower.
set -euo pipefail
game=$1
scene=$2
source "$(dirname "$0")/window_lib.sh"
start_game 90 "$game" --scene "$scene"

colour() { shot shot && pixel shot 100,100; }
is() { case "$(colour)" in srgb*"$1"*) ;; *) return 1 ;; esac; }
wait_for "the menu did not show red" is "(255,4"
before=$(colour)
# The play button sits 200 design pixels below the centre of the 1280 x 720 window.
xdotool mousemove --window "$window" 640 560 click 1
wait_for "the click did not open the blue screen" is "(51,6"
echo "before click: $before, after click: $(colour)"
kill -0 "$game_pid" || { echo "the game died"; exit 1; }
echo "1 passed, 0 failed"
