#!/usr/bin/env bash
# Runs the commands of docs/writing-a-plugin.md as a reader would, in an
# empty folder outside the repository, and checks that the session prints
# the transcript that the page shows. The page's ```sh blocks run for every
# preset, ```sh <preset> blocks for that preset; the ```sh setup block names
# the reader's checkout and kit prefix, which this test sets itself.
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
status=0
output=$(cd "$work" && repo=$repository kit=$work/kit bash -euo pipefail -c "$commands" 2>&1) || status=$?
output=$(tr -d '\r' <<<"$output")
if [ "$status" -ne 0 ]; then
    echo "FAILED: the page's commands ended with $status:"
    echo "$output"
    exit 1
fi
while IFS= read -r line; do
    if ! grep -qxF -- "$line" <<<"$output"; then
        echo "FAILED: the session lacks the page's line \"$line\":"
        echo "$output"
        exit 1
    fi
done <<<"$transcript"
echo "the commands of $(basename "$page") hold for $preset"
