#!/usr/bin/env bash
# Installs, from Debian's packages, everything that building, testing and
# running the plugin here needs, on a bare Debian 12 system too; then checks
# that every program the presets, the demo and the tests call is there. Runs
# apt-get as root, or through sudo, and only for packages that are missing.
set -euo pipefail
cd "$(dirname "$0")"

# Libraries, headers and runtimes that no program stands for: mingw-w64's
# headers and import libraries serve the clang-cl build of the Windows module.
packages=(
    ca-certificates libclang-rt-14-dev mingw-w64-x86-64-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    duktape-dev libcli11-dev nlohmann-json3-dev libexpat1-dev libutfcpp-dev libicu-dev
)
declare -A package_of
while read -r program package; do
    [[ -z ${program} || ${program} == \#* ]] && continue
    package_of[${program}]=${package}
done <required-programs.txt
mapfile -t program_packages < <(printf '%s\n' "${package_of[@]}" | sort -u)
packages+=("${program_packages[@]}")

# Progress goes to standard error, apt-get's own included, so that standard
# output stays that of the command run after this one (the demo's session).
say() {
    echo "install-dependencies: $*" >&2
}
# Only what is not installed yet is installed, so that a machine that has
# everything needs neither root nor the network.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
    sed -n 's/^.i. \{1,\}//p')
declare -A is_installed
for package in "${installed[@]}"; do
    is_installed[${package}]=1
done
to_install=()
for package in "${packages[@]}"; do
    [[ -n ${is_installed[${package}]:-} ]] || to_install+=("${package}")
done
if [ "${#to_install[@]}" -eq 0 ]; then
    say "every package is installed already"
else
    say "installing ${to_install[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update >&2
    "${as_root[@]}" apt-get install -y --no-install-recommends "${to_install[@]}" >&2
fi

missing=0
for program in "${!package_of[@]}"; do
    if ! command -v "${program}" >/dev/null; then
        echo "install-dependencies: ${program} is still missing; it comes with Debian's package ${package_of[${program}]}" >&2
        missing=1
    fi
done
exit "${missing}"
