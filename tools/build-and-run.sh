#!/usr/bin/env bash
# Installs the dependencies, builds QuorixEditor (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORIX_BUILD_BENCH=OFF
cmake --build build-release --target QuorixEditor
exec build-release/QuorixEditor_artefacts/Release/QuorixEditor
