#!/usr/bin/env bash
# Checks the binary surface of the built Linux module: exactly the exports
# that its version script names, nothing needed beyond the C library, its
# own name, and no work of its own at load or unload time.
# Usage: check_linux_module.sh MODULE VERSION_SCRIPT
set -euo pipefail
module=$1
version_script=$2
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The names between "global:" and "local:", without comments.
expected=$(sed -e 's:/\*.*\*/::g' "$version_script" |
    awk '/global:/ {on = 1; next} /local:/ {on = 0} on' |
    tr -d ' \t;' | grep -v '^$' | sort)
actual=$(nm -D --defined-only "$module" | awk '{print $3}' | sort)
if [ "$expected" != "$actual" ]; then
    fail "exported symbols differ from $version_script:"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /' || true
fi

needed=$(readelf -dW "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
[ "$needed" = "libc.so.6 " ] || fail "needs more than the C library: $needed"

soname=$(readelf -dW "$module" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "$(basename "$module")" ] || fail "SONAME is '$soname', not the file's name"

if readelf -lW "$module" | grep -q '^ *TLS '; then
    fail "has thread-local storage"
fi

# The module links without the toolchain's start files, so any entry in
# the initialisation or finalisation arrays, or any code run through
# DT_INIT or DT_FINI, is the module's own.
for section in .init_array .fini_array; do
    size_hex=$(readelf -SW "$module" | awk -v s="$section" '{for (i = 1; i < NF; i++) if ($i == s) print $(i + 4)}')
    size=$((16#${size_hex:-0}))
    [ "$size" -eq 0 ] || fail "$section has $((size / 8)) entries"
done
if readelf -dW "$module" | grep -Eq '\((INIT|FINI)\)'; then
    fail "runs code of its own through DT_INIT or DT_FINI"
fi
if nm -D --undefined-only "$module" | grep -q '__cxa_atexit'; then
    fail "registers static destructors"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "binary surface of $(basename "$module") as intended"
