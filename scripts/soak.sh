#!/usr/bin/env bash
# Memory soak: the headless autoplay bot plays GAMES games (default 1,000) in a fresh data folder
# while the game's resident memory is sampled from /proc every half second. Reports the RSS once
# the first game is over (everything is loaded by then), at the end and at its peak, and fails when
# the end is more than SOAK_MAX_GROWTH_KB (default 4096) above the start or the run fails.
# Not part of scripts/test.sh: a thousand games take minutes.
#   scripts/soak.sh [GAMES] [extra game arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-1000}
shift || true
max_growth_kb=${SOAK_MAX_GROWTH_KB:-4096}

cmake --preset release >/dev/null
cmake --build --preset release --target tenfold >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/bot.log"

# An install of its own, so that rebuilding during the soak does not change the program under it.
cmake --install build/release --prefix "$work/prefix" >/dev/null
"$work/prefix/bin/tenfold" --headless --data-dir "$work/data" --seed 1 --autoplay "$games" "$@" >"$log" 2>&1 &
pid=$!
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true; }

start_kb="" last_kb="" peak_kb=0 started=$SECONDS
while kill -0 "$pid" 2>/dev/null; do
    now_kb=$(rss)
    if [[ -n "$now_kb" ]]; then
        last_kb=$now_kb
        (( now_kb > peak_kb )) && peak_kb=$now_kb
        if [[ -z "$start_kb" ]] && grep -q '^game 1:' "$log"; then start_kb=$now_kb; fi
    fi
    sleep 0.5
done
status=0
wait "$pid" || status=$?

grep '^autoplay:' "$log" || tail -n 5 "$log"
if [[ -z "$start_kb" || -z "$last_kb" ]]; then
    echo "soak: the run ended before a game was over (exit $status)"
    exit 1
fi
growth=$(( last_kb - start_kb ))
echo "soak: $games games in $(( SECONDS - started )) s; RSS after game 1 ${start_kb} KB, at the end ${last_kb} KB" \
     "(${growth} KB more), peak ${peak_kb} KB"
if (( status != 0 )); then
    echo "soak: the game exited with $status"
    exit 1
fi
if (( growth > max_growth_kb )); then
    echo "soak: RSS grew by more than ${max_growth_kb} KB"
    exit 1
fi
