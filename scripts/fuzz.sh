#!/usr/bin/env bash
# Builds the libFuzzer targets in a clang tree of their own (everything, JUCE included, is
# instrumented for coverage with ASan and UBSan) and runs each one.
#
#   scripts/fuzz.sh                 the bounded run that scripts/test.sh makes
#   scripts/fuzz.sh 1000000 0       a long run: a million inputs each, no time limit
#
# Arguments: inputs per fuzzer (default 20000) and seconds per fuzzer (default 60; 0 = no limit).
# Seeds come from tests/fuzz; inputs that reach new code are kept in the tree's own corpus
# folders for the next run. Each input has a time limit and the process a memory limit, so a
# slow or greedy input is a finding like a crash. The ignore list names the framework-internal
# findings (see the file).
source "$(dirname "$0")/common.sh"

RUNS="${1:-20000}"
SECONDS_EACH="${2:-60}"
FUZZ_DIR="$ROOT/build-fuzz"

cmake -S "$ROOT" -B "$FUZZ_DIR" -DSHARDVALE_JUCE_DIR="$JUCE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_CXX_FLAGS=-fsanitize-ignorelist=$ROOT/tests/fuzz/ubsan-ignorelist.txt" \
  -DSHARDVALE_SANITIZE=fuzzer-no-link,address,undefined -DSHARDVALE_BUILD_FUZZERS=ON \
  -DSHARDVALE_BUILD_TESTS=OFF -DSHARDVALE_BUILD_BENCHMARKS=OFF
cmake --build "$FUZZ_DIR" --target state_fuzzer audio_fuzzer

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LIMITS=(-runs="$RUNS" -max_total_time="$SECONDS_EACH" -timeout=2 -rss_limit_mb=2048 -malloc_limit_mb=1024
        -print_final_stats=1)

mkdir -p "$FUZZ_DIR/state-corpus" "$FUZZ_DIR/audio-corpus"
"$FUZZ_DIR/tests/fuzz/state_fuzzer" "${LIMITS[@]}" -max_len=4096 -dict="$ROOT/tests/fuzz/state.dict" \
  -artifact_prefix="$FUZZ_DIR/state-" "$FUZZ_DIR/state-corpus" "$ROOT/tests/fuzz/corpus"
"$FUZZ_DIR/tests/fuzz/audio_fuzzer" "${LIMITS[@]}" -max_len=4096 \
  -artifact_prefix="$FUZZ_DIR/audio-" "$FUZZ_DIR/audio-corpus" "$ROOT/tests/fuzz/audio-corpus"
