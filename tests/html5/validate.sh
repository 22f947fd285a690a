#!/usr/bin/env bash
# Converts the samples beside this script to HTML5 with vellicor-convert and
# has tidy check every page: a document under each paragraph detection, with
# and without a declared charset, with the shipped template, and tables with
# and without a border. tidy's exit status is 0 only when it reports neither
# errors nor warnings.
#
# Not checked: a rule ("-----") that the line-break stage, the preformatted
# stage or a table cell leaves inside a paragraph or a preformatted block;
# those stages nest it so in every flavour.
set -euo pipefail
convert=$1
template=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {
  local name=$1 page=$2
  if ! tidy -q -e "$page" 2>"$work/report"; then
    echo "FAIL $name:"
    cat "$work/report"
    failed=1
  fi
}

# A fragment of the editor pages, framed as a page of its own.
framed() {
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="UTF-8">\n<title>t</title>\n</head>\n<body>\n'
  "$@"
  printf '\n</body>\n</html>\n'
}

cp "$here/sample.txt" "$work/sample.txt"
for detect in 0 1 2; do
  printf 'Format=0\r\nDetect=%s\r\nTemplate=0\r\n' "$detect" >"$work/settings.ini"
  for charset in "" "--declare-charset=ISO-8859-1"; do
    "$convert" --settings "$work/settings.ini" --html5 $charset --overwrite -q \
      "$work/sample.txt" -o "$work/page.html"
    check "detection $detect ${charset:-UTF-8}" "$work/page.html"
  done
done
"$convert" --settings "$work/settings.ini" --html5 --template "$template" --overwrite -q \
  "$work/sample.txt" -o "$work/templated.html"
check "shipped template" "$work/templated.html"
for border in "" "--no-border"; do
  framed "$convert" --settings "$work/settings.ini" --html5 --table --separator semicolon \
    $border <"$here/rows.txt" >"$work/table.html"
  check "table ${border:-with border}" "$work/table.html"
done
for transform in 0 2 3; do
  framed "$convert" --settings "$work/settings.ini" --html5 --text-block \
    --transform-to "$transform" <"$here/sample.txt" >"$work/block.html"
  check "text block $transform" "$work/block.html"
done
exit $failed
