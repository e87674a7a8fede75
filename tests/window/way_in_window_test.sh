#!/usr/bin/env bash
# Plays the way into a round in a real window on a virtual X display with xdotool, as a child would
# with a mouse: the menu's play button, girl 2 on the grid, the girl on her tap screen, the soap from
# the table, then rubbing the soap over the hand until it is done: the shower on the table lights up.
# Every step waits for the screen it needs (its map), so a slow machine only makes it slower.
set -euo pipefail
game=$1
source "$(dirname "$0")/window_lib.sh"
map_args
start_game 141 "$game" "${map[@]}"

brightness() {  # mean brightness (0..100) of the 100 x 100 square centred at x,y of a shot
  convert "$work/$1.png" -crop 100x100+$(($2 - 50))+$(($3 - 50)) -colorspace Gray -format '%[fx:int(100*mean)]' info:
}

tap MainMenu 640 400 PushPanel && echo "menu-play: the grid opens"
tap SelectionScene 640 380 CharacterClicked && echo "grid-girl2: her tap screen opens"
tap HandTap 640 400 CharacterClicked && echo "tap-girl: the washing table opens"
await HandWashPanel 250 625 TableItemListner
shot table
tap HandWashPanel 250 625 TableItemListner && echo "take-soap: the soap is in her hand"
# Once the soap has come to rest beside the hand, press it, bring it onto the hand and rub there
# until the shower lights up.
await HandWashPanel 170 300 -
press 170 300
for i in $(seq 10); do drag $((170 + i * 47)) $((300 - i * 3)); done
shot rubbing-start
dim=$(brightness table 510 625)
rubbed() {
  local k
  for k in 1 2 3 4 5; do drag 616 262; drag 664 270; done
  shot soap-done
  [ "$(brightness soap-done 510 625)" -gt $((dim + 10)) ]
}
wait_for "the shower did not light up after rubbing the soap" rubbed
lift 664 270
[ "$(changed rubbing-start soap-done)" -gt 2000 ] || { echo "rubbing changed nothing"; exit 1; }
echo "shower on the table: brightness $dim while it waits, $(brightness soap-done 510 625) after the soap"
kill -0 "$game_pid" || { echo "the game died"; exit 1; }
if grep -q "^error:" "$work/game.log"; then grep "^error:" "$work/game.log"; exit 1; fi
echo "1 passed, 0 failed"
