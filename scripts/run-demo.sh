#!/usr/bin/env bash
# Builds the module and the host simulator with the linux preset and runs
# one whole wizard session with the example answers: no input needed. The
# session writes its results beside its sources, so it runs on a fresh copy
# of the examples in the build tree, never on the checkout's own files.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says what it does, and the build shows its progress, on
# standard error: a first build takes a while and should not look hung.
# Standard output is the session's alone.
step() {
    echo "run-demo: $*" >&2
}
step "configuring the linux preset in build/linux"
if ! configure_output=$(cmake --preset linux 2>&1); then
    echo "${configure_output}" >&2
    exit 1
fi
step "building the module and zvhost"
cmake --build --preset linux --target lotsweepwizard zvhost >&2
step "copying the examples to build/linux/demo and running the session"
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
