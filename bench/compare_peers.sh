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

source bench/bench_tools.sh
build=build-bench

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

install_missing cmark pandoc txt2html
build_release vellicor-convert generate_text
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
