#!/usr/bin/env bash
# Builds everything and runs every test: the Release suite, the same suites built with
# AddressSanitizer and UndefinedBehaviorSanitizer, a bounded run of each fuzz target, and the
# concurrency suite under ThreadSanitizer. GUI tests run against a private Xvfb display.
source "$(dirname "$0")/common.sh"

run_suite() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -DSHARDVALE_JUCE_DIR="$JUCE_DIR" "$@"
  cmake --build "$dir"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

run_suite "$ROOT/build" -DCMAKE_BUILD_TYPE=Release

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHARDVALE_SANITIZE=address,undefined \
  -DSHARDVALE_BUILD_BENCHMARKS=OFF

# libFuzzer on the state restore and on the block callback: a bounded run of each (see fuzz.sh).
bash "$ROOT/scripts/fuzz.sh"

# The audio thread against the message thread under ThreadSanitizer, in its own tree.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
TSAN_DIR="$ROOT/build-tsan"
cmake -S "$ROOT" -B "$TSAN_DIR" -DSHARDVALE_JUCE_DIR="$JUCE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHARDVALE_SANITIZE=thread -DSHARDVALE_BUILD_BENCHMARKS=OFF
cmake --build "$TSAN_DIR" --target concurrency_tests
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$TSAN_DIR" -R '^Concurrency\.' --output-on-failure
