#!/usr/bin/env bash
# CPU used by the window with the game scene open and nothing moving: the bot plays the tutorial
# headless first (a real game record), then the window runs 20 s; the figure is the CPU time of
# its last 10 s (IDLE_SCENE=Home measures the home screen instead). Needs a display (run under
# xvfb-run).
#   bench/window-idle.sh [BINARY] [extra game arguments...]
set -euo pipefail
binary=${1:-build/release/tenfold}
shift || true
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --autoplay-tutorial --data-dir "$data" >/dev/null 2>&1
"$binary" --data-dir "$data" --scene "${IDLE_SCENE:-Game}" "$@" >/dev/null 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 10
first=$(ticks)
sleep 10
last=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((last - first)) -v hz="$hz" 'BEGIN { printf "idle window: %.2f %% of one core\n", t / hz / 10 * 100 }'
