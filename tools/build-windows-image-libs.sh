#!/usr/bin/env bash
# Cross-builds libpng and libjpeg-turbo for 64-bit Windows from Debian's own source packages into a
# prefix (static libraries and headers), for the framework's PNG and JPEG loaders.
# Usage: tools/build-windows-image-libs.sh <prefix>     (does nothing when the prefix is complete)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$(mkdir -p "$1" && cd "$1" && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

if [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpegint.h" ] \
   && grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"; then
    exit 0
fi

work="$prefix/src"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The newest version whose files the mirror still serves.
fetch_source() {
    local package="$1" version
    for version in $(apt-cache showsrc "$package" | awk '/^Version:/ { print $2 }' | sort -r -V -u); do
        if apt-get source -q "$package=$version" >/dev/null 2>&1; then
            return 0
        fi
    done
    echo "cannot fetch the source of $package" >&2
    return 1
}

fetch_source libpng1.6
fetch_source libjpeg-turbo

cross_cmake() {
    local source="$1"; shift
    cmake -S "$source" -B "$source/build-windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev "$@" >/dev/null
    cmake --build "$source/build-windows" >/dev/null
    cmake --install "$source/build-windows" >/dev/null
}

cross_cmake "$(ls -d libpng1.6-*/ | head -1)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
    -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a

jpeg_source="$(ls -d libjpeg-turbo-*/ | head -1)"
cross_cmake "$jpeg_source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF

# The framework's JPEG loader asks for the library's internals (jpegint.h), which are not installed,
# and reads the headers inside a namespace of its own after <windows.h>: there the "boolean" that
# jconfig.h leaves to rpcndr.h must be declared too (the same unsigned char).
cp "$jpeg_source/jpegint.h" "$prefix/include/"
sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

rm -rf "$work"
