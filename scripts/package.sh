#!/usr/bin/env bash
# Builds the programs in release mode and makes the Debian package
# build-package/vellicor_<version>_<arch>.deb (install it with
# `apt-get install ./build-package/vellicor_*.deb`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-package"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build"
(cd "$build" && cpack -G DEB)
ls "$build"/vellicor_*.deb
