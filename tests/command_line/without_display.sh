#!/usr/bin/env bash
# The command line answered with no display at all: help and version with status 0 on standard
# output, a wrong option with status 2 and a message on standard error, and a check without a
# window, which starts no toolkit and loads no window library. Run by CTest with the path of the
# orvex executable.
set -u
orvex=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# Without a locale, the program's own Japanese; the cases of another language set theirs.
unset LANGUAGE LC_ALL LC_MESSAGES LANG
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
--no-window|2|err|--no-window にはダイジェストを求めるパスを指定します
--no-window -a sha3 a.txt|2|err|使えるアルゴリズム: md5 sha1 sha256
--quiet a.txt|2|err|--quiet は --check と共に使います
--update a.txt|2|err|--update は --no-window と共に使います
--no-window --prune a.txt|2|err|--prune は --update と共に使います
--no-window --update --quiet a.txt|2|err|--quiet は --check と共に使います
--no-window --update|2|err|--update には更新するリストファイルを指定します
--check --no-window --update a.txt|2|err|--check と --update は同時に使えません
--check --quiet a.txt|2|err|--quiet は --no-window と共に使います
--check|2|err|--check には検証するリストファイルを指定します
CASES

# The help and the messages in the interface language the locale asks for, whether the executable
# answers (the option alone) or the command-line part does; English holds no Japanese script.
# environment | arguments | status | stream | text it holds
while IFS='|' read -r environment arguments status stream expected; do
    out=$(mktemp) err=$(mktemp)
    # shellcheck disable=SC2086 # the environment and arguments are split on purpose
    env $environment timeout 20 "$orvex" $arguments >"$out" 2>"$err"
    actual=$?
    text=$([ "$stream" = out ] && cat "$out" || cat "$err")
    japanese=no
    if LC_ALL=C.UTF-8 grep -qP '[\p{Han}\p{Hiragana}\p{Katakana}]' "$out" "$err"; then
        japanese=yes
    fi
    wanted=no
    if LC_ALL=C.UTF-8 grep -qP '[\p{Han}\p{Hiragana}\p{Katakana}]' <<<"$expected"; then
        wanted=yes
    fi
    if [ "$actual" -ne "$status" ] || [[ "$text" != *"$expected"* ]] || [ "$japanese" != "$wanted" ]; then
        echo "FAIL: $environment orvex $arguments: status $actual (expected $status)"
        echo "  stdout: $(cat "$out")"
        echo "  stderr: $(cat "$err")"
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err"
done <<'CASES'
LANG=en_US.UTF-8|--help|0|out|Usage: orvex [OPTION]... [PATH]...
LANG=en_US.UTF-8|-platform xcb --help|0|out|Usage: orvex [OPTION]... [PATH]...
LANGUAGE=en_GB:ja LANG=ja_JP.UTF-8|-h|0|out|Usage: orvex
LANG=ja_JP.UTF-8|--help|0|out|使い方: orvex
LANG=ja_JP.UTF-8|-platform xcb --help|0|out|使い方: orvex
LC_ALL=C LANG=en_US.UTF-8|--help|0|out|使い方: orvex
LANG=de_DE.UTF-8|--help|0|out|Usage: orvex
LANG=en_US.UTF-8|--bogus|2|err|orvex: unrecognized option: --bogus
LANG=en_US.UTF-8|--check|2|err|orvex: --check needs the list files to verify
LANG=en_US.UTF-8|--update a.txt|2|err|orvex: --update is only used with --no-window
LANG=ja_JP.UTF-8|--bogus|2|err|不明なオプションです: --bogus
CASES

# The executable answers --help and --version alone on the line itself; with anything beside
# them the command-line part does. Both say the same.
# arguments the executable answers | the same asked of the command-line part
while IFS='|' read -r immediate parsed; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    if [ "$(timeout 20 "$orvex" $immediate)" != "$(timeout 20 "$orvex" $parsed)" ]; then
        echo "FAIL: orvex $immediate and orvex $parsed differ"
        failures=$((failures + 1))
    fi
done <<'CASES'
--help|-platform xcb --help
-h|-help
--version|-platform xcb --version
-v|-version
CASES

# orvex --check --no-window reports like sha256sum -c, with no display and no platform plugin.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'good' > "$work/a.txt"
printf 'other' > "$work/b.txt"
(cd "$work" && sha256sum a.txt b.txt > SUMS)
printf 'changed' > "$work/b.txt"
out=$(timeout 20 "$orvex" --check --no-window "$work/SUMS" 2>"$work/err")
actual=$?
expected_out=$(printf 'a.txt: OK\nb.txt: FAILED')
if [ "$actual" -ne 1 ] || [ "$out" != "$expected_out" ] \
    || [ "$(cat "$work/err")" != "orvex: WARNING: 1 computed checksum did NOT match" ]; then
    echo "FAIL: orvex --check --no-window: status $actual"
    echo "  stdout: $out"
    echo "  stderr: $(cat "$work/err")"
    failures=$((failures + 1))
