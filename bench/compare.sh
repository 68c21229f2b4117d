#!/usr/bin/env bash
# Runs every benchmark against its peer on generated inputs, alternating the two in each round so
# that a busy machine slows both alike, and prints the medians and their ratio.
#   bench/compare.sh BUILD_DIR/bench [digest|list|parse|check|pipeline|verify|all] [ROUNDS]
# Inputs are made under a temporary folder (about 1.3 GB for "digest", 0.7 GB for the rest, and
# 4.2 GB in /dev/shm for "pipeline", 2.2 GB there for "verify", whose files must not lie on a disk
# that says it rotates) and removed at the end.
set -euo pipefail
bench=$(cd "$1" && pwd)
what=${2:-all}
rounds=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds_of() { # seconds_of COMMAND...: wall-clock seconds of one run
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
field() { tail -n 1 | tr ' ' '\n' | sed -n "s/^$1=//p"; }
report() { # report NAME OURS PEER UNIT: medians and ratio ours/peer
    printf '%-34s ours %10.4f  peer %10.4f  ratio %.2f (%s)\n' "$1" "$2" "$3" \
        "$(awk -v a="$2" -v b="$3" 'BEGIN { print a / b }')" "$4"
}

digest_benchmarks() {
    local file="$work/1g.bin"
    head -c 1073741824 /dev/urandom > "$file"
    cat "$file" > /dev/null
    for algo in md5 sha1 sha256 sha384 sha512; do
        local ours=() peer=() portable=() coreutils=()
        for _ in $(seq "$rounds"); do
            ours+=("$("$bench/digest_bench" speed "$algo" "$file" | sed -n 's/.*MB\/s=//p')")
            peer+=("$(awk -v s="$(seconds_of openssl dgst "-$algo" "$file")" 'BEGIN { print 1073.741824 / s }')")
            portable+=("$(ORVEX_PORTABLE_DIGESTS=1 "$bench/digest_bench" speed "$algo" "$file" \
                | sed -n 's/.*MB\/s=//p')")
            coreutils+=("$(awk -v s="$(seconds_of "${algo}sum" "$file")" 'BEGIN { print 1073.741824 / s }')")
        done
        report "$algo MB/s vs openssl dgst" "$(printf '%s\n' "${ours[@]}" | median)" \
            "$(printf '%s\n' "${peer[@]}" | median)" "higher is better"
        report "$algo portable MB/s vs ${algo}sum" "$(printf '%s\n' "${portable[@]}" | median)" \
            "$(printf '%s\n' "${coreutils[@]}" | median)" "higher is better"
    done
    rm -f "$file"
}

list_benchmarks() {
    local many="$work/many" small="$work/small"
    mkdir -p "$many" "$small"
    for d in $(seq 0 99); do
        mkdir -p "$many/d$d"
        (cd "$many/d$d" && seq -f "f%g" 1 1000 | xargs touch)
    done
    for d in $(seq 0 9); do
        mkdir -p "$small/d$d"
        for f in $(seq 1 1000); do head -c 4096 /dev/urandom > "$small/d$d/f$f"; done
    done
    local ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" add "$many" | field seconds)")
        peer+=("$(seconds_of bash -c "find '$many' -printf '%s %T@ %p\n'")")
    done
    report "add 100,000 files, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 3"
    ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" run sha256 "$small" | field seconds)")
        peer+=("$(seconds_of bash -c "find '$small' -type f -print0 | xargs -0 sha256sum")")
    done
    report "sha256 run 10,000 x 4 KiB, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 1"
    echo "memory: $("$bench/list_bench" memory 1000000 | tail -n 1) (target <= 400 bytes per row)"
    local paths="$work/paths.txt"
    for _ in $(seq "$rounds"); do
        "$bench/list_bench" sort 100000 "$paths" > "$work/sort.out"
        cat "$work/sort.out" >> "$work/sort.all"
        echo "peer=$(seconds_of env LC_ALL=C sort --parallel=1 "$paths")" >> "$work/sort.all"
    done
    local peer_median
    peer_median=$(sed -n 's/^peer=//p' "$work/sort.all" | median)
    for column in 0 1 2 3 4; do
        report "sort 100,000 rows, column $column, s" \
            "$(sed -n "s/^column=$column seconds=//p" "$work/sort.all" | median)" "$peer_median" \
            "target <= 4"
    done
}

