#!/usr/bin/env bash
# Installs what cross-building QuorixEditor for 64-bit Windows and running it under Wine needs on
# Debian 12, and makes Debian's source packages reachable (the image libraries are built from them).
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages_present() {
    dpkg-query -W -f='${Status}\n' "$@" 2>/dev/null | grep -c "install ok installed" | grep -qx "$#"
}

has_source_lines() {
    grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*
}

# deb-src twins of the configured Debian binary sources.
add_source_lines() {
    local list
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        grep -E '^[[:space:]]*deb[[:space:]]' "$list" | sed -E 's/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/' \
            | $SUDO tee -a /etc/apt/sources.list.d/quorix-deb-src.list >/dev/null || true
    done
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$list" \
            | $SUDO tee "/etc/apt/sources.list.d/quorix-src-$(basename "$list")" >/dev/null
    done
}

# GoogleTest's source (googletest) is built for the Windows test program.
PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev lld-14 wine wine64 dpkg-dev googletest cmake ninja-build
          ccache xvfb xauth python3)

updated=0
if ! packages_present "${PACKAGES[@]}"; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    updated=1
    $SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
fi

if ! has_source_lines; then
    add_source_lines
    updated=0
fi

if [ "$updated" -eq 0 ] && ! apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Package:'; then
    $SUDO apt-get update -q
fi
