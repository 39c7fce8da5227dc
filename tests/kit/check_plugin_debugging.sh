#!/usr/bin/env bash
# What docs/debugging-a-plugin.md says of a plugin made from the kit that
# BUILD installs, for PRESET linux or msvc-cross:
# - linux: gdb stops in the plugin's code at its source line through the
#   module's debug file, and a sanitizer build's session in zvhost names a
#   write past a buffer by the plugin's line;
# - msvc-cross: Wine's debugger stops in the DLL's code at its source line
#   through its PDB.
# Usage: check_plugin_debugging.sh BUILD PRESET
set -euo pipefail
build=$1
preset=$2

work=$(mktemp -d /tmp/plugin-debugging.XXXXXX)
trap 'rm -rf "$work"' EXIT
kit=$work/kit
cmake --install "$build" --component kit --prefix "$kit" >/dev/null
cd "$work"
cmake -DNAME=labtimer -DCOMMAND=GetProtocolFile -DAUTHOR=Lab -DDESCRIPTION=Plugin \
    -P "$kit/share/TalvenorZVPluginKit/new_plugin.cmake" >/dev/null
cd labtimer
line=$(grep -n '^bool labtimer::execute() {$' labtimer.cpp | cut -d: -f1)

expect() {
    if ! grep -qF -- "$2" <<<"$3"; then
        echo "FAILED: $1 does not say \"$2\":"
        echo "$3"
        exit 1
    fi
}

if [ "$preset" = linux ]; then
    TALVENORZV_KIT=$kit cmake --preset linux >/dev/null
    cmake --build build/linux >/dev/null
    said=$(gdb -batch -ex "set substitute-path /labtimer $PWD" -ex "set breakpoint pending on" \
        -ex "break labtimer::execute" -ex run -ex kill \
        --args "$kit/bin/zvhost" run --in-process --answers labtimer.answers build/linux/labtimer_v10.so 2>&1)
    expect gdb "labtimer::execute (this=" "$said"
    expect gdb "$line	bool labtimer::execute() {" "$said"

    # The path's last byte written one past the buffer.
    sed -i 's/path\[kPathBufferSize - 1\] = /path[kPathBufferSize] = /' labtimer.cpp
    fault=$(grep -n 'path\[kPathBufferSize\] = ' labtimer.cpp | cut -d: -f1)
    cmake -S . -B build/asan -G Ninja -DCMAKE_PREFIX_PATH="$kit" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
        -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    cmake --build build/asan >/dev/null
    said=$(LD_PRELOAD="$(gcc -print-file-name=libasan.so)" \
        "$kit/bin/zvhost" run --answers labtimer.answers build/asan/labtimer_v10.so 2>&1) || true
    expect "the sanitizer build's session" "AddressSanitizer: heap-buffer-overflow" "$said"
    expect "the sanitizer build's session" "in labtimer::execute() /labtimer/labtimer.cpp:$fault" "$said"
else
    TALVENORZV_KIT=$kit cmake --preset windows >/dev/null
    cmake --build build/windows >/dev/null
    printf '%s\n' 'break labtimer::execute' cont quit >"$work/commands"
    said=$(WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all /usr/lib/wine/wine64 winedbg \
        --file "$work/commands" "$kit/bin/TalvenorZV.exe" run --in-process --answers labtimer.answers \
        build/windows/labtimer_v10.dll 2>&1 | tr -d '\r') || true
    expect winedbg "Stopped on breakpoint 1 at " "$said"
    expect winedbg "labtimer::execute [Z:\\labtimer\\labtimer.cpp:$line] in labtimer_v10" "$said"
fi
echo "the debuggers and the sanitizer find the plugin's lines"
