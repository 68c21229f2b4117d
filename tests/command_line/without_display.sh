#!/usr/bin/env bash
# The command line answered with no display at all: help and version with status 0 on standard
# output, a wrong option with status 2 and a message on standard error. Run by CTest with the
# path of the orvex executable.
set -u
orvex=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0

# arguments | status | stream the text goes to | text it holds
while IFS='|' read -r arguments status stream expected; do
    out=$(mktemp) err=$(mktemp)
    # shellcheck disable=SC2086 # the arguments are split on purpose
    timeout 20 "$orvex" $arguments >"$out" 2>"$err"
    actual=$?
    text=$([ "$stream" = out ] && cat "$out" || cat "$err")
    other=$([ "$stream" = out ] && cat "$err" || cat "$out")
    if [ "$actual" -ne "$status" ] || [[ "$text" != *"$expected"* ]] || [ -n "$other" ]; then
        echo "FAIL: orvex $arguments: status $actual (expected $status)"
        echo "  stdout: $(cat "$out")"
        echo "  stderr: $(cat "$err")"
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err"
done <<'CASES'
--help|0|out|使い方: orvex
-h|0|out|使い方: orvex
--version|0|out|orvex 
-platform xcb --version|0|out|orvex 
--bogus|2|err|不明なオプションです: --bogus
a.txt -x|2|err|不明なオプションです: -x
CASES
exit $((failures > 0))
