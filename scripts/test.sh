#!/usr/bin/env bash
# Checks the format, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test; then runs the threaded tests
# under ThreadSanitizer and each fuzz target for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# First, since it takes seconds: the sources must be as clang-format writes them.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

build=build-test
scripts/configure.sh $build -DCMAKE_BUILD_TYPE=Debug -DVELLICOR_SANITIZE=ON -DVELLICOR_BUILD_TESTS=ON \
  -DVELLICOR_WERROR=ON
cmake --build $build
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen
# The window tests (ui_*) wait for workers, timers and events, so they run
# one at a time after the rest, on an otherwise idle machine, rather than
# competing with the parallel core tests for the processors.
ctest --test-dir $build --output-on-failure -j "$(nproc)" -E '^ui_'
ctest --test-dir $build --output-on-failure -R '^ui_' --no-tests=ignore

# The tests that run conversions on threads of their own, once more under
# ThreadSanitizer, in a build of their own (optimised: the sanitizer is slow).
tsan=build-tsan
scripts/configure.sh $tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLICOR_SANITIZE_THREAD=ON \
  -DVELLICOR_BUILD_TESTS=ON -DVELLICOR_BUILD_GUI=OFF
cmake --build $tsan --target threaded_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir $tsan --output-on-failure -R '^threaded\.'

# Each fuzz target runs briefly (seconds per target: VELLICOR_FUZZ_SECONDS).
scripts/fuzz.sh
