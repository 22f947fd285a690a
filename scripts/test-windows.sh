#!/usr/bin/env bash
# Cross-builds vellicor-convert and the core tests for 64-bit Windows with
# MinGW-w64 and runs them under Wine. The Wine prefix and the GoogleTest
# objects stay in the build folder, so a second run only rebuilds what
# changed. Wine is not Windows: see "Windows" in the README for what it
# cannot show.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh g++-mingw-w64-x86-64 wine64 wine googletest cmake ninja-build
build=build-windows
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ ! -f $build/CMakeCache.txt || ! -f $build/build.ninja ]]; then
  cmake -S . -B $build -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DVELLICOR_BUILD_GUI=OFF -DVELLICOR_WERROR=ON -DVELLICOR_GTEST_SOURCE_DIR=/usr/src/googletest
fi
cmake --build $build --target vellicor-convert core_tests vellicor_data
# Under Wine every thread start is a round trip to the Wine server; the
# streaming engine's differential test starts one per chunk of a few bytes,
# many thousands in all, which take minutes there. It checks code
# without any system call, which the Linux tests run; Windows runs the rest.
wine $build/tests/core_tests.exe --gtest_brief=1 \
  --gtest_filter=-StreamConverter.GivesTheBytesOfTheWholeTextConversion

# The converter itself, through the console layer: a name outside the ANSI
# code page, and standard input and output as bytes (CR LF stays CR LF, a
# byte 0x1A does not end the input). The same file converted by the Linux
# build, when there is one, gives the same bytes.
scratch=$build/scratch
rm -rf "$scratch" && mkdir -p "$scratch"
name='Ωμέγα-naïve-日本'
printf 'First line\r\nSecond \x1a line\r\n\r\ncafé Last\r\n' >"$scratch/$name.txt"
exe=$build/bin/vellicor-convert.exe
wine $exe --quiet "$scratch/$name.txt"
wine $exe --quiet -o - "$scratch/$name.txt" >"$scratch/named.html"
wine $exe --quiet --title "$name" - <"$scratch/$name.txt" >"$scratch/piped.html"
cmp "$scratch/$name.html" "$scratch/named.html"
cmp "$scratch/named.html" "$scratch/piped.html"
# A pipe whose reader has gone fails the run with the reason, as on Linux.
{ yes 'A line of text' || true; } | head -c 4000000 >"$scratch/big.txt"
status=0
wine $exe -o - "$scratch/big.txt" 2>"$scratch/pipe.err" | head -c 10 >/dev/null || status=${PIPESTATUS[0]}
if [[ $status != 1 ]] || ! grep -q 'cannot write to standard output: Broken pipe' "$scratch/pipe.err"; then
  echo "A closed pipe gave status $status and: $(cat "$scratch/pipe.err")" >&2
  exit 1
fi
if [[ -x build-test/bin/vellicor-convert ]]; then
  ASAN_OPTIONS=detect_leaks=0 build-test/bin/vellicor-convert --quiet -o - "$scratch/$name.txt" |
    cmp - "$scratch/named.html"
fi
echo "Windows build: the core tests and the converter checks passed under Wine"
