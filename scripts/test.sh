#!/usr/bin/env bash
# Builds every configuration the tests need and runs every test: first the sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer), then each fuzz target for a few seconds (the
# fuzz preset builds only those), then the suites that use threads under ThreadSanitizer (the tsan
# preset builds only their programs and filters to them), then the release build, whose CTest
# summary closes the output. Window tests run inside a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

run_ctest() {
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$1" -j "$jobs" --timeout 600
}
echo "== sanitizer build =="
run_ctest asan
echo "== fuzz targets =="
run_ctest fuzz
echo "== thread sanitizer =="
run_ctest tsan
echo "== release build =="
run_ctest release
