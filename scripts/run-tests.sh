#!/usr/bin/env bash
# Checks the style and the analyzer's findings, then builds and tests every
# configuration of the project, one CMake workflow after the other; stops at
# the first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in lint linux linux-asan msvc-cross linux-memcheck fuzz bench; do
    echo "=== workflow ${preset}"
    cmake --workflow --preset "${preset}"
done
