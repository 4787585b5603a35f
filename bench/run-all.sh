#!/usr/bin/env bash
# Runs every benchmark of a build and prints their figures as one table: the
# program, the operation, its time, and a ratio: for a transfer with the radio
# its time over the time its bytes need on the wire (1.00: nothing added to the
# line's own time); for a program's start its time over the time of the least Qt
# program showing a like window, measured beside it (bench_startup).
#   bash bench/run-all.sh [build folder]      (default: build)
# Each benchmark prints its own report (shown on the standard error here); the
# lines "figure|program|operation|time|ratio|note" are gathered into the
# table. A line "figure|name|value|note" counts as an operation without a program.
# The full reads and writes at 9600 baud take about three minutes together.
set -euo pipefail
build=${1:-build}
bench=$build/bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# These first, in this order; then any other benchmark the build made.
known=(bench_startup bench_channelgrid bench_print bench_datafile bench_batchapply bench_link bench_seto)
list=()
for b in "${known[@]}"; do
    if [[ ! -x $bench/$b ]]; then
        echo "missing $bench/$b (build the project first)" >&2
        exit 1
    fi
    list+=("$b")
done
for exe in "$bench"/bench_*; do
    b=${exe##*/}
    [[ -f $exe && -x $exe ]] || continue
    [[ $b == bench_baseline ]] && continue # the start-up's yardstick: a window that waits to be closed
    [[ " ${list[*]} " == *" $b "* ]] || list+=("$b")
done

figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for b in "${list[@]}"; do
    echo "== $b" >&2
    "$bench/$b" | tee /dev/stderr | grep '^figure|' >>"$figures"
done
echo
awk -F'|' '
    NF >= 6 { program[NR] = $2; op[NR] = $3; time[NR] = $4; ratio[NR] = $5 }
    NF < 6  { program[NR] = "";  op[NR] = $2; time[NR] = $3; ratio[NR] = "" }
    {
        if (length(program[NR]) > w1) w1 = length(program[NR])
        if (length(op[NR]) > w2) w2 = length(op[NR])
        if (length(time[NR]) > w3) w3 = length(time[NR])
    }
    END {
        h1 = "Program"; h2 = "Operation"; h3 = "Time"; h4 = "Ratio"
        if (length(h1) > w1) w1 = length(h1)
        if (length(h2) > w2) w2 = length(h2)
        if (length(h3) > w3) w3 = length(h3)
        w4 = length(h4)
        printf "| %-*s | %-*s | %*s | %*s |\n", w1, h1, w2, h2, w3, h3, w4, h4
        printf "|%s|%s|%s|%s|\n", dashes(w1 + 2), dashes(w2 + 2), dashes(w3 + 1) ":", dashes(w4 + 1) ":"
        for (i = 1; i <= NR; i++)
            printf "| %-*s | %-*s | %*s | %*s |\n", w1, program[i], w2, op[i], w3, time[i], w4, ratio[i]
    }
    function dashes(n,   s) { s = ""; while (n-- > 0) s = s "-"; return s }' "$figures"
