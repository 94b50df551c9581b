#!/usr/bin/env bash
# Frame pacing of the real program under Xvfb: starts zemrik_traced (the program with its
# shown frames traced), leaves the title with Space, plays for 10 s pressing Space every half
# second (shots, and the end of any game-over wait), then quits with Escape. The program
# prints the intervals between shown frames when it ends.
# Usage: bench/frame_pacing.sh [path/to/zemrik_traced] [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/bench/zemrik_traced}
seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$seconds"
fi
press() { xdotool keydown "$1"; sleep 0.06; xdotool keyup "$1"; }

log=$(mktemp)
"$program" >"$log" 2>&1 &
pid=$!
sleep 1.5 # the window is up and showing the title
# The presses of play come from one xdotool process, one X client like a keyboard: starting
# a process and connecting to the X server for every press would take the cores and the X
# server the program is measured on.
presses=(keydown space sleep 0.06 keyup space)
for _ in $(seq $((seconds * 2))); do
  presses+=(sleep 0.5)
done
xdotool "${presses[@]}"
# Escape ends the program after the frame; one used up by a game-over wait needs another.
for _ in 1 2 3 4 5; do
  kill -0 "$pid" 2>/dev/null || break
  press Escape
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  echo "the program did not end on Escape" >&2
fi
wait "$pid" || true
cat "$log"
rm -f "$log"
