#!/usr/bin/env bash
# Runs digest_bench once per algorithm on a tiny file and checks its digests against coreutils.
set -euo pipefail
bench="$1/digest_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'abc' > "$dir/abc"
head -c 100000 /dev/urandom > "$dir/random"
: > "$dir/empty"

for algo in md5 sha1 sha256 sha384 sha512; do
    # coreutils writes lower-case hex; the digest text is upper case.
    expected=$("${algo}sum" "$dir/abc" "$dir/random" "$dir/empty" \
        | awk '{ printf "%s  %s\n", toupper($1), $2 }')
    actual=$("$bench" hash "$algo" "$dir/abc" "$dir/random" "$dir/empty")
    if [[ "$actual" != "$expected" ]]; then
        echo "digest_bench hash $algo differs from ${algo}sum:" >&2
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        exit 1
    fi
    "$bench" speed "$algo" "$dir/random" | tail -n 1 | grep -Eq "^$algo MB/s=[0-9]+$"
done

# /proc reports a size of 0 for its files; they are read to their end all the same.
expected=$(md5sum /proc/version | awk '{ print toupper($1) }')
[[ "$("$bench" hash md5 /proc/version)" == "$expected  /proc/version" ]]

if "$bench" hash md5 "$dir/missing" 2> "$dir/err"; then
    echo "a missing file must fail" >&2
    exit 1
fi
grep -qx "File Can't open : $dir/missing" "$dir/err"
echo "digest smoke passed"
