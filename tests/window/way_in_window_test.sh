#!/usr/bin/env bash
# Plays the way into a round in a real window on a virtual X display with xdotool, as a child would
# with a mouse: the menu's play button, girl 2 on the grid, the girl on her tap screen, the soap from
# the table, then four seconds and more of rubbing the soap over the hand. The screen must change at
# every step, and once the soap is done the shower on the table lights up.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill $game_pid $xvfb_pid 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
game_pid=0
xvfb_pid=0

for n in $(seq 141 190); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display SDL_AUDIODRIVER=dummy
"$game" --data-dir "$work/data" --log "$work/game.log" >"$work/out.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Orelia Zire Daziv" | head -n 1)
sleep 1.5

shot() { import -display "$display" -window root "$work/$1.png"; }
changed() {  # pixels that differ between two shots
  compare -metric AE -fuzz 5% "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
brightness() {  # mean brightness (0..100) of the 100 x 100 square centred at x,y of a shot
  convert "$work/$1.png" -crop 100x100+$(($2 - 50))+$(($3 - 50)) -colorspace Gray -format '%[fx:int(100*mean)]' info:
}
step() {  # name, then the xdotool actions; waits until the screen differs from before
  local name=$1; shift
  shot "before-$name"
  xdotool "$@"
  for _ in $(seq 40); do
    sleep 0.25
    shot "$name"
    [ "$(changed "before-$name" "$name")" -gt 2000 ] && { echo "$name: the screen changed"; return 0; }
  done
  echo "$name: the screen did not change"; cat "$work/out.log"; exit 1
}

step menu-play mousemove --window "$window" 640 400 click 1
sleep 1.5  # the grid slides in
step grid-girl2 mousemove --window "$window" 640 380 click 1
sleep 0.5
step tap-girl mousemove --window "$window" 640 400 click 1
sleep 0.8
shot table
step take-soap mousemove --window "$window" 250 625 click 1
sleep 0.5
# Press the soap, bring it onto the hand and rub there for five seconds.
xdotool mousemove --window "$window" 170 300 mousedown 1
for i in $(seq 10); do xdotool mousemove --window "$window" $((170 + i * 47)) $((300 - i * 3)); sleep 0.03; done
shot rubbing-start
end=$((SECONDS + 6))
while [ $SECONDS -lt $end ]; do
  xdotool mousemove --window "$window" 616 262; sleep 0.05
  xdotool mousemove --window "$window" 664 270; sleep 0.05
done
xdotool mouseup 1
sleep 0.5
shot soap-done
[ "$(changed rubbing-start soap-done)" -gt 2000 ] || { echo "rubbing changed nothing"; exit 1; }
dim=$(brightness table 510 625)
lit=$(brightness soap-done 510 625)
echo "shower on the table: brightness $dim while it waits, $lit after the soap"
[ "$lit" -gt $((dim + 10)) ] || { echo "the shower did not light up after the soap"; cat "$work/out.log"; exit 1; }
kill -0 "$game_pid" || { echo "the game died"; exit 1; }
if grep -q "^error:" "$work/game.log"; then grep "^error:" "$work/game.log"; exit 1; fi
echo "1 passed, 0 failed"
