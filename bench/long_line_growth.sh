#!/usr/bin/env bash
# How vellicor-convert's cost grows on one long line full of links: the line
# "http://a.bc/d www.e.fg x@y.zz " repeated to each size (in MB), converted
# with the default settings without a template. The sizes are run RUNS times
# in turn; quoted are the medians of the processor time (user + system, which
# the other work on a shared machine disturbs less than the wall time), the
# wall time and the peak memory, all from /usr/bin/time, and their ratios to
# the first size. A linear conversion gives ratios near the ratio of the sizes
# for the times, and a peak memory that does not grow with the line.
#
#   bench/long_line_growth.sh [RUNS] [SIZE_MB...]     (defaults: 3 runs, 16 64 128)
#
# CONVERT=path/to/vellicor-convert times another build (an older one, to
# compare) instead of building this tree's. UNIT='cell\t' repeats another
# piece instead of the links (backslash escapes as in Python: a row of
# TAB-separated cells; UNIT='\t' a line of TABs only).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(16 64 128)

source bench/bench_tools.sh
install_missing time
if [[ -n ${CONVERT:-} ]]; then
  convert=$(realpath "$CONVERT")
else
  build_release vellicor-convert
  convert=$PWD/build-bench/bin/vellicor-convert
fi

work=$(mktemp -d /tmp/vellicor-long-line.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$convert" --write-settings - | sed 's/^Template=1/Template=0/' >"$work/settings.ini"

for size in "${sizes[@]}"; do
  python3 -c "
import sys
unit = sys.argv[3].encode().decode('unicode_escape').encode('latin-1')
size = int(sys.argv[1]) << 20
open(sys.argv[2], 'wb').write(unit * (size // len(unit)))
" "$size" "$work/line$size.txt" "${UNIT:-http://a.bc/d www.e.fg x@y.zz }"
done

for ((run = 1; run <= runs; run++)); do
  for size in "${sizes[@]}"; do
    /usr/bin/time -f "%U %S %e %M" -o "$work/time.out" "$convert" --settings "$work/settings.ini" \
      -q --overwrite "$work/line$size.txt" -o "$work/line.html"
    rm -f "$work/line.html"
    awk '{ printf "%.2f %s %s\n", $1 + $2, $3, $4 }' "$work/time.out" >>"$work/figures$size"
  done
done

first=${sizes[0]}
printf '%-8s %12s %10s %10s %8s %8s\n' "size" "processor s" "wall s" "peak MiB" "/ cpu" "/ peak"
for size in "${sizes[@]}"; do
  printf '%-8s %12s %10s %10s %8s %8s\n' "${size} MB" "$(median "figures$size" 1)" \
    "$(median "figures$size" 2)" \
    "$(awk -v k="$(median "figures$size" 3)" 'BEGIN { printf "%.0f", k / 1024 }')" \
    "$(ratio "$(median "figures$size" 1)" "$(median "figures$first" 1)")" \
    "$(ratio "$(median "figures$size" 3)" "$(median "figures$first" 3)")"
done
