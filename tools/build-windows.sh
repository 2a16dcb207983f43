#!/usr/bin/env bash
# Cross-builds QuorixEditor for 64-bit Windows on Debian 12 (static runtime: the .exe needs no DLLs)
# and, with --run, starts it under Wine.
# Usage: tools/build-windows.sh [--debug] [--run] [target...]
#   Release tree build-windows-release by default; --debug builds the Debug tree build-windows.
#   Targets default to QuorixEditor; "all" builds the tests and tools too.
set -euo pipefail
cd "$(dirname "$0")/.."

type=Release
tree=build-windows-release
run=0
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --debug) type=Debug; tree=build-windows ;;
        --run) run=1 ;;
        *) targets+=("$1") ;;
    esac
    shift
done
[ ${#targets[@]} -gt 0 ] || targets=(QuorixEditor)

tools/install-deps.sh
tools/install-windows-deps.sh
tools/build-windows-image-libs.sh "$tree/image-libs"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DQUORIX_WINDOWS_PREFIX="$PWD/$tree/image-libs" -DQUORIX_BUILD_BENCH=OFF
cmake --build "$tree" -j "$(nproc)" --target "${targets[@]}"

exe="$tree/QuorixEditor_artefacts/$type/QuorixEditor.exe"
if [ "$run" -eq 1 ]; then
    WINEPREFIX="$PWD/$tree/wineprefix" WINEDEBUG=-all exec wine "$exe"
fi
[ ! -f "$exe" ] || echo "Built $exe"
