#!/usr/bin/env bash
# Runs the commands of docs/writing-a-plugin.md as a reader would, in an
# empty folder outside the repository, and checks that the session prints
# the transcript that the page shows. The page's ```sh blocks run for every
# preset, ```sh <preset> blocks for that preset; the ```sh setup block names
# the reader's checkout and kit prefix, which this test sets itself. The
# commands run twice, in folders and with kit prefixes of other names, and
# must give the same module; built with no build type, it is optimised,
# nothing in the plugin's folder names lotsweepwizard, its CI workflow
# runs only commands of the page, and its unit test names the commands that
# its cases run once they fail for a command renamed in the plugin alone.
# Usage: check_writing_a_plugin.sh PAGE REPOSITORY PRESET
set -euo pipefail
page=$1
repository=$2
preset=$3

blocks() {
    awk -v wanted="$1" '
        /^```/ {
            if (inside) { inside = 0; on = 0 } else { inside = 1; on = index(wanted, "|" substr($0, 4) "|") > 0 }
            next
        }
        on { print }' "$page"
}
commands=$(blocks "|sh|sh ${preset}|")
transcript=$(blocks "|text|")
[ -n "$commands" ] || { echo "FAILED: $page has no commands for $preset"; exit 1; }

work=$(mktemp -d /tmp/writing-a-plugin.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The reader's commands, in a folder of their own with the kits' prefixes in
# kits/ there, and with no build type, not even CMake's from the environment.
run_page() {
    local folder=$1 status=0 output
    mkdir -p "$folder"
    output=$(cd "$folder" && env -u CMAKE_BUILD_TYPE repo="$repository" kit="$folder/kits/kit" \
        bash -euo pipefail -c "$commands" 2>&1) || status=$?
    output=$(tr -d '\r' <<<"$output")
    if [ "$status" -ne 0 ]; then
        # On the error stream, since the caller keeps what this prints.
        echo "FAILED: the page's commands in $folder ended with $status:" >&2
        echo "$output" >&2
        exit 1
    fi
    printf '%s\n' "$output"
}

# Twice, from folders and kit prefixes of different names and lengths.
first=$work/first
second=$work/second-reader-elsewhere
output=$(run_page "$first")
run_page "$second" >/dev/null
while IFS= read -r line; do
    if ! grep -qxF -- "$line" <<<"$output"; then
        echo "FAILED: the session lacks the page's line \"$line\":"
        echo "$output"
        exit 1
    fi
done <<<"$transcript"

# The plugins' folders: what the reader made from the template, and the
# build trees in them; the page's first plugin is the one that it follows
# from the template on.
plugin_folders() {
    find "$1" -mindepth 1 -maxdepth 1 -type d ! -name kits | sort
}
plugins=$(plugin_folders "$first")
[ -n "$plugins" ] || { echo "FAILED: the page's commands made no plugin folder"; exit 1; }
plugin=$(head -n 1 < <(blocks "|sh|sh ${preset}|" | sed -n 's/^cd \([A-Za-z_][A-Za-z0-9_]*\)$/\1/p'))
plugin=$first/$plugin
[ -d "$plugin" ] || { echo "FAILED: the page's commands made no folder $plugin"; exit 1; }

# Built with no build type, the plugin is optimised as users install it:
# every compilation of the plugin's build at -O2 (/O2 for the DLL).
while IFS= read -r build; do
    unoptimised=$(ninja -C "$build" -t commands | grep -E ' (-c|/c) ' | grep -vE ' (-O2|/O2) ' || true)
    if [ -n "$unoptimised" ]; then
        echo "FAILED: $build compiles without optimisation:"
        echo "$unoptimised"
        exit 1
    fi
done < <(find $plugins -name build.ninja -printf '%h\n')

# Its files, sources and build trees alike, and the names in them, name the
# plugin's project and the kit, never this repository's plugin.
if foreign=$(grep -rlia lotsweepwizard $plugins; find $plugins -iname '*lotsweepwizard*'); [ -n "$foreign" ]; then
    echo "FAILED: the plugin's files name lotsweepwizard:"
    echo "$foreign"
    exit 1
fi

# Each plugin's CI workflow runs what the page runs: every line of its
# steps is one of the page's commands.
all_commands=$(blocks "|sh|sh linux|sh msvc-cross|" | sed 's/^ *//')
for folder in $plugins; do
    workflow=$folder/.github/workflows/build.yml
    [ -f "$workflow" ] || { echo "FAILED: ${folder##*/} has no CI workflow"; exit 1; }
    steps=$(awk '/run: [|]$/ { inside = 1; next } inside && /^          / { sub(/^ +/, ""); print; next } { inside = 0 }' "$workflow")
    [ -n "$steps" ] || { echo "FAILED: $workflow has no steps to run"; exit 1; }
    while IFS= read -r step; do
        if ! grep -qxF -- "$step" <<<"$all_commands"; then
            echo "FAILED: the workflow's step \"$step\" is none of the page's commands"
            exit 1
        fi
    done <<<"$steps"
done

# The modules and their symbols are the same bytes from either reader.
modules=$(cd "$first" && find $(plugin_folders .) -regextype posix-extended -regex '.*\.(so|so\.debug|dll|pdb)' | sort)
[ -n "$modules" ] || { echo "FAILED: the page's commands built no module"; exit 1; }
while IFS= read -r module; do
    if ! cmp -s "$first/$module" "$second/$module"; then
        echo "FAILED: $module differs between two builds in other folders with other kit prefixes"
        exit 1
    fi
done <<<"$modules"
# The plugin's own tests fail for a fault in its GUI script, each named:
# a misspelt command and a syntax error. (validate's tests cover the rest of
# what it reads there; once is enough for the page's plugin, on Linux.)
if [ "$preset" = linux ]; then
    script=$(find "$plugin" -maxdepth 1 -name '*.js')
    build=$plugin/build/linux
    cp "$script" "$work/script.js"
    for fault in 's/"CountChosenFiles"/"CountChosenFile"/|"CountChosenFile" is put into "Command", but the expectations describe no such command' \
                 '$a var = 1;|SyntaxError'; do
        sed "${fault%%|*}" "$work/script.js" >"$script"
        said=$(cmake --build "$build" >/dev/null && ctest --test-dir "$build" --output-on-failure 2>&1) && {
            echo "FAILED: the plugin's tests pass with its script changed by ${fault%%|*}:"
            echo "$said"
            exit 1
        }
        if ! grep -qF -- "${fault#*|}" <<<"$said"; then
            echo "FAILED: the plugin's tests do not name \"${fault#*|}\":"
            echo "$said"
            exit 1
        fi
    done
    cp "$work/script.js" "$script"

    # A command renamed in the plugin, its script and its expectations but
    # not in its unit test fails the unit test alone, which names the
    # commands that its cases run, as the page says.
    source=$(grep -l '^constexpr char kCommand\[\]' "$plugin"/*.cpp)
    command=$(sed -n 's/^constexpr char kCommand\[\] = "\(.*\)";$/\1/p' "$source")
    sed -i "s/\"$command\"/\"${command}Renamed\"/" "$source" "$script" "$plugin"/*.expectations.json
    said=$(cmake --build "$build" >/dev/null && ctest --test-dir "$build" --output-on-failure 2>&1) && {
        echo "FAILED: the plugin's tests pass with its command renamed in the plugin alone:"
        echo "$said"
        exit 1
    }
    named="These cases run the commands \"$command\" and \"CountChosenFiles\"; where the plugin's commands have changed"
    if ! grep -qF -- "$named" <<<"$said" || grep -q "_validate .*Failed" <<<"$said"; then
        echo "FAILED: the unit test alone fails, naming its commands (\"$named\"):"
        echo "$said"
        exit 1
    fi
fi
echo "the commands of $(basename "$page") hold for $preset"
