#!/usr/bin/env bash
# Builds the module and the host simulator with the linux preset and runs
# one whole wizard session with the example answers: no input needed. The
# session writes its results beside its sources, so it runs on a fresh copy
# of the examples in the build tree, never on the checkout's own files.
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's own output is shown only when it fails.
if ! build_output=$(cmake --preset linux 2>&1 && cmake --build --preset linux --target lotsweepwizard zvhost 2>&1); then
    echo "${build_output}" >&2
    exit 1
fi
demo=build/linux/demo
rm -rf "${demo}"
mkdir -p "${demo}"
# Only the files that the repository holds: results that a session run by
# hand left in examples/ would make the demo resume instead of process.
git ls-files -z examples | while IFS= read -r -d '' file; do
    mkdir -p "${demo}/$(dirname "${file#examples/}")"
    cp "${file}" "${demo}/${file#examples/}"
done
cd "${demo}"
../tools/zvhost/zvhost run --answers demo.answers ../lotsweepwizard/lotsweepwizard_v14.so
