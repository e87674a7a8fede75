#!/usr/bin/env bash
# In a real window on a virtual X display, as a person would with the mouse: open the middle nail
# in the studio, choose a polish, paint one stroke down the nail, put it on all five nails, and
# check that the stroke's colour is on every nail of the hand.
set -euo pipefail
game=$1
scene=$2
source "$(dirname "$0")/window_lib.sh"
start_game 141 "$game" --scene "$scene"
sleep 1

open_studio_polish
xdotool mousemove --window "$window" 310 200 mousedown 1
for y in $(seq 210 10 420); do xdotool mousemove --window "$window" 310 "$y"; sleep 0.03; done
xdotool mouseup 1
sleep 0.3
click 940 80 2      # apply to all five nails; the hand fades back in

import -display "$display" -window root "$work/shot.png"
cp "$work/shot.png" "${ZD_SHOT_DIR:-$work}/studio_stroke_on_five_nails.png" 2>/dev/null || true
fail=0
# The five nail centres on the whole-hand screen; the stroke ran down the middle of the nail.
for spot in 274,491 401,247 516,207 631,241 724,329; do
  pixel=$(convert "$work/shot.png" -format "%[pixel:p{$spot}]" info:)
  echo "nail at $spot: $pixel"
  # Polish colour 4 is (245, 0, 87).
  case "$pixel" in srgb\(2[34][0-9],[0-9],[6-9][0-9]\)|srgb\(2[34][0-9],1[0-9],[6-9][0-9]\)) ;; *) fail=1 ;; esac
done
kill -0 "$game_pid" || { echo "the game died"; cat "$work/out.log"; exit 1; }
if [ "$fail" = 1 ]; then echo "the stroke is not on every nail"; grep -E "error|warning" "$work/game.log" | head; exit 1; fi
echo "1 passed, 0 failed"
