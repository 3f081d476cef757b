#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over our own sources (or the files given), using
# the release build's compile commands. Prints each finding and a count; exits 1 when there are any.
#   scripts/lint.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/release/compile_commands.json ]; then
  cmake --preset release >/dev/null
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'app/*.cpp' 'scenes/*.cpp' 'game/*.cpp' 'engine/*.cpp' 'cloud/*.cpp' 'adnet/*.cpp')
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# gcc's warning flags that clang does not know are not findings.
run-clang-tidy -quiet -p build/release -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option "${files[@]}" \
  >"$out" 2>/dev/null || true
# Each finding once, even when a header is reached from many files (through the layers' include
# roots, which link back to the same file), without the terminal colours.
findings=$(sed -e 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^/.*: (warning|error): ' |
  sed -E 's#^.*/layer-include/[^/]+/#'"$PWD"'/#' | sort -u || true)
count=$(printf '%s' "$findings" | grep -c . || true)
[ "$count" -gt 0 ] && printf '%s\n' "$findings"
echo "lint: $count findings in ${#files[@]} files"
[ "$count" -eq 0 ]
