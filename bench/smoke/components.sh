#!/usr/bin/env bash
# Runs component_bench once per algorithm on small files and checks its digests against coreutils
# and OpenSSL under each CPU mask, so that every kernel this CPU has is checked; and checks what
# `component_bench kernels` and `speed` print.
set -euo pipefail
bench="$1/component_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 100000 /dev/urandom > "$dir/random"
: > "$dir/empty"
files=("$dir/random" "$dir/empty")
# Lengths around the block boundaries: 64 (SHA-224), 128 (BLAKE2b) and the SHA-3 rates.
for length in 63 64 65 71 72 73 103 104 105 127 128 129 135 136 137 143 144 145 289; do
    head -c "$length" "$dir/random" > "$dir/length$length"
    files+=("$dir/length$length")
done

peer() {
    case "$1" in
    sha224) sha224sum "${files[@]}" ;;
    blake2b) b2sum "${files[@]}" ;;
    sha3-*) openssl dgst -r "-$1" "${files[@]}" | sed 's/ \*/  /' ;;
    esac
}

algorithms="sha224 sha3-224 sha3-256 sha3-384 sha3-512 blake2b"
for mask in "" avx2 all; do
    kernels=$(ORVEX_CPU_MASK="$mask" "$bench" kernels)
    [[ "$(echo "$kernels" | awk '{ print $1 }' | tr '\n' ' ')" == "$algorithms " ]]
    for algo in $algorithms; do
        expected=$(peer "$algo")
        actual=$(ORVEX_CPU_MASK="$mask" "$bench" hash "$algo" "${files[@]}")
        if [[ "$actual" != "$expected" ]]; then
            echo "component_bench hash $algo (ORVEX_CPU_MASK=$mask) differs from its peer:" >&2
            diff <(echo "$expected") <(echo "$actual") >&2 || true
            exit 1
        fi
    done
done
for algo in $algorithms; do
    "$bench" speed "$algo" "$dir/random" | tail -n 1 | grep -Eq "^$algo MB/s=[0-9]+$"
done
if "$bench" hash sha3-256 "$dir/missing" 2> /dev/null; then
    echo "a missing file must fail" >&2
    exit 1
fi
echo "components smoke passed"
