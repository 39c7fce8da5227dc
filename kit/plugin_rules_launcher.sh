#!/usr/bin/env bash
# Runs one compile or link of a plugin's module and, where it breaks a
# plugin rule, fails it naming the rule and the way out after the tool's own
# message, which names the symptom and often the wrong cure ("use
# '-fexceptions' to enable").
# A compile that succeeds is done once more, unoptimised, into a file of its
# own, which shows whether the source initialises module-wide objects at
# load and which functions of the C library it calls: an optimiser may fold
# such an initialiser into data, drop an unused object or a call, or put
# another call in its place, so the optimised object alone would give each
# build type, and each compiler, its own verdict.
# Usage: plugin_rules_launcher.sh KIT CMAKE TARGET MODE READER COMMAND ARGUMENT...
# KIT is the kit's folder, MODE compile, link or run (a compile that is not
# checked again), READER readelf or llvm-readobj, for the objects.
set -uo pipefail
kit=$1
cmake=$2
target=$3
mode=$4
reader=$5
shift 5
rules="$kit/plugin_rules.txt"

# The rule's text, "[<rule>] <found>; <the way out>", as the kit's
# CMake functions give it too.
rule_text() {
    local way_out
    way_out=$(awk -F '|' -v rule="$1" '$1 == rule { print $2; exit }' "$rules")
    echo "$target: [$1] $2; $way_out"
}

status=0
output=$("$@" 2>&1) || status=$?
if [ -n "$output" ]; then
    printf '%s\n' "$output"
fi

if [ "$mode" = compile ] && [ "$status" -eq 0 ]; then
    unoptimised=$(mktemp)
    trap 'rm -f "$unoptimised"' EXIT
    # The same command, its dependencies written nowhere, unoptimised and
    # without the compiler's own knowledge of the C library's functions,
    # which would compute calls at compile time even so, without warnings
    # (only its object counts), into the file above; GCC's and clang-cl's
    # spellings.
    command=()
    object=""
    previous=""
    for argument in "$@"; do
        case "$previous" in
            -MT | -MQ)
                previous=""
                continue
                ;;
            -MF)
                command+=(-MF /dev/null)
                previous=""
                continue
                ;;
            -o)
                object=$argument
                command+=(-O0 -fno-builtin -w -U_FORTIFY_SOURCE -o "$unoptimised")
                previous=""
                continue
                ;;
        esac
        previous=$argument
        case "$argument" in
            /showIncludes | -MT | -MF | -MQ | -o) ;;
            /Fo*)
                object=${argument#/Fo}
                command+=(/Od /clang:-fno-builtin /w "/Fo$unoptimised")
                ;;
            *) command+=("$argument") ;;
        esac
    done
    source=${*: -1}
    # A verdict needs the object: a compile that fails only unoptimised
    # fails the build with its message.
    if ! unoptimised_output=$("${command[@]}" 2>&1) || ! sections=$("$reader" --sections "$unoptimised" 2>&1); then
        printf '%s\n%s\n' "$unoptimised_output" "${sections:-}"
        echo "$target: ${source##*/} does not compile unoptimised, which the kit's checks of its initialisers and calls need"
        rm -f "$object"
        exit 1
    fi
    if grep -qE '\.init_array|\.ctors|\.CRT\$XC' <<<"$sections"; then
        rule_text "nothing runs at load" "${source##*/} initialises module-wide objects at load"
        rm -f "$object"
        exit 1
    fi
    # The functions that the source calls of those that the kit's C library
    # refuses: the unoptimised object names them all, where an optimiser
    # may drop a call or put another in its place. ELF's undefined symbols
    # as readelf lists them, COFF's as llvm-readobj does.
    functions=$("$reader" --symbols "$unoptimised" | awk '
        $7 == "UND" && NF >= 8 { sub(/@.*/, "", $8); print $8 }
        $1 == "Name:" { name = $2 }
        $1 == "Section:" && $2 == "IMAGE_SYM_UNDEFINED" { print name }' | paste -sd ';' -)
    if [ -n "$functions" ]; then
        refusals=$("$cmake" "-DTALVENORZV_PLUGIN_KIT_FILES=$kit" "-DTARGET=$target" "-DFUNCTIONS=$functions" \
            -P "$kit/plugin_rules_c_library.cmake")
        if [ -n "$refusals" ]; then
            printf '%s\n' "$refusals"
            rm -f "$object"
            exit 1
        fi
    fi
    exit 0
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
    rule_text "$rule" "$found"
done

# The functions of a system DLL that the Windows link found in no library:
# each named with the import library of the toolchain's folders (the
# link's /libpath:) that defines it, which the plugin did not declare.
folders=()
for argument in "$@"; do
    case "$argument" in
        [/-][Ll][Ii][Bb][Pp][Aa][Tt][Hh]:*) folders+=("${argument#*:}") ;;
    esac
done
nm=${reader/readobj/nm}
for function in $(sed -n 's/^.*undefined symbol: __declspec(dllimport) \([A-Za-z_][A-Za-z0-9_@]*\)$/\1/p' <<<"$output" | sort -u); do
    libraries=()
    for folder in "${folders[@]}"; do
        # A quick look at the bytes first: the libraries that name it, of
        # which those that define it import it.
        while IFS= read -r library; do
            if grep -qxF "__imp_$function" <<<"$("$nm" --defined-only -j "$library" 2>/dev/null)"; then
                name=${library##*/lib}
                libraries+=("${name%.a}")
            fi
        done < <(grep -laP "__imp_$function\x00" "$folder"/lib*.a 2>/dev/null)
    done
    if [ "${#libraries[@]}" -gt 0 ]; then
        rule_text "declared system libraries" \
            "$function is a function of the system library ${libraries[*]}, which the module does not declare"
    fi
done

# The functions of the C library that the Windows link found in none of the
# kit's libraries, named by the kit's list and the system's C runtime.
functions=$(sed -n 's/^.*undefined symbol: \([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' <<<"$output" | paste -sd ';' -)
if [ -n "$functions" ]; then
    "$cmake" "-DTALVENORZV_PLUGIN_KIT_FILES=$kit" "-DTARGET=$target" "-DFUNCTIONS=$functions" -DLINK_FAILED=ON \
        -P "$kit/plugin_rules_c_library.cmake"
fi
exit "$status"
