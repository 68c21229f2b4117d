#!/usr/bin/env bash
# Runs digest_bench once per algorithm on small files and checks its digests against coreutils,
# b3sum, rhash and xxhsum, under each CPU mask, so that every kernel this CPU has is checked; and
# checks what `digest_bench kernels` prints.
set -euo pipefail
bench="$1/digest_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'abc' > "$dir/abc"
head -c 100000 /dev/urandom > "$dir/random"
: > "$dir/empty"
files=("$dir/abc" "$dir/random" "$dir/empty")
# Lengths around the block boundaries of both block sizes (64 and 128 bytes), and around
# BLAKE3's chunks and the widths its kernels hash side by side.
for length in 55 56 63 64 65 111 112 119 120 127 128 129 191 192 255 256 257 1000 1024 1025 \
    4097 16385 65537; do
    head -c "$length" "$dir/random" > "$dir/length$length"
    files+=("$dir/length$length")
done

# The peers of the algorithms beyond coreutils', in the layout "hex  name".
peer_digests() {
    case "$1" in
    blake3) b3sum "${@:2}" ;;
    crc32) rhash --crc32 --simple "${@:2}" ;;
    xxh3) xxhsum -q -H3 "${@:2}" | sed -E 's/^XXH3 \((.*)\) = ([0-9a-f]+)$/\2  \1/' ;;
    xxh128) xxhsum -q -H2 "${@:2}" ;;
    *) "${1}sum" "${@:2}" ;;
    esac
}
algorithms=(md5 sha1 sha256 sha384 sha512 blake3 crc32 xxh3 xxh128)

for mask in "" sha sha,avx2 avx512,vpclmul avx512,avx2,vpclmul all; do
    kernels=$(ORVEX_CPU_MASK="$mask" "$bench" kernels)
    for algo in "${algorithms[@]}"; do
        grep -q "^$algo " <<< "$kernels" || { echo "no kernel of $algo listed" >&2; exit 1; }
    done
    if [[ "$mask" == all ]] && grep -Eqv ' (portable|library)$' <<< "$kernels"; then
        echo "ORVEX_CPU_MASK=all leaves a kernel other than the portable one:" >&2
        echo "$kernels" >&2
        exit 1
    fi
    for algo in "${algorithms[@]}"; do
        # The peers write lower-case hex; the digest text is upper case.
        expected=$(peer_digests "$algo" "${files[@]}" | awk '{ printf "%s  %s\n", toupper($1), $2 }')
        actual=$(ORVEX_CPU_MASK="$mask" "$bench" hash "$algo" "${files[@]}")
        if [[ "$actual" != "$expected" ]]; then
            echo "digest_bench hash $algo (ORVEX_CPU_MASK=$mask) differs from its peer:" >&2
            diff <(echo "$expected") <(echo "$actual") >&2 || true
            exit 1
        fi
    done
done
for algo in "${algorithms[@]}"; do
    "$bench" speed "$algo" "$dir/random" | tail -n 1 | grep -Eq "^$algo MB/s=[0-9]+$"
done

"$bench" memory crc32 1 | tail -n 1 | grep -Eq "^crc32 MB/s=[0-9]+$"
"$bench" cores blake3 "$dir/random" | tail -n 1 | grep -Eq "^blake3 MB/s=[0-9]+$"

# /proc reports a size of 0 for its files; they are read to their end all the same.
expected=$(md5sum /proc/version | awk '{ print toupper($1) }')
[[ "$("$bench" hash md5 /proc/version)" == "$expected  /proc/version" ]]

if "$bench" hash md5 "$dir/missing" 2> "$dir/err"; then
    echo "a missing file must fail" >&2
    exit 1
fi
grep -qx "File Can't open : $dir/missing" "$dir/err"
echo "digest smoke passed"
