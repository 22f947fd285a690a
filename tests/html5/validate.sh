#!/usr/bin/env bash
# Converts the samples beside this script to HTML5 with vellicor-convert and
# checks every page: a document under every Format and paragraph detection,
# with and without a declared legacy charset, with the shipped template, the
# Text Block transforms, and tables with and without a border. tidy checks
# each page (its exit status is 0 only when it reports neither errors nor
# warnings); when the path of the W3C Nu HTML checker (vnu.jar) is given and
# Java is there, the checker looks at all of them too and must report no
# error.
#
#   validate.sh CONVERTER TEMPLATE [VNU_JAR]
set -euo pipefail
convert=$1
template=$2
vnu_jar=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pages"
failed=0

check() {
  local name=$1 page=$2
  if ! tidy -q -e "$page" 2>"$work/report"; then
    echo "FAIL (tidy) $name:"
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
for format in 0 1 2; do
  for detect in 0 1 2; do
    [[ $format -ne 0 && $detect -ne 1 ]] && continue  # detection matters in Format 0 only
    printf 'Format=%s\r\nDetect=%s\r\nTemplate=0\r\n' "$format" "$detect" >"$work/settings.ini"
    for charset in "" "--declare-charset=ISO-8859-1"; do
      page=$work/pages/format$format-detect$detect${charset:+-latin1}.html
      "$convert" --settings "$work/settings.ini" --html5 $charset --overwrite -q \
        "$work/sample.txt" -o "$page"
      check "format $format detection $detect ${charset:-UTF-8}" "$page"
    done
    "$convert" --settings "$work/settings.ini" --html5 --template "$template" --overwrite -q \
      "$work/sample.txt" -o "$work/pages/templated-format$format-detect$detect.html"
    check "shipped template, format $format" "$work/pages/templated-format$format-detect$detect.html"
  done
done
# Headings and a table of contents: a document under paragraphs and line
# breaks, with the shipped template, and a Text Block body.
cp "$here/headings.txt" "$work/headings.txt"
for format in 0 1; do
  printf 'Format=%s\r\nDetect=1\r\nTemplate=0\r\n' "$format" >"$work/settings.ini"
  page=$work/pages/headings-format$format.html
  "$convert" --settings "$work/settings.ini" --html5 --headings --toc --overwrite -q \
    "$work/headings.txt" -o "$page"
  check "headings and contents, format $format" "$page"
  page=$work/pages/headings-templated-format$format.html
  "$convert" --settings "$work/settings.ini" --html5 --toc --template "$template" --overwrite -q \
    "$work/headings.txt" -o "$page"
  check "contents with the shipped template, format $format" "$page"
done
page=$work/pages/headings-block.html
framed "$convert" --settings "$work/settings.ini" --html5 --headings --toc --text-block \
  <"$here/headings.txt" >"$page"
check "headings and contents, text block" "$page"

for border in "" "--no-border"; do
  page=$work/pages/table${border}.html
  framed "$convert" --settings "$work/settings.ini" --html5 --table --separator semicolon \
    $border <"$here/rows.txt" >"$page"
  check "table ${border:-with border}" "$page"
done
for transform in 0 1 2 3; do
  page=$work/pages/block$transform.html
  framed "$convert" --settings "$work/settings.ini" --html5 --text-block \
    --transform-to "$transform" <"$here/sample.txt" >"$page"
  check "text block $transform" "$page"
done

# The additions together: a stylesheet link (an address with "&" and a
# blank), masked e-mail addresses and smart punctuation, as characters in
# UTF-8 and as named entities in ISO-8859-1; and the stylesheet in the
# shipped template.
printf 'Format=0\r\nDetect=1\r\nTemplate=0\r\n' >"$work/additions.ini"
additions=(--css "styles/vellicor.css?v=1&x y" --mask-email --smart)
for charset in "" "--declare-charset=ISO-8859-1"; do
  page=$work/pages/additions${charset:+-latin1}.html
  "$convert" --settings "$work/additions.ini" --html5 $charset "${additions[@]}" --overwrite -q \
    "$here/punctuated.txt" -o "$page"
  check "stylesheet, masked e-mail, smart punctuation ${charset:-UTF-8}" "$page"
done
"$convert" --settings "$work/additions.ini" --html5 --template "$template" "${additions[@]}" \
  --overwrite -q "$here/punctuated.txt" -o "$work/pages/additions-templated.html"
check "stylesheet, masked e-mail, smart punctuation, shipped template" \
  "$work/pages/additions-templated.html"
for page in additions additions-templated; do
  if ! grep -q '<link rel="stylesheet" href="styles/vellicor.css?v=1&amp;x%20y">' \
    "$work/pages/$page.html" || grep -q '@example' "$work/pages/$page.html"; then
    echo "FAIL $page: no stylesheet link, or an address left readable in the page"
    failed=1
  fi
done

# The checker holds every HTML5 page to UTF-8: on the pages that declare a
# legacy charset it reports that charset itself (and, reading the file as
# UTF-8, that the declaration disagrees); those two reports are expected
# there, and every other report is a failure.
if [[ -n $vnu_jar ]] && command -v java >/dev/null; then
  java -jar "$vnu_jar" --errors-only "$work"/pages/*.html 2>"$work/nu-report" || true
  if grep -v -e '-latin1\.html":.*The only allowed value for the .charset. attribute' \
    -e '-latin1\.html":.*Internal encoding declaration .iso-8859-1. disagrees' \
    "$work/nu-report" >"$work/nu-failures"; then
    echo "FAIL (Nu HTML checker):"
    cat "$work/nu-failures"
    failed=1
  fi
fi
exit $failed
