#!/usr/bin/env bash
# Builds the suite and starts a programming program from the assembled program
# tree: edition A, or the program named as the first argument (VRN761_D or
# VRN5270UV_D).
set -euo pipefail
cd "$(dirname "$0")/.."
program=VRN5270ZUD_USA
if [[ $# -gt 0 && "$1" == VRN* ]]; then
    program=$1
    shift
fi
case "$program" in
VRN5270ZUD_USA | VRN761_D | VRN5270UV_D) ;;
*)
    echo "run-edition-a.sh: no program $program in the tree (VRN5270ZUD_USA, VRN761_D or VRN5270UV_D)" >&2
    exit 2
    ;;
esac
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec "build/dist/$program/$program" "$@"
