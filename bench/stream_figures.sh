#!/usr/bin/env bash
# Whole-process figures of vellicor-convert on real text, measured side by
# side in one run and quoted as ratios of medians:
#   - 64 MB: its time against `tr a b` on the same file (one pass over the
#     bytes) and against cmark; its peak memory against the input's size;
#   - 64 MB in every other mode (every line a paragraph, TAB paragraphs,
#     line breaks, preformatted, a text without empty rows, standard input)
#     against `tr a b` in the same rounds;
#   - 64 MB without the fsync of the target (eatmydata makes fsync a no-op),
#     to show what the sync costs, in the default mode and on the text
#     without empty rows;
#   - 64 MB against 4 MB;
#   - peak memory on a 1 GB file (made in /tmp and deleted afterwards);
#   - 1,000 files of 64 KB converted with -j 2 against -j 1.
# The text is the licence texts Debian installs (/usr/share/common-licenses/*
# and every /usr/share/doc/*/copyright) concatenated with CR LF line ends and
# repeated to size. Times are wall seconds, memory the peak resident set, both
# from /usr/bin/time. cmark is installed from Debian's package when missing.
#
#   bench/stream_figures.sh [RUNS]     (default 5; skip the 1 GB file with BIG=0)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
big=${BIG:-1}

source bench/bench_tools.sh
build=build-bench
install_missing time cmark eatmydata
build_release vellicor-convert
convert=$PWD/$build/bin/vellicor-convert

work=$(mktemp -d /tmp/vellicor-figures.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The converter's default settings without a template, and one file per
# other mode with one key changed.
"$convert" --write-settings - | sed 's/^Template=1/Template=0/' >"$work/settings.ini"
settings_with() { sed "s/^$1=.*/$1=$2/" "$work/settings.ini" >"$work/$3.ini"; }
settings_with Detect 0 lines
settings_with Detect 2 tabs
settings_with Format 1 breaks
settings_with Format 2 pre

cat /usr/share/common-licenses/* /usr/share/doc/*/copyright 2>/dev/null |
  sed -e 's/\r$//' -e 's/$/\r/' >"$work/corpus.txt"

# text_of SIZE_BYTES FILE: the corpus repeated to exactly SIZE_BYTES bytes.
text_of() {
  local size=$1 file=$2
  : >"$file"
  while [[ $(stat -c %s "$file") -lt $size ]]; do cat "$work/corpus.txt" >>"$file"; done
  truncate -s "$size" "$file"
}

mb=$((1 << 20))
text_of $((64 * mb)) "$work/text64.txt"
# The same text without its empty rows: one paragraph under the default mode.
grep -av $'^\r$' "$work/text64.txt" >"$work/rows64.txt" || true
text_of $((4 * mb)) "$work/text4.txt"
out=$work/out.html

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((i = 0; i < runs; i++)); do
  measure tr sh -c "tr a b <'$work/text64.txt' >'$out'"
  measure convert64 "$convert" --settings "$work/settings.ini" --overwrite "$work/text64.txt" -o "$out"
  measure cmark sh -c "cmark '$work/text64.txt' >'$out'"
  measure convert4 "$convert" --settings "$work/settings.ini" --overwrite "$work/text4.txt" -o "$out"
  for mode in lines tabs breaks pre; do
    measure "$mode" "$convert" --settings "$work/$mode.ini" --overwrite "$work/text64.txt" -o "$out"
  done
  measure rows "$convert" --settings "$work/settings.ini" --overwrite "$work/rows64.txt" -o "$out"
  measure stdin sh -c "'$convert' --settings '$work/settings.ini' - <'$work/text64.txt' >'$out'"
  measure nosync eatmydata "$convert" --settings "$work/settings.ini" --overwrite \
    "$work/text64.txt" -o "$out"
  measure rows-nosync eatmydata "$convert" --settings "$work/settings.ini" --overwrite \
    "$work/rows64.txt" -o "$out"
done

# The machine may be shared: the load before and after tells how far the
# ratios are those of an idle machine.
echo "Load average (1, 5, 15 min) when the rounds began: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Medians of $runs runs, side by side (wall seconds, peak resident kB):"
printf '  %-34s %8s %10s\n' "command" "seconds" "peak kB"
printf '  %-34s %8s %10s\n' "tr a b, 64 MB" "$(median tr 1)" "$(median tr 2)"
printf '  %-34s %8s %10s\n' "vellicor-convert, 64 MB" "$(median convert64 1)" "$(median convert64 2)"
printf '  %-34s %8s %10s\n' "cmark, 64 MB" "$(median cmark 1)" "$(median cmark 2)"
printf '  %-34s %8s %10s\n' "vellicor-convert, 4 MB" "$(median convert4 1)" "$(median convert4 2)"
echo "Ratios:"
echo "  vellicor-convert / tr, 64 MB:      $(ratio "$(median convert64 1)" "$(median tr 1)")"
echo "  cmark / vellicor-convert, 64 MB:   $(ratio "$(median cmark 1)" "$(median convert64 1)")"
echo "  64 MB / 4 MB time:                 $(ratio "$(median convert64 1)" "$(median convert4 1)")"
echo "  peak memory / input, 64 MB:        $(ratio "$(median convert64 2)" $((64 * 1024)))"
echo "Every mode on 64 MB (seconds, / tr, peak kB):"
for mode in convert64 lines tabs breaks pre rows stdin nosync rows-nosync; do
  printf '  %-10s %8s %6s %10s\n' "$mode" "$(median $mode 1)" \
    "$(ratio "$(median $mode 1)" "$(median tr 1)")" "$(median $mode 2)"
done

if [[ $big -eq 1 ]]; then
  text_of $((1024 * mb)) "$work/text1g.txt"
  echo "1 GB file, peak kB in every mode:"
  for mode in settings lines tabs breaks pre; do
    measure "big-$mode" "$convert" --settings "$work/$mode.ini" --overwrite "$work/text1g.txt" -o "$out"
    echo "  $mode: $(median "big-$mode" 1) s, peak $(median "big-$mode" 2) kB"
    rm -f "$out"
  done
  rm -f "$work/text1g.txt"
fi

# 1,000 files of 64 KB, each a different stretch of the corpus.
mkdir "$work/batch"
for ((i = 0; i < 1000; i++)); do
  dd if="$work/text4.txt" of="$work/batch/f$i.txt" bs=4096 skip=$((i % 1000)) count=16 status=none
done
for ((i = 0; i < runs; i++)); do
  measure batch1 "$convert" --settings "$work/settings.ini" --overwrite -q -j 1 "$work"/batch/*.txt
  measure batch2 "$convert" --settings "$work/settings.ini" --overwrite -q -j 2 "$work"/batch/*.txt
done
echo "  1,000 files of 64 KB: -j 1 $(median batch1 1) s, -j 2 $(median batch2 1) s," \
  "-j 1 / -j 2: $(ratio "$(median batch1 1)" "$(median batch2 1)")"
