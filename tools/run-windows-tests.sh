#!/usr/bin/env bash
# Cross-builds the Debug tree for 64-bit Windows and runs its tests under Wine and Xvfb (each test in its
# own process; a second try only for a Wine process that hangs or fails once), less the exclusions listed
# with their reasons in tools/wine-test-exclusions.txt, and prints the pass count.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-test-deps.sh
tools/build-windows.sh --debug all
excluded=$(grep -v -e '^#' -e '^$' tools/wine-test-exclusions.txt | paste -sd '|')
(cd build-windows && xvfb-run -a -s "-screen 0 1920x1080x24" ctest -j 8 --repeat until-pass:2 \
    --output-on-failure -E "$excluded" | tee wine-tests.log)
grep -E 'tests passed' build-windows/wine-tests.log | sed 's/^/Windows under Wine: /'
