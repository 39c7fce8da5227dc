#!/usr/bin/env bash
# Checks, from the built module and its debug file, that a fault inside it
# stays a fault: relocations read-only after start-up and bound at load time
# (full RELRO), a stack that cannot be run, stack protection, stack clash
# protection, code ready for branch tracking and shadow stacks, variables
# zeroed when nothing else sets them, fortified C library calls; and that the module
# ships stripped, its DWARF 5 debug information in a file of its own that
# shares its build-id and that its debuglink names.
# Usage: check_hardening.sh MODULE_FILE FORTIFY_LEVEL
# FORTIFY_LEVEL is the level that _FORTIFY_SOURCE must have, or "none" for a
# build without optimisation, where fortification does not apply.
set -euo pipefail
module="$1"
fortify_level="$2"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

segments="$(readelf --program-headers --wide "$module")"
dynamic="$(readelf --dynamic --wide "$module")"
imports="$(readelf --dyn-syms --wide "$module" | awk '$7 == "UND" { print $8 }')"
sections="$(readelf --section-headers --wide "$module")"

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

# Shipped stripped, with the name of its debug file.
if grep -Eq ' \.(debug_[a-z_]+|symtab) ' <<<"$sections"; then
    fail "not stripped: has $(grep -Eo ' \.(debug_[a-z_]+|symtab) ' <<<"$sections" | tr -d ' ' | tr '\n' ' ')"
fi
debuglink="$(readelf --string-dump=.gnu_debuglink "$module" 2>/dev/null | awk '/\[ *0\]/ { print $3 }')"
if [ -z "$debuglink" ]; then
    fail "no .gnu_debuglink: nothing names the debug file"
    debug_file=""
else
    debug_file="$(dirname "$module")/$debuglink"
    [ -f "$debug_file" ] || fail "the debug file $debuglink is not beside the module"
fi

build_id_of() {
    readelf --notes "$1" | awk '/Build ID:/ { print $3 }'
}
module_build_id="$(build_id_of "$module")"
[ -n "$module_build_id" ] || fail "no build-id"

if [ -n "$debug_file" ] && [ -f "$debug_file" ]; then
    [ "$(build_id_of "$debug_file")" = "$module_build_id" ] ||
        fail "$debuglink has build-id '$(build_id_of "$debug_file")', the module '$module_build_id'"

    # Every unit in DWARF 5, and compiled with every protection: GCC records
    # the code generation options of each unit in its producer.
    info="$(readelf --debug-dump=info "$debug_file")"
    units="$(grep -c 'DW_AT_producer' <<<"$info" || true)"
    [ "$units" -gt 0 ] || fail "$debuglink holds no compilation units"
    if grep -E '^ +Version: +[0-9]+' <<<"$info" | grep -Evq 'Version: +5$'; then
        fail "$debuglink has units in DWARF other than 5"
    fi
    for option in -fstack-protector-strong -fstack-clash-protection -fcf-protection=full \
        -ftrivial-auto-var-init=zero; do
        with="$(grep 'DW_AT_producer' <<<"$info" | grep -c -- " $option" || true)"
        [ "$with" -eq "$units" ] || fail "$((units - with)) of $units units compiled without $option"
    done

    # The macros that the debug information keeps show the level that the
    # C library's headers took.
    macros="$(readelf --debug-dump=macro "$debug_file")"
    if [ "$fortify_level" = "none" ]; then
        if grep -q 'macro : __USE_FORTIFY_LEVEL [1-9]' <<<"$macros"; then
            fail "fortified, though the build is not optimised"
        fi
    else
        levels="$(grep -o 'macro : __USE_FORTIFY_LEVEL [0-9]' <<<"$macros" | awk '{ print $4 }' | sort -u | tr '\n' ' ')"
        [ "$levels" = "$fortify_level " ] ||
            fail "the C library's headers took fortification level(s) '${levels% }', expected $fortify_level"
    fi
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "hardened: full RELRO, BIND_NOW, non-executable stack, stack protector, stack clash protection," \
    "CET-ready code, zero-initialised variables, _FORTIFY_SOURCE=$fortify_level; stripped, DWARF 5 in $debuglink"
