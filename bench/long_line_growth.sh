#!/usr/bin/env bash
# How vellicor-convert's cost grows on one long line full of links: the line
# "http://a.bc/d www.e.fg x@y.zz " repeated to SMALL MB and to 8 times that,
# converted with the default settings without a template. Each size is run
# RUNS times in turn; quoted are the medians of the processor time (user +
# system, which the other work on a shared machine disturbs less than the
# wall time), the wall time and the peak memory, all from /usr/bin/time, and
# the ratio of the large to the small size. A linear conversion gives about
# 8 for the times and the memory.
#
#   bench/long_line_growth.sh [RUNS] [SMALL]     (defaults: 3 runs, 16 MB)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
small=${2:-16}
large=$((small * 8))

source bench/bench_tools.sh
install_missing time
build_release vellicor-convert
convert=$PWD/build-bench/bin/vellicor-convert

work=$(mktemp -d /tmp/vellicor-long-line.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$convert" --write-settings - | sed 's/^Template=1/Template=0/' >"$work/settings.ini"

for size in "$small" "$large"; do
  python3 -c "
import sys
unit = b'http://a.bc/d www.e.fg x@y.zz '
size = int(sys.argv[1]) << 20
open(sys.argv[2], 'wb').write(unit * (size // len(unit)))
" "$size" "$work/line$size.txt"
done

# median FILE COLUMN: the median of a column of FILE.
median() {
  awk -v c="$2" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

for ((run = 1; run <= runs; run++)); do
  for size in "$small" "$large"; do
    /usr/bin/time -f "%U %S %e %M" -o "$work/time.out" "$convert" --settings "$work/settings.ini" \
      -q --overwrite "$work/line$size.txt" -o "$work/line$size.html"
    awk '{ printf "%.2f %s %s\n", $1 + $2, $3, $4 }' "$work/time.out" >>"$work/figures$size"
  done
done

printf '%-8s %12s %10s %12s\n' "size" "processor s" "wall s" "peak MiB"
for size in "$small" "$large"; do
  printf '%-8s %12s %10s %12s\n' "${size} MB" "$(median "$work/figures$size" 1)" \
    "$(median "$work/figures$size" 2)" "$(awk -v k="$(median "$work/figures$size" 3)" 'BEGIN { printf "%.0f", k / 1024 }')"
done
printf '%-8s %12s %10s %12s\n' "ratio" \
  "$(ratio "$(median "$work/figures$large" 1)" "$(median "$work/figures$small" 1)")" \
  "$(ratio "$(median "$work/figures$large" 2)" "$(median "$work/figures$small" 2)")" \
  "$(ratio "$(median "$work/figures$large" 3)" "$(median "$work/figures$small" 3)")"
