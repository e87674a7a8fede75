#!/usr/bin/env bash
# Replays the shortest script of a failure once found, with the checks on: it must pass now, and
# every object its taps aim at must be on screen when the tap comes (else the replay no longer
# walks the path it was made for, and passing would prove nothing).
# replay_test.sh GAME SCRIPT OUT_DIR. The script's "# replay:" line holds the options it was found with.
set -u
game=$1 script=$2 out=$3
rm -rf "$out"
mkdir -p "$out/data"
line=$(grep -m1 '^# replay: ' "$script")
# The options between the game binary and --input: frames, seed, adverts, clock.
read -r -a words <<<"${line#\# replay: }"
opts=()
for ((i = 1; i < ${#words[@]}; i++)); do
    [ "${words[i]}" = "--input" ] && break
    opts+=("${words[i]}")
done
# Behaviour, not speed: a busy machine must not fail it.
"$game" "${opts[@]}" --explore-untimed --input "$script" --data-dir "$out/data" --log "$out/replay.log" 2>/dev/null >/dev/null
code=$?
if [ "$code" -ne 0 ]; then
    echo "replay $script fails again (exit $code):"
    grep -E "^error:" "$out/replay.log" | head -10
    exit 1
fi
if grep -q "is not on screen; the touch goes where it was written" "$out/replay.log"; then
    echo "replay $script no longer finds what it taps (the layout changed; make it again):"
    grep "is not on screen" "$out/replay.log" | head -5
    exit 1
fi
