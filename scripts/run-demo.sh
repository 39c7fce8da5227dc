#!/usr/bin/env bash
# Builds the module and the host simulator with the linux preset and runs
# one whole wizard session with the example answers: no input needed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's own output is shown only when it fails.
if ! build_output=$(cmake --preset linux 2>&1 && cmake --build --preset linux --target lotsweepwizard zvhost 2>&1); then
    echo "${build_output}" >&2
    exit 1
fi
build/linux/tools/zvhost/zvhost run --answers examples/demo.answers build/linux/lotsweepwizard/lotsweepwizard_v14.so
