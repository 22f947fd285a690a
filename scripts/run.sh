#!/usr/bin/env bash
# Builds the program in release mode and runs it; any arguments are passed on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_TESTS=OFF
fi
cmake --build "$build"
if (($# == 0)); then
  exec "$build/bin/vellicor-convert" -o - "$root/resources/sample.txt"
fi
exec "$build/bin/vellicor-convert" -o - "$@"
