#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) as a package would under
# /usr, then checks the installed tree: the files are in place, the installed
# vellicor-convert finds its template and its settings file and writes the
# same bytes as the build tree's, the desktop entry and the AppStream file
# validate, the manual pages format cleanly and the bash completion answers.
#
# Usage: check_install.sh BUILD_DIR SOURCE_DIR VERSION GUI(ON|OFF)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
version=$3
gui=$4

stage=$build/install-staging
work=$build/install-check
rm -rf "$stage" "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log"
usr=$stage/usr
app_id=org.vellicor.Vellicor

expected=(
  bin/vellicor-convert
  share/vellicor/Templates/default.html
  share/vellicor/Templates/vellicor.css
  share/vellicor/tips.tps
  share/bash-completion/completions/vellicor-convert
  share/man/man1/vellicor-convert.1.gz
)
if [[ $gui == ON ]]; then
  expected+=(
    bin/vellicor
    share/man/man1/vellicor.1.gz
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
  )
fi
for file in "${expected[@]}"; do
  [[ -e $usr/$file ]] || fail "not installed: /usr/$file"
done
# Every data file the build places beside the executables is installed.
while IFS= read -r -d '' file; do
  relative=${file#"$build/bin/"}
  [[ -f $usr/share/vellicor/$relative ]] || fail "data file not installed: $relative"
done < <(find "$build/bin" -type f ! -perm -u+x ! -name tarnwick.ini -print0)

# The installed converter, run from the staging folder, takes its template
# from ../share/vellicor (the default settings apply it) and its settings
# file from the user's configuration folder; the build tree's converter reads
# the same settings given by hand.
sample=$source_dir/resources/sample.txt
XDG_CONFIG_HOME=$work/empty "$usr/bin/vellicor-convert" -q "$sample" -o "$work/installed.html" ||
  fail "installed vellicor-convert failed"
XDG_CONFIG_HOME=$work/empty "$build/bin/vellicor-convert" -q "$sample" -o "$work/build.html" ||
  fail "build tree's vellicor-convert failed"
cmp "$work/installed.html" "$work/build.html" ||
  fail "installed and build-tree output differ"
grep -q '<meta name="generator" content="Vellicor">' "$work/installed.html" ||
  fail "installed vellicor-convert did not apply the installed template"
XDG_CONFIG_HOME=$work/empty "$usr/bin/vellicor-convert" --write-settings - >"$work/settings.txt"
grep -qx "TemplateFile=$usr/share/vellicor/Templates/default.html"$'\r' "$work/settings.txt" ||
  fail "installed vellicor-convert does not take its template from ../share/vellicor"

config=$work/config
mkdir -p "$config/Vellicor/Vellicor"
settings=$config/Vellicor/Vellicor/tarnwick.ini
printf 'XHTML=1\r\n' >"$settings"
XDG_CONFIG_HOME=$config "$usr/bin/vellicor-convert" -q "$sample" -o "$work/installed-xhtml.html" ||
  fail "installed vellicor-convert failed with a settings file"
XDG_CONFIG_HOME=$work/empty "$build/bin/vellicor-convert" -q --settings "$settings" \
  "$sample" -o "$work/build-xhtml.html" || fail "build tree's vellicor-convert failed"
cmp "$work/installed-xhtml.html" "$work/build-xhtml.html" ||
  fail "installed and build-tree output differ under the same settings file"
grep -q 'XHTML 1.0 Strict' "$work/installed-xhtml.html" ||
  fail "installed vellicor-convert did not read ~/.config/Vellicor/Vellicor/tarnwick.ini"
"$usr/bin/vellicor-convert" --help | grep -q '^Usage: vellicor-convert' ||
  fail "installed vellicor-convert --help"

# Every long option of --help is described in the manual page.
man_text=$(zcat "$usr/share/man/man1/vellicor-convert.1.gz")
for option in $("$usr/bin/vellicor-convert" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$man_text" ||
    fail "vellicor-convert.1 does not describe $option"
done
for page in "$usr"/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
  # The title line carries the date of the build and the version.
  title=$(zcat "$page" | sed -n 1p)
  [[ $title =~ ^\.TH\ [A-Z-]+\ 1\ \"[0-9]{4}-[0-9]{2}-[0-9]{2}\"\ \"Vellicor\ $version\" ]] ||
    fail "$(basename "$page"): title line $title"
done

if [[ $gui == ON ]]; then
  desktop-file-validate "$usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate"
  appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
  grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo file has no release entry for version $version"
fi

# The completion as bash-completion loads it: options, and the values of
# --separator.
completion=/usr/share/bash-completion/bash_completion
if [[ -f $completion ]]; then
  answers=$(bash -c '
    source "$1"; source "$2"
    complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"
      COMP_POINT=${#COMP_LINE}; COMPREPLY=(); _vellicor_convert; echo "${COMPREPLY[*]}"; }
    complete_words vellicor-convert --sep
    complete_words vellicor-convert --separator ""' _ "$completion" \
    "$usr/share/bash-completion/completions/vellicor-convert")
  [[ $answers == $'--separator\ntab semicolon pipe' ]] ||
    fail "bash completion answered: $answers"
else
  fail "bash-completion is not installed (scripts/setup.sh installs it)"
fi

if ((failures)); then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "installed tree in $stage checked"
