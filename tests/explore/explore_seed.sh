#!/usr/bin/env bash
# One explored run of the game: explore_seed.sh GAME OUT_DIR SEED FRAMES [GAME OPTIONS...]
# Passes when no check breaks. On a failure it prints the broken check, the coverage and the path
# of the shortest replay, which stays in OUT_DIR.
set -u
game=$1 out=$2 seed=$3 frames=$4
shift 4
rm -rf "$out"
mkdir -p "$out/data"
"$game" --headless --explore "$seed" --frames "$frames" --data-dir "$out/data" --log "$out/explore.log" "$@" \
    2>"$out/stderr.txt" >/dev/null
code=$?
grep -E "Explore:? (check failed|coverage|worst frame|resident memory besides|no check failed)" "$out/explore.log" || true
if [ "$code" -ne 0 ]; then
    echo "explored run of seed $seed failed with exit code $code"
    grep -E "^(error|warning):" "$out/explore.log" | head -20
    grep -E "Explore: replay of the failure" "$out/explore.log" || true
    # A sanitizer report goes to stderr.
    grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" -A12 "$out/stderr.txt" | head -60 || true
    exit 1
fi
