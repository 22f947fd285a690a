# Helpers shared by the benchmark scripts; sourced, not run.

# install_missing COMMAND...: installs the Debian packages of the same names
# for the commands that are missing.
install_missing() {
  local missing=() command
  for command in "$@"; do
    type -P "$command" >/dev/null || missing+=("$command")
  done
  [[ ${#missing[@]} -eq 0 ]] && return
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "Installing ${missing[*]} ..." >&2
  "${sudo[@]}" apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}" >&2
}

# build_release TARGET...: an optimised build in build-bench, apart from the
# test build.
build_release() {
  scripts/configure.sh build-bench -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_BENCH=ON \
    -DVELLICOR_BUILD_TESTS=OFF -DVELLICOR_BUILD_GUI=OFF >&2
  cmake --build build-bench --target "$@" >&2
}
