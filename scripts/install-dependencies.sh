#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, testing and
# running the plugin here needs. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang lld llvm libclang-rt-14-dev binutils
    clang-format clang-tidy git
    googletest libgtest-dev libgmock-dev libbenchmark-dev valgrind
    g++-mingw-w64-x86-64 wine64
    duktape-dev libcli11-dev nlohmann-json3-dev
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