parse_benchmarks() {
    local list="$work/list.sha256" text="$work/mail.txt"
    python3 - "$list" "$text" <<'PY'
import hashlib, random, sys
random.seed(1)
with open(sys.argv[1], "w") as out:
    for i in range(1000000):
        out.write(hashlib.sha256(str(i).encode()).hexdigest() + " *file%07d.bin\n" % i)
words = "Subject: re: the files you asked for\nplease check the values below against your copy\n".split()
with open(sys.argv[2], "w") as out:
    size = 0
    while size < 100_000_000:
        line = " ".join(random.choice(words) for _ in range(12))
        if random.random() < 0.07:
            line += " md5: " + hashlib.md5(str(size).encode()).hexdigest()
        out.write(line + "\r\n")
        size += len(line) + 2
PY
    local ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$(seconds_of "$bench/list_bench" parse "$list")")
        peer+=("$(seconds_of bash -c "cut -d' ' -f1 '$list'")")
    done
    report "parse 1,000,000-line list, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 3"
    ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$(seconds_of "$bench/list_bench" parse "$text")")
        peer+=("$(seconds_of bash -c "grep -oE '[0-9A-Fa-f]+' '$text' > /dev/null")")
    done
    report "parse 100 MB free text, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 1; grep stops at the first match into /dev/null"
}

check_benchmarks() {
    local list="$work/check.sha256" dense="$work/dense.txt" named="$work/named.txt"
    python3 - "$list" "$dense" "$named" <<'PY'
import hashlib, sys
with open(sys.argv[1], "w") as out:
    for i in range(1000000):
        out.write(hashlib.sha256(str(i).encode()).hexdigest() + " *file%07d.bin\n" % i)
with open(sys.argv[2], "w") as out:
    for i in range(1000000):
        out.write("sha256 %s md5 %s\n" % (hashlib.sha256(str(i).encode()).hexdigest(),
                                          hashlib.md5(str(i).encode()).hexdigest()))
with open(sys.argv[3], "w") as out:
    for i in range(1000000):
        out.write("file-%06d.bin: %s (sha256)\n" % (i, hashlib.sha256(str(i).encode()).hexdigest()))
PY
    local ours=() peer=() main="$work/main.txt" expected="$work/expected.txt"
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" compare 100000 "$main" "$expected" | field seconds)")
        peer+=("$(seconds_of bash -c "LC_ALL=C sort -f '$main' > '$work/m.s' && LC_ALL=C sort -f '$expected' > '$work/e.s' && LC_ALL=C join -i '$work/m.s' '$work/e.s'")")
    done
    report "compare 100,000, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 3"
    ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" load "$list" | field seconds)")
        peer+=("$(seconds_of bash -c "cut -d' ' -f1 '$list'")")
    done
    report "load 1,000,000-line list, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 4"
    echo "load memory: $("$bench/list_bench" load "$list" | tail -n 1) (target <= 300 bytes per row)"
    local text
    for text in "$dense" "$named"; do
        echo "dense free text $(basename "$text"): $("$bench/list_bench" load "$text" | tail -n 2 \
            | head -n 1) (peak target about 3x the file)"
    done
}

pipeline_benchmarks() {
    local small large big cores
    shm=$(mktemp -d /dev/shm/orvex_pipeline.XXXXXX)
    trap 'rm -rf "$work" "$shm"' EXIT
    small="$shm/small" large="$shm/large" big="$shm/2g.bin" cores=$(nproc)
    mkdir -p "$small" "$large"
    for d in $(seq 0 9); do
        mkdir -p "$small/d$d"
        for f in $(seq 1 1000); do head -c 4096 /dev/urandom > "$small/d$d/f$f"; done
    done
    for f in $(seq 1 8); do head -c 268435456 /dev/urandom > "$large/f$f"; done
    head -c 2147483648 /dev/urandom > "$big"
    echo "nproc=$cores"
    local ours=() parallel=() single=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" run sha256 "$small" 2> /dev/null | field seconds)")
        parallel+=("$(seconds_of bash -c "find '$small' -type f -print0 | xargs -0 -P$cores -n 64 sha256sum")")
        single+=("$(seconds_of bash -c "find '$small' -type f -print0 | xargs -0 sha256sum")")
    done
    local median_ours
    median_ours=$(printf '%s\n' "${ours[@]}" | median)
    report "run 10,000 x 4 KiB vs xargs -P, s" "$median_ours" \
        "$(printf '%s\n' "${parallel[@]}" | median)" "target <= 1.0"
    report "run 10,000 x 4 KiB vs xargs, s" "$median_ours" \
        "$(printf '%s\n' "${single[@]}" | median)" "target <= 0.25 on 8 or more cores"
    ours=() parallel=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" run sha256 "$large" 2> /dev/null | field seconds)")
        parallel+=("$(seconds_of bash -c "find '$large' -type f -print0 | xargs -0 -P$cores -n 1 openssl dgst -sha256")")
    done
    report "run 8 x 256 MiB vs openssl -P, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${parallel[@]}" | median)" "target <= 1.0"
    local gaps=()
    for _ in $(seq "$rounds"); do
        gaps+=("$("$bench/list_bench" stall sha256 "$big" 2> /dev/null | field longest_gap_ms)")
    done
    echo "stall 2 GiB sha256: longest gap median $(printf '%s\n' "${gaps[@]}" | median) ms" \
        "(runs: ${gaps[*]}; target <= 50)"
    rm -rf "$shm"
}

