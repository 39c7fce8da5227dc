#!/usr/bin/env bash
# Builds the module and the host simulator with the linux preset and runs
# one whole wizard session with the example answers: no input needed.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset linux >/dev/null
cmake --build --preset linux --target lotsweepwizard zvhost >/dev/null
build/linux/tools/zvhost/zvhost run --answers examples/demo.answers build/linux/lotsweepwizard/lotsweepwizard_v14.so
