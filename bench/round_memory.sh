#!/usr/bin/env bash
# Resident memory per screen over ROUNDS rounds that the game plays itself (--autoplay) in a window
# on a virtual X display. The game's log says which step of the round it is at; the script reads
# the process's resident size ten times a second and keeps the highest figure per screen and round.
# Prints, per screen, the highest figure of round 1, of round 2 and of the rounds after, and the
# highest of the whole run, in MB.
#
#   bench/round_memory.sh [GAME_BINARY] [ROUNDS]     (defaults: build/default/src/zire-daziv, 20)
#
# Not a CI test: a round takes about 40 seconds in a window.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/default/src/zire-daziv}
rounds=${2:-20}
source "$here/tests/window/window_lib.sh"
start_game 190 "$game" --autoplay --seed 3

page_kb=$(($(getconf PAGESIZE) / 1024))
samples="$work/samples.txt"
: >"$samples"
# Each sample: round, screen, resident kB. The screen follows from the last step the log names.
while kill -0 "$game_pid" 2>/dev/null; do
  rss=$(awk -v p="$page_kb" '{print $2 * p}' "/proc/$game_pid/statm" 2>/dev/null || echo 0)
  state=$(awk '
    /Autoplay: round [0-9]+$/ { round = $NF; screen = "menu"; nexts = 0; next }
    /Autoplay: girl$/ { screen = "grid" }
    /Autoplay: tap$/ { screen = "girl tap" }
    /Autoplay: (soap|shower|towel|cream)$/ { screen = "washing" }
    /Autoplay: next$/ { nexts++; screen = nexts == 1 ? "washing" : "whole hand" }
    /Autoplay: (design|shape|skin|ring|ring on a finger|background)$/ { screen = "whole hand" }
    /Autoplay: (open a nail|colour|paint with two fingers|gem|grow|turn|apply to all)$/ { screen = "studio" }
    /Autoplay: camera$/ { screen = "photo" }
    /Autoplay: home$/ { screen = "photo" }
    END { if (round) print round "\t" screen }' "$work/game.log")
  if [ -n "$state" ]; then
    round=${state%%$'\t'*}
    [ "$round" -gt "$rounds" ] && break
    printf '%s\t%s\n' "$state" "$rss" >>"$samples"
  fi
  sleep 0.1
done
[ -s "$samples" ] || { echo "the game played no round"; cat "$work/out.log"; exit 1; }

awk -F'\t' '
  { key = $2; if (!(key in seen)) { seen[key] = 1; order[++n] = key }
    mb = $3 / 1024
    if ($1 == 1 && mb > r1[key]) r1[key] = mb
    if ($1 == 2 && mb > r2[key]) r2[key] = mb
    if ($1 > 2 && mb > later[key]) later[key] = mb
    if (mb > all[key]) all[key] = mb
    if ($1 > last) last = $1 }
  END {
    printf "%-12s %9s %9s %13s %9s\n", "screen", "round 1", "round 2", "rounds 3-" last, "highest"
    for (i = 1; i <= n; i++) { k = order[i]
      printf "%-12s %9.1f %9.1f %13.1f %9.1f\n", k, r1[k], r2[k], later[k], all[k] } }' "$samples"
