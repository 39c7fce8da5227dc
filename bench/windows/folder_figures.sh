#!/usr/bin/env bash
# The wizard under Wine for sources that all lie in one folder, at 1,000 and
# at 10,000, per source: its checks before the first question, and the whole
# batch (one target for all, every source processed and its result
# published). Each is the fastest of three sessions less that of the same
# session of one source (the program's start). Under Wine a lookup of a name
# that is not there reads the whole folder, so that a lookup per source
# costs per source what the folder holds; the goal is that 10,000 cost per
# source at most 1.5 times what 1,000 cost.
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

# N sources in a folder of their own and the list that names them.
lay_sources() {
    local count=$1 folder=${scratch}/sources-$1
    mkdir -p "${folder}"
    for ((index = 0; index < count; index++)); do
        echo "run ${index}" >"${folder}/run${index}.fmr"
        echo "run${index}.fmr"
    done >"${folder}/sources.txt"
    echo "target" >"${folder}/target.fmr"
    # The checks end at the target dialog, for which their answers hold
    # nothing: the session's status says so. The batch takes the target for
    # all and confirms.
    printf 'yes\n%s/sources.txt\n' "${folder}" >"${folder}/checks.answers"
    printf 'yes\n%s/sources.txt\n%s/target.fmr\nyes\nyes\n' "${folder}" "${folder}" >"${folder}/batch.answers"
}

# The fastest of three sessions over the N sources with the answers of
# KIND, in seconds. What a batch wrote is removed between the sessions,
# outside the timing.
fastest_session() {
    local count=$1 kind=$2 folder=${scratch}/sources-$1 best=""
    for _ in 1 2 3; do
        rm -f "${folder}"/*_aligned.fmr "${folder}"/sources_report*.csv
        local start end
        start=$(date +%s%N)
        "${emulator[@]}" "${zvhost}" run --answers "${folder}/${kind}.answers" "${module}" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        local seconds
        seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
        if [[ -z ${best} ]] || awk -v a="${seconds}" -v b="${best}" 'BEGIN { exit !(a < b) }'; then
            best=${seconds}
        fi
    done
    rm -f "${folder}"/*_aligned.fmr "${folder}"/sources_report*.csv
    echo "${best}"
}

for count in 1 1000 10000; do
    lay_sources "${count}"
done
declare -A seconds
for kind in checks batch; do
    for count in 1 1000 10000; do
        seconds[${kind}-${count}]=$(fastest_session "${count}" "${kind}")
    done
done
awk -v cs="${seconds[checks-1]}" -v ca="${seconds[checks-1000]}" -v cb="${seconds[checks-10000]}" \
    -v bs="${seconds[batch-1]}" -v ba="${seconds[batch-1000]}" -v bb="${seconds[batch-10000]}" -v out="${output}" '
function figure(label, start_up, small, large, key,    ratio) {
    small = (small - start_up) / 1000 * 1000; large = (large - start_up) / 10000 * 1000; ratio = large / small
    printf "%s, one folder (Wine): %.3f ms per source at 1,000, %.3f ms at 10,000: %.2f times (goal: at most 1.50) %s\n",
        label, small, large, ratio, ratio <= 1.5 ? "met" : "MISSED"
    return sprintf("\"%s_1000_ms_per_source\": %.4f, \"%s_10000_ms_per_source\": %.4f, \"%s_ratio\": %.3f", key, small, key, large, key, ratio)
}
BEGIN {
    checks = figure("checks before the first question", cs, ca, cb, "checks")
    batch = figure("whole batch", bs, ba, bb, "batch")
    printf "{\"checks_start_up_s\": %s, %s, \"batch_start_up_s\": %s, %s, \"goal\": 1.5}\n", cs, checks, bs, batch > out
}'
