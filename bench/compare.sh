#!/usr/bin/env bash
# Before and after in one session: runs frame_bench of two builds alternately, pinned to cores
# 2 and 3 with two llvmpipe threads, and prints median, 99th percentile and draw calls per frame
# of every load for each run.
# Usage: bench/compare.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [rounds] [filter]
set -euo pipefail
before=$1
after=$2
rounds=${3:-2}
filter=${4:-opengl}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export LP_NUM_THREADS=2
for round in $(seq "$rounds"); do
  for side in before after; do
    dir=$before
    [ "$side" = after ] && dir=$after
    taskset -c 2,3 "$dir/bench/frame_bench" --benchmark_filter="$filter" 2>/dev/null |
      awk -v side="$side" -v round="$round" '/iterations:/ {
        name = $1; sub(/\/iterations:.*/, "", name)
        med = p99 = draws = "-"
        for (i = 2; i <= NF; i++) {
          if ($i ~ /^median_us=/) med = substr($i, 11)
          if ($i ~ /^p99_us=/) p99 = substr($i, 8)
          if ($i ~ /^draws\/frame=/) draws = substr($i, 13)
        }
        printf "%-6s %d %-34s median %8s us  p99 %8s us  draws %s\n", side, round, name, med, p99, draws
      }'
  done
done
