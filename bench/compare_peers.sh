#!/usr/bin/env bash
# Converts the same realistic plain texts of 1, 4, 16 and 64 MB with
# vellicor-convert, cmark, pandoc (-f markdown -t html) and txt2html, and
# prints the wall-clock time and throughput of each. Missing peers are
# installed from Debian's packages. A run that takes longer than TIMEOUT
# seconds (default 300) is stopped and shown as "timeout".
#
#   bench/compare_peers.sh [SIZE_MB...]     (default: 1 4 16 64)
set -euo pipefail
cd "$(dirname "$0")/.."

timeout_seconds=${TIMEOUT:-300}
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(1 4 16 64)

install_missing() {
  local missing=()
  command -v cmark >/dev/null || missing+=(cmark)
  command -v pandoc >/dev/null || missing+=(pandoc)
  command -v txt2html >/dev/null || missing+=(txt2html)
  [[ ${#missing[@]} -eq 0 ]] && return
  local sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "Installing ${missing[*]} ..." >&2
  "${sudo[@]}" apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}" >&2
}

# An optimised build of the converter and the text generator, apart from the
# test build.
build=build-bench
build_tools() {
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_BENCH=ON \
      -DVELLICOR_BUILD_TESTS=OFF -DVELLICOR_BUILD_GUI=OFF >&2
  fi
  cmake --build $build --target vellicor-convert generate_text >&2
}

# Prints the seconds `command...` takes, or "timeout".
seconds_of() {
  local start end status=0
  start=$(date +%s.%N)
  timeout "$timeout_seconds" "$@" >/dev/null 2>&1 || status=$?
  end=$(date +%s.%N)
  if [[ $status -eq 124 ]]; then
    echo timeout
  elif [[ $status -ne 0 ]]; then
    echo "failed($status)"
  else
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
  fi
}

install_missing
build_tools
convert=$PWD/$build/bin/vellicor-convert
generate=$PWD/$build/bench/generate_text

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The converter's default settings without a template, fixed for every run.
"$convert" --write-settings - | sed 's/^Template=1/Template=0/' >"$work/settings.ini"

printf '%-8s %-18s %10s %10s\n' "size" "tool" "seconds" "MB/s"
for size in "${sizes[@]}"; do
  text="$work/text_${size}MB.txt"
  "$generate" "$size" "$text"
  for tool in vellicor-convert cmark pandoc txt2html; do
    out="$work/out.html"
    rm -f "$out"
    case $tool in
      vellicor-convert) seconds=$(seconds_of "$convert" --settings "$work/settings.ini" "$text" -o "$out") ;;
      cmark) seconds=$(seconds_of sh -c 'cmark "$1" >"$2"' sh "$text" "$out") ;;
      pandoc) seconds=$(seconds_of pandoc -f markdown -t html "$text" -o "$out") ;;
      txt2html) seconds=$(seconds_of txt2html --infile "$text" --outfile "$out") ;;
    esac
    if [[ $seconds =~ ^[0-9.]+$ ]]; then
      rate=$(awk -v mb="$size" -v s="$seconds" 'BEGIN { if (s > 0) printf "%.1f", mb / s; else print "-" }')
    else
      rate=-
    fi
    printf '%-8s %-18s %10s %10s\n' "${size} MB" "$tool" "$seconds" "$rate"
  done
done
