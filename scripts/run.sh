#!/usr/bin/env bash
# Builds the programs in release mode and starts the desktop program; any
# arguments (file names) are passed on to it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_TESTS=OFF
cmake --build "$build"
exec "$build/bin/vellicor" "$@"
