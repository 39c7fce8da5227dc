#!/usr/bin/env bash
# Checks, from the ELF headers of the built module, that a fault inside it
# stays a fault: relocations read-only after start-up and bound at load time
# (full RELRO), a stack that cannot be run, and stack protection compiled in.
# Usage: check_hardening.sh MODULE_FILE
set -euo pipefail
module="$1"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

segments="$(readelf --program-headers --wide "$module")"
dynamic="$(readelf --dynamic --wide "$module")"
imports="$(readelf --dyn-syms --wide "$module" | awk '$7 == "UND" { print $8 }')"

grep -q 'GNU_RELRO' <<<"$segments" || fail "no GNU_RELRO segment: relocations stay writable"
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ||
    fail "no BIND_NOW: lazy binding keeps the GOT writable"

stack="$(grep 'GNU_STACK' <<<"$segments" || true)"
if [ -z "$stack" ]; then
    fail "no GNU_STACK header: the loader would make the stack executable"
elif grep -Eq 'RWE|[[:space:]]E[[:space:]]*0x' <<<"$stack"; then
    fail "the stack is executable: $stack"
fi

# The module keeps its parameter buffers on the stack, so strong protection
# must have put a canary check into it.
grep -q '^__stack_chk_fail' <<<"$imports" || fail "no __stack_chk_fail: stack protection is missing"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "hardened: full RELRO, BIND_NOW, non-executable stack, stack protector"
