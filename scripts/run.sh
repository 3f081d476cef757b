#!/usr/bin/env bash
# Builds the game (release) and starts it in a window on its embedded defaults.
# Extra arguments go to the game, e.g. scripts/run.sh --data-dir /tmp/tenfold.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tenfold
exec ./build/release/tenfold "$@"
