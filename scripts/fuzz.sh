#!/usr/bin/env bash
# Fuzzes the parsers of outside data for as long as asked, growing the kept corpus.
#   scripts/fuzz.sh [TARGET] [SECONDS]
# TARGET is one of the names below, or "all" (the default: every target, side by side, SECONDS
# each); SECONDS defaults to 60. Builds the fuzz preset first. New inputs are collected in
# build/fuzz/tests/fuzz/long/TARGET, and at the end only those that reach new code are merged
# into tests/fuzz/corpus/TARGET (commit them). A crash, leak, hang or sanitizer report fails the
# run and leaves the input in build/fuzz/tests/fuzz/artifacts/ (replay: the target with the file).
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(save shapes config script push prefs restore-save)
target=${1:-all}
seconds=${2:-60}
if [ "$target" = all ]; then
  chosen=("${TARGETS[@]}")
elif printf '%s\n' "${TARGETS[@]}" | grep -qx -- "$target"; then
  chosen=("$target")
else
  echo "usage: $0 [all|$(IFS="|"; echo "${TARGETS[*]}")] [SECONDS]" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
bin=build/fuzz/tests/fuzz
long=$bin/long
mkdir -p "$bin/artifacts" "$long/save-seeds"
"$bin/fuzz_make_save_seeds" "$long/save-seeds"

# The same limits as the test command's short runs (tests/fuzz/CMakeLists.txt).
malloc_limit() { if [ "$1" = save ]; then echo 16; else echo 64; fi; }

run() {
  local name=$1 corpus=tests/fuzz/corpus/$1 scratch=$long/$1
  local extra=()
  [ "$name" = save ] && extra=("$long/save-seeds")
  rm -rf "$scratch" && mkdir -p "$scratch" "$corpus"
  "$bin/fuzz_$name" "$scratch" "$corpus" "${extra[@]}" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb="$(malloc_limit "$name")" -artifact_prefix="$bin/artifacts/$name-" \
    -print_final_stats=1 >"$long/$name.log" 2>&1
}

pids=()
for name in "${chosen[@]}"; do
  run "$name" &
  pids+=($!)
done
failed=0
for i in "${!chosen[@]}"; do
  name=${chosen[$i]}
  if wait "${pids[$i]}"; then
    before=$(find "tests/fuzz/corpus/$name" -type f | wc -l)
    "$bin/fuzz_$name" -merge=1 "tests/fuzz/corpus/$name" "$long/$name" >"$long/$name.merge.log" 2>&1
    after=$(find "tests/fuzz/corpus/$name" -type f | wc -l)
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$long/$name.log" | cut -d' ' -f2) inputs," \
      "$((after - before)) added to tests/fuzz/corpus/$name"
  else
    failed=1
    echo "$name: FAILED (log: $long/$name.log)"
    tail -n 40 "$long/$name.log"
  fi
done
exit "$failed"
