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

# The timing helpers of the figure scripts, which keep their runs in the
# caller's scratch folder $work.
# measure NAME COMMAND...: appends "seconds peak_kB" of one run to $work/NAME.
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time.out" "$@" >/dev/null 2>&1
  cat "$work/time.out" >>"$work/$name"
}

# median NAME COLUMN: the median of a column of $work/NAME.
median() {
  awk -v c="$2" '{ print $c }' "$work/$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
