#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build folder for a bounded time with a fixed
# seed, starting from its seed corpus in tests/fixtures/fuzz/<name>/. New inputs
# go to <build>/fuzz-corpus/<name>, crashes to <build>/fuzz-artifacts/. Fails
# when a target finds a crash, a leak, a time-out or a failed property.
#
#   tools/run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/run-fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-15}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
if ((${#targets[@]} == 0)); then
    # Every target the build folder holds.
    for exe in "$build"/fuzz/fuzz_*; do
        [[ -f $exe && -x $exe ]] && targets+=("${exe##*/fuzz_}")
    done
fi

mkdir -p "$build/fuzz-artifacts"
failed=()
for name in "${targets[@]}"; do
    exe="$build/fuzz/fuzz_$name"
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    log="$build/fuzz-artifacts/$name.log"
    start=$(date +%s)
    if "$exe" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" \
        "$corpus" "tests/fixtures/fuzz/$name" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz_$name: passed, $runs runs in $(( $(date +%s) - start )) s"
    else
        echo "fuzz_$name: FAILED (log $log)"
        grep -E 'ERROR|property failed|SUMMARY|Test unit written' "$log" | head -20 || true
        failed+=("$name")
    fi
done
echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
