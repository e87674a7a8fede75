#!/usr/bin/env bash
# Instructions per pixel of each pixel row on the portable and the NEON path, counted under qemu
# (one instruction per translated block, each block's execution logged): qemu's times are not a
# phone's, its instruction counts are the same as on one.
# Usage: bench/arm64_instructions.sh [build/arm64/bench/pixel_paths_bench]
set -euo pipefail
bench=${1:-build/arm64/bench/pixel_paths_bench}
qemu=(qemu-aarch64 -singlestep -d nochain,exec -D /dev/stdout)
pixels=$((64 * 256))
count() {
  "${qemu[@]}" "$bench" --benchmark_min_time=0 "--benchmark_filter=^BM_PixelRows/$1\$" 2>/dev/null |
    grep -c '^Trace'
}
names=("premultiply" "premultiply opaque" "tint" "over" "paint blend")
printf '%-20s %12s %12s %8s\n' kernel portable neon ratio
for k in 0 1 2 3 4; do
  per=()
  for v in 0 1; do
    one=$(count "kernel:$k/vector:$v/reps:1")
    three=$(count "kernel:$k/vector:$v/reps:3")
    per+=("$(( (three - one) / 2 ))")
  done
  awk -v n="${names[$k]}" -v s="${per[0]}" -v v="${per[1]}" -v px="$pixels" \
    'BEGIN { printf "%-20s %12.2f %12.2f %7.1fx\n", n, s / px, v / px, s / v }'
done
echo "(instructions per pixel)"
