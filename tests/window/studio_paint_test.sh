#!/usr/bin/env bash
# In a real window on a virtual X display, as a person would with the mouse: open the middle nail
# in the studio, choose a polish, paint one stroke down the nail, put it on all five nails, and
# check that the stroke's colour is on every nail of the hand. Every step waits for what it needs
# on screen, so a slow machine only makes it slower.
set -euo pipefail
game=$1
scene=$2
source "$(dirname "$0")/window_lib.sh"
map_args
start_game 141 "$game" --scene "$scene" "${map[@]}"

open_studio_polish
press 310 200
for y in $(seq 210 10 420); do drag 310 "$y"; done
lift 310 420
tap HandDecorationPanel 940 80 ApplyDecoration  # apply to all five nails; the hand fades back in

# Polish colour 4 is (245, 0, 87). The five nail centres on the whole-hand screen; the stroke ran
# down the middle of the nail.
spots="274,491 401,247 516,207 631,241 724,329"
painted() { case "$1" in srgb\(2[34][0-9],[0-9],[6-9][0-9]\)|srgb\(2[34][0-9],1[0-9],[6-9][0-9]\)) ;; *) return 1 ;; esac; }
on_every_nail() {
  shot shot
  local spot
  for spot in $spots; do painted "$(pixel shot "$spot")" || return 1; done
}
wait_for "the stroke did not come onto every nail" on_every_nail
cp "$work/shot.png" "${ZD_SHOT_DIR:-$work}/studio_stroke_on_five_nails.png" 2>/dev/null || true
for spot in $spots; do echo "nail at $spot: $(pixel shot "$spot")"; done
kill -0 "$game_pid" || { echo "the game died"; cat "$work/out.log"; exit 1; }
echo "1 passed, 0 failed"
