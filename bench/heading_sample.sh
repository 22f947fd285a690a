#!/usr/bin/env bash
# Shows what the heading rules make of real plain texts, for judging them by
# eye: for every file of LIST (one path a line, such as the README and NEWS
# files under /usr/share/doc; gzip-compressed ones are uncompressed into a
# temporary folder), the headings vellicor-convert finds ("h1".."h6", the
# source line number and the lines around it), then the lines that look like
# headings and were not made ones ("?": a line above a row of =, -, ~, *, #
# or ^, a line that begins with a section number, a short line in capitals,
# each standing apart). At the end: files, headings found, candidates left.
#
#   heading_sample.sh CONVERTER LIST
set -euo pipefail
convert=$1
list=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Format=0\r\nDetect=1\r\nTemplate=0\r\nHeadings=1\r\n' >"$work/settings.ini"

files=0 found=0 left=0
while IFS= read -r file; do
  [[ -z $file || $file == \#* ]] && continue
  files=$((files + 1))
  zcat -f -- "$file" >"$work/source.txt"
  "$convert" --settings "$work/settings.ini" --headings --text-block \
    <"$work/source.txt" >"$work/page.html"
  echo "=== $file"
  # The heading texts as the source has them: markup left out, the
  # replaced symbols back.
  grep -o '<H[1-6] ID="[^"]*">.*</H[1-6]>' "$work/page.html" |
    sed -E 's/^<H([1-6]) ID="[^"]*">(.*)<\/H[1-6]>$/\1\t\2/; s/<[^>]*>//g;
            s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&copy;/©/g; s/&reg;/®/g' >"$work/headings" || true
  : >"$work/made"
  while IFS=$'\t' read -r level text; do
    found=$((found + 1))
    # The first line not taken yet that holds the text, trimmed, and nothing
    # else (an underlined heading) or after nothing but its number.
    line=$(awk -v text="$text" -v made="$work/made" '
      BEGIN { while ((getline n < made) > 0) taken[n] = 1 }
      { t = $0; gsub(/\r$|^[ \t]+|[ \t]+$/, "", t) }
      t == text && !(NR in taken) { print NR; exit }' "$work/source.txt")
    echo "h$level line ${line:-?}: $text"
    echo "${line:-0}" >>"$work/made"
    if [[ -n $line ]]; then
      sed -n "$((line > 2 ? line - 2 : 1)),$((line + 2))p" "$work/source.txt" | sed 's/^/    | /'
    fi
  done <"$work/headings"
  # Lines that look like headings and are not among those made.
  awk -v made="$work/made" '
    BEGIN { while ((getline n < made) > 0) done[n] = 1 }
    { gsub(/\r$/, ""); line[NR] = $0 }
    END {
      for (i = 1; i <= NR; i++) {
        t = line[i]; prev = i > 1 ? line[i - 1] : ""; next_ = i < NR ? line[i + 1] : ""
        alone = prev ~ /^[ \t]*$/ && next_ ~ /^[ \t]*$/
        row = next_ ~ /^[ \t]*(=|-|~|\*|#|\^)+[ \t]*$/ && length(next_) >= 3
        if (t ~ /[[:alnum:]]/ && t !~ /^[ \t]*(=|-|~|\*|#|\^)+[ \t]*$/ &&
            (row || (alone && t ~ /^[0-9]+(\.[0-9]+)*\.?[ \t]+[^ \t]/) ||
             (alone && length(t) <= 60 && t ~ /[A-Z][A-Z]/ && t !~ /[a-z]/)) && !(i in done))
          printf "? line %d: %s\n", i, t
      }
    }' "$work/source.txt" | tee -a "$work/left"
done <"$list"
left=$(wc -l <"$work/left" 2>/dev/null || echo 0)
echo "--- $files files, $found headings made, $left candidates not made"
