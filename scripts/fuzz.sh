#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs each for a while (seconds per
# target: the first argument, or VELLICOR_FUZZ_SECONDS, 20 by default).
# Starts from the seed corpus and the regression inputs; what a run learns
# stays in build-fuzz/corpus, outside the tree. A crash or a broken invariant
# fails the script and leaves the input that caused it in build-fuzz/. The
# seed is fixed so that a run explores the same inputs each time it is made.
# Without clang the script skips the fuzzing, except under CI=true, where a
# skipped step would pass unseen: there it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${VELLICOR_FUZZ_SECONDS:-20}}
if ! command -v clang++ >/dev/null; then
  if [[ ${CI:-} == true ]]; then
    echo "fuzz.sh: clang++ is not installed (scripts/setup.sh installs it); cannot fuzz" >&2
    exit 1
  fi
  echo "fuzz.sh: clang++ is not installed; skipping the fuzz targets"
  exit 0
fi
build=build-fuzz
CC=clang CXX=clang++ scripts/configure.sh $build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLICOR_SANITIZE=ON -DVELLICOR_BUILD_FUZZ=ON -DVELLICOR_BUILD_TESTS=OFF \
  -DVELLICOR_BUILD_GUI=OFF
cmake --build $build
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in $build/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  "$target" -seed=1 -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/crash-$name-" \
    "$corpus" "fuzz/corpus/$name" "fuzz/regression/$name" 2>"$build/fuzz-$name.log" ||
    { tail -40 "$build/fuzz-$name.log"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$name.log" | tr '\n' ' '
  echo
done
