#!/usr/bin/env bash
# Builds the save reader fuzz target with clang and libFuzzer (AddressSanitizer and UBSan on),
# makes a seed corpus and fuzzes for a fixed time. Fails on any crash or sanitizer report.
#   run-fuzz.sh SOURCE_DIR OUT_DIR [SECONDS]
set -euo pipefail

src=$(cd "$1" && pwd)
out=$2
seconds=${3:-20}
cxx=${CLANGXX:-clang++}
mkdir -p "$out/obj" "$out/corpus" "$out/artifacts"

common=(-std=c++20 -g -O1 -fno-omit-frame-pointer -I"$src"
        -fsanitize=address,undefined -fno-sanitize-recover=undefined)
sources=(game/state/GameData.cpp game/state/DateTime.cpp game/state/DateTimeExtension.cpp
         game/state/SaveWriter.cpp game/state/SaveReader.cpp game/state/SaveFrame.cpp
         game/state/BinaryDataStream.cpp engine/Context.cpp engine/Log.cpp engine/WallClock.cpp engine/FileSystem.cpp
         tests/fuzz/ApplicationStub.cpp)

objects=()
pids=()
for s in "${sources[@]}"; do
  o="$out/obj/$(echo "$s" | tr '/' '_').o"
  objects+=("$o")
  "$cxx" "${common[@]}" -fsanitize=fuzzer-no-link -c "$src/$s" -o "$o" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

"$cxx" "${common[@]}" -fsanitize=fuzzer "$src/tests/fuzz/SaveReaderFuzz.cpp" "${objects[@]}" \
  -o "$out/save_reader_fuzz"
"$cxx" "${common[@]}" -fsanitize=fuzzer-no-link "$src/tests/fuzz/MakeSeeds.cpp" "${objects[@]}" \
  -o "$out/make_seeds"
"$out/make_seeds" "$out/corpus"

# -malloc_limit_mb: no single allocation may come near this, whatever the input claims.
"$out/save_reader_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=8192 -malloc_limit_mb=16 \
  -rss_limit_mb=1024 -artifact_prefix="$out/artifacts/" -print_final_stats=1
