#!/usr/bin/env bash
# Installs what the editor needs, builds QuorixEditor (Release, without the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORIX_BUILD_TESTS=OFF -DQUORIX_BUILD_BENCH=OFF
cmake --build build-release --target QuorixEditor
exec build-release/QuorixEditor_artefacts/Release/QuorixEditor
