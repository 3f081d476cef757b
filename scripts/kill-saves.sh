#!/usr/bin/env bash
# Kills a process while it saves, over and over (10,000 times by default), and checks after each
# kill that the save file reads back as one whole record that was written: never torn, never a
# mix of two, never older than the last one read. Kept out of the default test command, which
# runs the same test with 200 kills. Prints the count of kills, whole records and torn or mixed
# ones; fails on the first bad record or when it takes longer than the time bound.
#   scripts/kill-saves.sh [KILLS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-10000}
bound=${2:-900}

cmake --preset release >/dev/null
cmake --build --preset release -j6 --target test_game
# The data folder is made under TMPDIR (or /tmp): point it at the file system to test.
TENFOLD_KILL_ROUNDS=$kills timeout "$bound" build/release/tests/test_game \
  --gtest_filter='BinaryDataStream.KilledWhileSavingLeavesOneWholeRecord' --gtest_brief=1
