#!/usr/bin/env bash
# Runs one compile or link of a plugin's module and, where the tool fails on
# something that a plugin rule forbids, names the rule and the way out
# after the tool's own message, which names the symptom and often the wrong
# cure ("use '-fexceptions' to enable").
# Usage: plugin_rules_launcher.sh RULES TARGET COMMAND ARGUMENT...
set -uo pipefail
rules=$1
target=$2
shift 2

status=0
output=$("$@" 2>&1) || status=$?
if [ -n "$output" ]; then
    printf '%s\n' "$output"
fi
if [ "$status" -eq 0 ]; then
    exit 0
fi

# <rule>|<what the tools say>|<what breaks the rule>: GCC's and clang's
# words at compiling, then the C++ runtime's and GCC's names that a link
# for Windows misses.
symptoms=(
    "no exceptions|exception handling disabled|with exceptions disabled|a source throws or catches"
    "no RTTI|-fno-rtti|RTTI data is disabled|before using the .typeid. operator|a source asks for a type at run time"
    "no exceptions|undefined symbol: .*(_CxxThrowException|__CxxFrameHandler)|code built with exceptions"
    "no RTTI|undefined symbol: .*(__RTDynamicCast|type_info)|code built with run-time type information"
    "C runtime only|undefined symbol: .*std::|code that calls the C++ standard library"
    "one toolchain|undefined symbol: .*(___chkstk_ms|__main|__mingw_|__gxx_personality|_Unwind_)|built by GCC, whose runtime it needs"
)
reported=""
for symptom in "${symptoms[@]}"; do
    rule=${symptom%%|*}
    found=${symptom##*|}
    pattern=${symptom#*|}
    pattern=${pattern%|*}
    if [[ "|$reported|" == *"|$rule|"* ]] || ! grep -qE -- "$pattern" <<<"$output"; then
        continue
    fi
    reported+="|$rule"
    way_out=$(awk -F '|' -v rule="$rule" '$1 == rule { print $2; exit }' "$rules")
    echo "$target: [$rule] $found; $way_out"
done
exit "$status"
