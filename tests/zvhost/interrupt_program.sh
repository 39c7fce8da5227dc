#!/bin/sh
# Runs a program as a user at a console runs it, and presses Ctrl-C (sends
# SIGINT, which Wine gives a Windows program as the console's CTRL_C_EVENT)
# once the program has printed MARK. Fails unless the program then ends
# with STATUS and its last line starts with LAST.
#   interrupt_program.sh MARK STATUS LAST PROGRAM [ARGUMENT...]
set -u
mark=$1
status=$2
last=$3
shift 3
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" >"$output" 2>&1 &
child=$!
# A minute without the mark is a fault, not a slow machine.
tries=0
until grep -qF -- "$mark" "$output"; do
    if ! kill -0 "$child" 2>/dev/null || [ "$tries" -ge 600 ]; then
        kill -KILL "$child" 2>/dev/null
        echo "never printed \"$mark\":"
        cat "$output"
        exit 1
    fi
    sleep 0.1
    tries=$((tries + 1))
done
kill -INT "$child"
wait "$child"
ended=$?
printed=$(tr -d '\r' <"$output" | sed '/^$/d' | tail -n 1)
case $printed in
"$last"*) starts=yes ;;
*) starts=no ;;
esac
if [ "$ended" != "$status" ] || [ "$starts" = no ]; then
    echo "exit status $ended, expected $status; last line \"$printed\", expected one that starts \"$last\":"
    cat "$output"
    exit 1
fi
