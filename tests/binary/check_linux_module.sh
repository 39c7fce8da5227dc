#!/usr/bin/env bash
# Checks the binary surface of the built Linux module: exactly the exports
# that the list names, nothing needed beyond the C library, its own name,
# and no work of its own at load or unload time.
# Usage: check_linux_module.sh MODULE EXPORTS (one name a line, # comments)
set -euo pipefail
module=$1
exports_list=$2
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

expected=$(grep -v -e '^#' -e '^$' "$exports_list" | sort)
actual=$(nm -D --defined-only "$module" | awk '{print $3}' | sort)
if [ "$expected" != "$actual" ]; then
    fail "exported symbols differ from $exports_list:"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /' || true
fi

needed=$(readelf -dW "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
[ "$needed" = "libc.so.6 " ] || fail "needs more than the C library: $needed"

soname=$(readelf -dW "$module" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "$(basename "$module")" ] || fail "SONAME is '$soname', not the file's name"

if readelf -lW "$module" | grep -q '^ *TLS '; then
    fail "has thread-local storage"
fi

# The toolchain's start-up files contribute one entry each to the
# initialisation and finalisation arrays; anything more is the module's.
for section in .init_array .fini_array; do
    size_hex=$(readelf -SW "$module" | awk -v s="$section" '{for (i = 1; i < NF; i++) if ($i == s) print $(i + 4)}')
    size=$((16#${size_hex:-0}))
    [ "$size" -le 8 ] || fail "$section has $((size / 8)) entries"
done
# The module ships stripped; its symbol table is in the debug file that
# its debuglink names.
debuglink=$(readelf --string-dump=.gnu_debuglink "$module" 2>/dev/null | awk '/\[ *0\]/ { print $3 }')
if ! symbols=$(nm "$(dirname "$module")/${debuglink:-no-debuglink}" 2>/dev/null); then
    fail "no symbol table beside the module to look for static constructors in"
elif grep -q '_GLOBAL__sub_I' <<<"$symbols"; then
    fail "has static constructors"
fi
if nm -D --undefined-only "$module" | grep -q '__cxa_atexit'; then
    fail "registers static destructors"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "binary surface of $(basename "$module") as intended"
