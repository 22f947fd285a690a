#!/usr/bin/env bash
# Configures a build folder with Ninja when it needs it, and otherwise leaves
# it alone so that a second build stays quick:
#
#   scripts/configure.sh BUILD_DIR [-DNAME=VALUE...]
#
# A folder is configured (again) when it has no build files yet (a first
# configure that was interrupted leaves a cache without them) or when one of
# the -D options given differs from the value in its cache, so that an option
# added to a script also reaches a folder configured before. Options that
# are not given keep their cached values. The compiler is chosen by CC and
# CXX at the first configure only, as CMake does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
shift

# Prints why BUILD_DIR must be configured, or nothing when it is up to date.
reason() {
  local cache=$build/CMakeCache.txt option name value cached
  if [[ ! -f $cache || ! -f $build/build.ninja ]]; then
    echo "not configured yet"
    return
  fi
  for option in "$@"; do
    [[ $option =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || continue
    name=${BASH_REMATCH[1]}
    value=${BASH_REMATCH[3]}
    cached=$(sed -n "s/^$name:[A-Z]*=//p" "$cache")
    if [[ $cached != "$value" ]]; then
      echo "$name is '$cached', not '$value'"
      return
    fi
  done
}

why=$(reason "$@")
if [[ -n $why ]]; then
  echo "configure.sh: configuring $build ($why)"
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