fi
# The report is coreutils' English whatever the interface language.
for environment in LANG=en_US.UTF-8 LANG=ja_JP.UTF-8 LANGUAGE=de; do
    report=$(env "$environment" timeout 20 "$orvex" --check --no-window "$work/SUMS" 2>&1)
    if [ "$report" != "$(printf '%s\norvex: WARNING: 1 computed checksum did NOT match' "$expected_out")" ]; then
        echo "FAIL: orvex --check --no-window under $environment: $report"
        failures=$((failures + 1))
    fi
done
# A list on standard input names files in the current folder, as coreutils reads it.
out=$(cd "$work" && timeout 20 "$orvex" --check --no-window --quiet - < SUMS 2>&1)
actual=$?
if [ "$actual" -ne 1 ] || [ "$out" != "$(printf 'b.txt: FAILED\norvex: WARNING: 1 computed checksum did NOT match')" ]; then
    echo "FAIL: orvex --check --no-window --quiet -: status $actual"
    echo "  output: $out"
    failures=$((failures + 1))
fi
# orvex --no-window --update adds the new files (a nested one too) as sha256sum writes them,
# keeps every line, and reports the changed and the missing file; --prune drops the missing one.
tree=$work/tree
mkdir -p "$tree/sub/deeper"
printf 'same' > "$tree/same.txt"
printf 'before' > "$tree/changed.txt"
printf 'gone' > "$tree/gone.txt"
(cd "$tree" && sha256sum same.txt changed.txt gone.txt > SHA256SUMS)
cp "$tree/SHA256SUMS" "$work/before"
printf 'after' > "$tree/changed.txt"
rm "$tree/gone.txt"
printf 'new' > "$tree/new.txt"
printf 'nested' > "$tree/sub/deeper/nested.txt"
out=$(timeout 20 "$orvex" --no-window --update "$tree/SHA256SUMS" 2>"$work/err")
actual=$?
added=$(cd "$tree" && tail -n +4 SHA256SUMS | sort)
expected_added=$(cd "$tree" && sha256sum new.txt sub/deeper/nested.txt | sort)
if [ "$actual" -ne 1 ] || [ "$out" != "$(printf 'changed.txt: CHANGED\ngone.txt: MISSING')" ] \
    || [ -s "$work/err" ] || [ "$(head -n 3 "$tree/SHA256SUMS")" != "$(cat "$work/before")" ] \
    || [ "$added" != "$expected_added" ]; then
    echo "FAIL: orvex --no-window --update: status $actual"
    echo "  stdout: $out"
    echo "  stderr: $(cat "$work/err")"
    echo "  list: $(cat "$tree/SHA256SUMS")"
    failures=$((failures + 1))
fi
out=$(timeout 20 "$orvex" --no-window --update --prune "$tree/SHA256SUMS" 2>&1)
actual=$?
if [ "$actual" -ne 1 ] || grep -q gone.txt "$tree/SHA256SUMS" \
    || [ "$(head -n 2 "$tree/SHA256SUMS")" != "$(head -n 2 "$work/before")" ]; then
    echo "FAIL: orvex --no-window --update --prune: status $actual"
    echo "  output: $out"
    failures=$((failures + 1))
fi
out=$(timeout 20 "$orvex" --no-window --update "$work/no such list" 2>&1)
actual=$?
if [ "$actual" -ne 2 ] || [[ "$out" != *"No such file or directory"* ]]; then
    echo "FAIL: orvex --no-window --update of a missing list: status $actual"
    echo "  output: $out"
    failures=$((failures + 1))
fi
# The libraries each command line loads, as the dynamic loader reports them: --help and --version
# none of Qt's, the modes without a window none of the window libraries.
# arguments | pattern of the libraries it must not load
while IFS='|' read -r arguments forbidden; do
    rm -f "$work"/loaded.*
    # shellcheck disable=SC2086 # the arguments are split on purpose
    (cd "$work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loaded" timeout 20 "$orvex" $arguments \
        >/dev/null 2>&1)
    loaded=$(sed -n 's/.*file=\([^ ]*\).*/\1/p' "$work"/loaded.* | sort -u)
    if [ -z "$loaded" ] || grep -Eq "$forbidden" <<<"$loaded"; then
        echo "FAIL: orvex $arguments loaded: $(grep -E "$forbidden" <<<"$loaded" | xargs)"
        failures=$((failures + 1))
    fi
done <<'CASES'
--version|libQt6
--help|libQt6
--check --no-window SUMS|libQt6(Gui|Widgets|DBus|XcbQpa)|libxcb|libGL|libX11
--check --no-window --quiet --bogus SUMS|libQt6(Gui|Widgets|DBus|XcbQpa)|libxcb|libGL|libX11
--no-window -a md5 SUMS|libQt6(Gui|Widgets|DBus|XcbQpa)|libxcb|libGL|libX11
--no-window --update tree/SHA256SUMS|libQt6(Gui|Widgets|DBus|XcbQpa)|libxcb|libGL|libX11
CASES
exit $((failures > 0))
