#!/usr/bin/env bash
# What the opt-in additions cost: vellicor-convert on 64 MB of real text
# with its default settings, and with each of smart punctuation (--smart),
# masked e-mail addresses (--mask-email) and a stylesheet link (--css), and
# with all three, measured side by side in one run and quoted as ratios of
# medians to the default conversion (and to `tr a b`, one pass over the
# bytes). The text is the licence texts Debian installs, as in
# stream_figures.sh, with every tenth line given quotes, dashes, an ellipsis
# and an e-mail address, so the stages have work. Times are wall seconds,
# memory the peak resident set, both from /usr/bin/time.
#
#   bench/additions_figures.sh [RUNS]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}

source bench/bench_tools.sh
install_missing time
build_release vellicor-convert
convert=$PWD/build-bench/bin/vellicor-convert

work=$(mktemp -d /tmp/vellicor-additions.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$convert" --write-settings - | sed 's/^Template=1/Template=0/' >"$work/settings.ini"
cat /usr/share/common-licenses/* /usr/share/doc/*/copyright 2>/dev/null |
  awk 'NR % 10 == 0 { $0 = $0 " -- \"so it'"'"'s said\"... mail jo@example.org" } { print }' |
  sed -e 's/\r$//' -e 's/$/\r/' >"$work/corpus.txt"
: >"$work/text.txt"
while [[ $(stat -c %s "$work/text.txt") -lt $((64 << 20)) ]]; do
  cat "$work/corpus.txt" >>"$work/text.txt"
done
truncate -s $((64 << 20)) "$work/text.txt"
out=$work/out.html

declare -A options=(
  [default]=""
  [smart]="--smart"
  [mask]="--mask-email"
  [css]="--css vellicor.css"
  [all]="--smart --mask-email --css vellicor.css"
)
order=(default smart mask css all)
for ((i = 0; i < runs; i++)); do
  measure tr sh -c "tr a b <'$work/text.txt' >'$out'"
  for name in "${order[@]}"; do
    # shellcheck disable=SC2086
    measure "$name" "$convert" --settings "$work/settings.ini" ${options[$name]} --overwrite \
      "$work/text.txt" -o "$out"
  done
done

echo "Medians of $runs runs on 64 MB, side by side:"
printf '  %-10s %8s %10s %10s %10s\n' "settings" "seconds" "/ default" "/ tr" "peak kB"
for name in "${order[@]}"; do
  printf '  %-10s %8s %10s %10s %10s\n' "$name" "$(median "$name" 1)" \
    "$(ratio "$(median "$name" 1)" "$(median default 1)")" \
    "$(ratio "$(median "$name" 1)" "$(median tr 1)")" "$(median "$name" 2)"
done
