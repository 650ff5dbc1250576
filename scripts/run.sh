#!/usr/bin/env bash
# Sets up, builds the application (Release) and starts it; arguments go to pdview (a diagram
# file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target pdview -j"$(nproc)"
exec build/release/app/pdview "$@"