verify_benchmarks() {
    local orvex="$bench/../src/orvex" small large big cores
    shm=$(mktemp -d /dev/shm/orvex_verify.XXXXXX)
    trap 'rm -rf "$work" "$shm"' EXIT
    small="$shm/small" large="$shm/large" big="$shm/big" cores=$(nproc)
    mkdir -p "$small" "$large" "$big"
    for d in $(seq 0 9); do
        mkdir -p "$small/d$d"
        for f in $(seq 1 1000); do head -c 4096 /dev/urandom > "$small/d$d/f$f"; done
    done
    (cd "$small" && find . -type f -print0 | sort -z | xargs -0 sha256sum > SHA256SUMS)
    for f in $(seq 1 8); do head -c 268435456 /dev/urandom > "$large/f$f"; done
    (cd "$large" && sha256sum f* > SHA256SUMS)
    printf 'x' > "$big/x"
    python3 -c "
import hashlib
line = hashlib.sha256(b'x').hexdigest() + '  x\n'
open('$big/SHA256SUMS', 'w').write(line * 1000000)"
    echo "nproc=$cores"
    local ours=() peer=() window=()
    for _ in $(seq "$rounds"); do
        ours+=("$(cd "$small" && seconds_of "$orvex" --check --no-window SHA256SUMS)")
        peer+=("$(cd "$small" && seconds_of sha256sum -c SHA256SUMS)")
        window+=("$(cd "$small" && "$bench/list_bench" verify SHA256SUMS 2> /dev/null | field seconds)")
    done
    local median_ours
    median_ours=$(printf '%s
' "${ours[@]}" | median)
    report "--no-window 10,000 x 4 KiB, s" "$median_ours" \
        "$(printf '%s
' "${peer[@]}" | median)" "target <= 0.25 of sha256sum -c"
    report "list_bench verify 10,000 x 4 KiB, s" "$(printf '%s
' "${window[@]}" | median)" \
        "$median_ours" "target <= 2 of --no-window"
    ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$(cd "$large" && seconds_of "$orvex" --check --no-window SHA256SUMS)")
        peer+=("$(cd "$large" && seconds_of sha256sum -c SHA256SUMS)")
    done
    report "--no-window 8 x 256 MiB, s" "$(printf '%s
' "${ours[@]}" | median)" \
        "$(printf '%s
' "${peer[@]}" | median)" "target <= 0.15 of sha256sum -c"
    local peak
    peak=$(cd "$big" && { /usr/bin/time -f '%M' "$orvex" --check --no-window --status SHA256SUMS; } 2>&1 | tail -n 1)
    echo "--no-window 1,000,000 lines: peak $((peak * 1024 / 1000000)) bytes per row (target <= 300)"
    rm -rf "$shm"
}

case "$what" in
digest) digest_benchmarks ;;
list) list_benchmarks ;;
parse) parse_benchmarks ;;
check) check_benchmarks ;;
pipeline) pipeline_benchmarks ;;
verify) verify_benchmarks ;;
all) digest_benchmarks; list_benchmarks; parse_benchmarks; check_benchmarks; pipeline_benchmarks
    verify_benchmarks ;;
*) echo "unknown: $what" >&2; exit 2 ;;
esac
