#!/usr/bin/env bash
# Builds the suite and starts edition A from the assembled program tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/dist/VRN5270ZUD_USA/VRN5270ZUD_USA "$@"
