#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan+UBSan, build-fuzz/) and runs each over a copy of its corpus in
# fuzz/corpus/<target>/. Without arguments every target runs a short fixed number of inputs, as the
# test suite does; any arguments replace that budget and go to every target, for example
#     tools/fuzz.sh -max_total_time=1200
# Crashes, hangs and sanitizer reports end the run with the failing input saved as build-fuzz/crash-*.
# New inputs found stay in build-fuzz/corpus/<target>/; fold them into fuzz/corpus/ with libFuzzer's
# -merge=1 into a fresh folder.
set -euo pipefail
cd "$(dirname "$0")/.."

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIX_FUZZ=ON \
    -DQUORIX_BUILD_APP=OFF -DQUORIX_BUILD_BENCH=OFF > /dev/null
cmake --build build-fuzz -j "$(nproc)"

# Inputs per target in the short run: the byte-level readers take thousands a second, the targets
# that drive widgets or the whole editor tens.
declare -A shortRun=(
    [sysex_reply]=10000 [outside_xml]=10000 [cloud_file_list]=10000 [cloud_date]=10000
    [program_xml]=10000 [layout_attributes]=10000 [version_check]=10000 [settings_file]=5000
    [layout]=100 [help_page]=60 [module_replies]=200 [device_file_lists]=200
)

status=0

for executable in build-fuzz/fuzz/fuzz_*; do
    target="${executable#build-fuzz/fuzz/fuzz_}"
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true

    budget=("$@")
    if [ ${#budget[@]} -eq 0 ]; then
        budget=("-runs=${shortRun[$target]:-1000}")
    fi

    echo "== $target ${budget[*]}"
    log="build-fuzz/$target.log"
    if ! (cd build-fuzz && xvfb-run -a -s "-screen 0 1920x1080x24" "../$executable" -timeout=20 -rss_limit_mb=4096 \
            -max_len=8192 -print_final_stats=1 "${budget[@]}" "../$corpus" > "../$log" 2>&1); then
        status=1
        grep -v "BadAtom" "$log" | grep -E "ERROR|runtime error|assertion failed|check failed|^SUMMARY|^    #[0-9]" | head -40 || true
        echo "== $target FAILED (whole output: $log)"
    fi
    grep -E "^stat::number_of_executed_units" "$log" || true
done

exit $status
