#!/usr/bin/env bash
# Runs the benchmarks and prints their figures as one table. The paths come
# from the build (the benchmark_table target and the bench preset's test):
#   run-benchmarks.sh TIMING_HOST BATCH_HOST INSTRUCTION_DRIVER SUMMARISER MODULE STRIPPED_MODULE WINE_FIGURES [--brief]
# WINE_FIGURES, the DLL's figures from the Windows build, is shown where it
# exists. --brief runs every benchmark once, shortly: it proves that they
# still work, and its timings mean little.
set -euo pipefail
timing_host=$1
batch_host=$2
instruction_driver=$3
summariser=$4
module=$5
stripped_module=$6
wine_figures=$7
brief=${8:-}

if [ "$brief" = "--brief" ]; then
    timing_options=(--benchmark_min_time=0.01)
    calls=10
else
    # Repetitions run in random order, so that both benchmarks of a pair
    # meet the machine's fast and slow moments alike; the summary takes the
    # fastest repetition of each.
    timing_options=(--benchmark_min_time=0.2 --benchmark_repetitions=15
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
    calls=100
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

"$timing_host" "${timing_options[@]}" \
    --benchmark_out="$results/timings.json" --benchmark_out_format=json >&2
"$batch_host" "${timing_options[@]}" \
    --benchmark_out="$results/batch.json" --benchmark_out_format=json >&2
valgrind -q --tool=callgrind --callgrind-out-file="$results/callgrind.out" \
    "$instruction_driver" "$calls"

dll_options=()
if [ -f "$wine_figures" ]; then
    dll_options=(--wine-figures "$wine_figures")
fi
"$summariser" --timings "$results/timings.json" --batch-timings "$results/batch.json" \
    --callgrind "$results"/callgrind.out.* \
    --module "$module" --stripped-module "$stripped_module" "${dll_options[@]}"
