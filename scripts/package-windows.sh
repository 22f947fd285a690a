#!/usr/bin/env bash
# Cross-builds vellicor-convert for 64-bit Windows (Release, MinGW-w64) and
# makes build-windows-release/vellicor-convert-<version>-win64.zip: the .exe
# with Templates/, Languages/, tips.tps, help.html and a README.txt beside it,
# the layout in which the converter finds its data. The help page is
# converted by the Windows converter itself, under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh g++-mingw-w64-x86-64 wine64 wine cmake ninja-build zip
build=build-windows-release
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $build/CMakeCache.txt || ! -f $build/build.ninja ]]; then
  cmake -S . -B $build -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVELLICOR_BUILD_GUI=OFF -DVELLICOR_BUILD_TESTS=OFF
fi
cmake --build $build --target vellicor-convert vellicor_data vellicor_help
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $build/CMakeCache.txt)
name=vellicor-convert-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/vellicor-convert.exe" $build/bin/vellicor-convert.exe
cp -r resources/data/. "$stage/"
cp $build/bin/help.html "$stage/"
# Windows line ends for the one file users open in Notepad.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' resources/windows/README.txt >"$stage/README.txt"
(cd $build && zip -q -r -X "$name.zip" "$name")
ls -l "$build/$name.zip"
