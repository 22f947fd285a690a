#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then runs the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-test
# An interrupted first configure leaves a cache without build files.
if [[ ! -f $build/CMakeCache.txt || ! -f $build/build.ninja ]]; then
  cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLICOR_SANITIZE=ON -DVELLICOR_BUILD_TESTS=ON \
    -DVELLICOR_WERROR=ON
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

# The sources must be as clang-format writes them.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
# Each fuzz target runs briefly (seconds per target: VELLICOR_FUZZ_SECONDS).
scripts/fuzz.sh
