#!/usr/bin/env bash
# The wizard's checks before its first question under Wine, for sources that
# all lie in one folder: at 1,000 and at 10,000, each the fastest of three
# sessions less that of a session of one source (the program's start), per
# source. Under Wine a lookup of a name that is not there reads the whole
# folder, so that checks that look names up one by one cost per source what
# the folder holds; the goal is that 10,000 cost per source at most 1.5
# times what 1,000 cost.
#
#     folder_figures.sh EMULATOR... -- ZVHOST MODULE OUTPUT.json
set -euo pipefail
emulator=()
while [[ $1 != -- ]]; do
    emulator+=("$1")
    shift
done
shift
zvhost=$1 module=$2 output=$3

scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

# The fastest of three sessions over N sources in one folder, in seconds.
fastest_session() {
    local count=$1 folder=${scratch}/sources-$1 best=""
    mkdir -p "${folder}"
    for ((index = 0; index < count; index++)); do
        echo "run ${index}" >"${folder}/run${index}.fmr"
        echo "run${index}.fmr"
    done >"${folder}/sources.txt"
    printf 'yes\n%s/sources.txt\n' "${folder}" >"${scratch}/answers-${count}"
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        # The session ends at the target dialog, for which the answers hold
        # nothing: its status says so.
        "${emulator[@]}" "${zvhost}" run --answers "${scratch}/answers-${count}" "${module}" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        local seconds
        seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
        if [[ -z ${best} ]] || awk -v a="${seconds}" -v b="${best}" 'BEGIN { exit !(a < b) }'; then
            best=${seconds}
        fi
    done
    echo "${best}"
}

start_up=$(fastest_session 1)
small=$(fastest_session 1000)
large=$(fastest_session 10000)
awk -v s="${start_up}" -v a="${small}" -v b="${large}" -v out="${output}" 'BEGIN {
    small = (a - s) / 1000 * 1000; large = (b - s) / 10000 * 1000; ratio = large / small
    printf "checks before the first question, one folder (Wine): %.3f ms per source at 1,000, %.3f ms at 10,000: %.2f times (goal: at most 1.50) %s\n", small, large, ratio, ratio <= 1.5 ? "met" : "MISSED"
    printf "{\"start_up_s\": %s, \"checks_1000_ms_per_source\": %.4f, \"checks_10000_ms_per_source\": %.4f, \"ratio\": %.3f, \"goal\": 1.5}\n", s, small, large, ratio > out
}'
