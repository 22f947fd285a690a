#!/usr/bin/env bash
# Installs the build and test dependencies on Debian 12 when any is missing.
# Safe to run again: it asks dpkg first and only calls apt-get when needed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-l10n-tools qt6-translations-l10n
  libgl-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils appstream groff-base bash-completion dpkg-dev file
  tidy default-jre-headless
  clang libclang-rt-dev clang-format
)
# Called with package names, it installs those instead (scripts/test-windows.sh).
if (($#)); then packages=("$@"); fi

# npm fetches the HTML checker below; a machine with its own Node.js keeps it.
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The W3C Nu HTML checker (vnu.jar) that the tests run on the HTML5 pages,
# from the npm package of a pinned version, kept in the user's cache folder
# (tests/CMakeLists.txt looks there). Its install script, which would fetch a
# Java runtime of its own, is not run; the jar is checked against the
# checksum it had when pinned and removed when it differs.
vnu_version=26.9.27
vnu_sha256=22f15dd39a33bed929d2a5c0cddf5946849a647eca9272bf4d5d00bc7e7a4d47
vnu_dir=${XDG_CACHE_HOME:-$HOME/.cache}/vellicor/vnu-jar-$vnu_version
vnu_jar=$vnu_dir/node_modules/vnu-jar/build/dist/vnu.jar
if [[ ! -f $vnu_jar ]]; then
  echo "Installing vnu-jar $vnu_version into $vnu_dir"
  mkdir -p "$vnu_dir"
  npm install --prefix "$vnu_dir" --ignore-scripts --no-audit --no-fund --no-save \
    "vnu-jar@$vnu_version" >/dev/null
fi
if ! echo "$vnu_sha256  $vnu_jar" | sha256sum --check --status; then
  echo "vnu.jar in $vnu_dir does not have the pinned checksum; removed" >&2
  rm -rf "$vnu_dir"
  exit 1
fi
