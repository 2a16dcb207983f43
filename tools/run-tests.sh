#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite:
# all tests in the Debug tree, the thread-stress suites under ThreadSanitizer and ASan+UBSan, a short
# fixed run of every fuzz target, then the Windows cross build and its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-test-deps.sh
python3 tools/check-include-direction.py

jobs=$(nproc)
run_under_display() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j "$jobs"
(cd build && run_under_display ctest -j 8 --output-on-failure)

for sanitizer in thread address; do
    cmake -S . -B "build-$sanitizer" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIX_SANITIZER="$sanitizer" \
          -DQUORIX_BUILD_APP=OFF -DQUORIX_BUILD_BENCH=OFF
    cmake --build "build-$sanitizer" -j "$jobs" --target quorix_tests
    (cd "build-$sanitizer" && \
        TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/../tests/tsan.supp" \
        ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_under_display ctest -j 8 -L stress --output-on-failure --no-tests=ignore)
done

tools/fuzz.sh

tools/run-windows-tests.sh
