#!/usr/bin/env bash
# Runs every benchmark of a build and prints their figures as one table.
#   bash bench/run-all.sh [build folder]      (default: build)
# Each benchmark prints its own report; the lines "figure|name|value|note" are
# gathered into the table. The full read and write at 9600 baud take about a
# minute together.
set -euo pipefail
build=${1:-build}
bench=$build/bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for b in bench_startup bench_channelgrid bench_print bench_datafile bench_batchapply bench_link bench_seto; do
    if [[ ! -x $bench/$b ]]; then
        echo "missing $bench/$b (build the project first)" >&2
        exit 1
    fi
    echo "== $b" >&2
    "$bench/$b" | tee /dev/stderr | grep '^figure|' >>"$figures"
done
echo
awk -F'|' '
    { name[NR] = $2; value[NR] = $3; note[NR] = $4
      if (length($2) > w1) w1 = length($2); if (length($3) > w2) w2 = length($3) }
    END {
        printf "| %-*s | %*s | %s\n", w1, "Figure", w2, "Value", "Note"
        line = sprintf("|-%s-|-%s-|", sprintf("%*s", w1, ""), sprintf("%*s", w2, ""))
        gsub(/ /, "-", line); print line "------"
        for (i = 1; i <= NR; i++) printf "| %-*s | %*s | %s\n", w1, name[i], w2, value[i], note[i]
    }' "$figures"
