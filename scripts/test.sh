#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then runs the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-test
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLICOR_SANITIZE=ON -DVELLICOR_BUILD_TESTS=ON
fi
cmake --build $build
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen
ctest --test-dir $build --output-on-failure -j "$(nproc)"

# The tests that run conversions on threads of their own, once more under
# ThreadSanitizer, in a build of their own (optimised: the sanitizer is slow).
tsan=build-tsan
if [[ ! -f $tsan/CMakeCache.txt ]]; then
  cmake -S . -B $tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLICOR_SANITIZE_THREAD=ON \
    -DVELLICOR_BUILD_TESTS=ON -DVELLICOR_BUILD_GUI=OFF
fi
cmake --build $tsan --target threaded_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir $tsan --output-on-failure -R '^threaded\.'

