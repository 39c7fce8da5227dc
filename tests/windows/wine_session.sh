#!/bin/sh
# Starts and ends the Wine session that the Windows test programs run in, in
# the prefix that WINEPREFIX names.
#   start: one wineserver kept running between the tests (the one that
#          already runs for the prefix, if any), then the prefix made, once,
#          before any test uses it.
#   stop:  ends the server and whatever still runs in the prefix.
# The server also ends by itself a minute after its last client, should
# the tests be interrupted before they stop it.
set -eu
wine_directory=/usr/lib/wine

case "$1" in
    start)
        mkdir -p "$WINEPREFIX"
        # The server, and the service processes that making the prefix
        # starts, run on in the background: they must hold none of the
        # test's output streams, or the test would wait for them to end.
        # A server that still runs for the prefix (after an interrupted run,
        # or within its minute after the last one) refuses to start a
        # second; the session then goes on with that one, and wineboot
        # below fails should there be none at all.
        "$wine_directory/wineserver64" -p60 </dev/null >/dev/null 2>&1 || true
        "$wine_directory/wine64" wineboot --init </dev/null >"$WINEPREFIX/wineboot.log" 2>&1
        # A program that crashes ends at once, as on a Windows without a
        # debugger set up for crashes, instead of waiting for Wine's
        # debugger, which takes seconds on a busy machine: the checks of
        # crashing modules run under a time limit.
        "$wine_directory/wine64" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
            /v Debugger /f </dev/null >>"$WINEPREFIX/wineboot.log" 2>&1 || true
        ;;
    stop)
        "$wine_directory/wineserver64" -k || true
        ;;
    *)
        echo "usage: $0 start|stop" >&2
        exit 2
        ;;
esac
