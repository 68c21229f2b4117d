#!/usr/bin/env bash
# Runs every benchmark against its peer on generated inputs, alternating the two in each round so
# that a busy machine slows both alike, and prints the medians and their ratio.
#   bench/compare.sh BUILD_DIR/bench
#       [startup|digest|list|parse|check|pipeline|disk|verify|memory|all] [ROUNDS]
# Inputs are made under a temporary folder (about 1.3 GB for "digest", 0.7 GB for the rest,
# 3.4 GB for "disk", the digest run on the disk that holds TMPDIR) and in /dev/shm for
# "pipeline" (3.4 GB, and 2 GiB after for the stall) and "verify" (2.2 GB), 1.5 GB for "memory"
# (which needs twice its long line in memory), and removed at the end. ORVEX_ROTATING=all or
# =disks in the environment makes the run take the disk turns (see bench/README.md); BEFORE=DIR,
# another build's bench folder, adds that build's digest run to the rounds, for a before and
# after.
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
    speed() { sed -n 's/.*MB\/s=//p'; }
    rate() { awk -v s="$1" 'BEGIN { print 1073.741824 / s }'; }
    for algo in md5 sha1 sha256 sha384 sha512; do
        local ours=() peer=() masked=() maskedPeer=() portable=() coreutils=()
        for _ in $(seq "$rounds"); do
            ours+=("$("$bench/digest_bench" speed "$algo" "$file" | speed)")
            peer+=("$(rate "$(seconds_of openssl dgst "-$algo" "$file")")")
            # Without the SHA extensions: our AVX2 kernels against OpenSSL's.
            masked+=("$(ORVEX_CPU_MASK=sha "$bench/digest_bench" speed "$algo" "$file" | speed)")
            maskedPeer+=("$(rate "$(seconds_of env OPENSSL_ia32cap=":~0x20000000" \
                openssl dgst "-$algo" "$file")")")
            portable+=("$(ORVEX_CPU_MASK=all "$bench/digest_bench" speed "$algo" "$file" | speed)")
            coreutils+=("$(rate "$(seconds_of "${algo}sum" "$file")")")
        done
        report "$algo MB/s vs openssl dgst" "$(printf '%s\n' "${ours[@]}" | median)" \
            "$(printf '%s\n' "${peer[@]}" | median)" "higher is better"
        report "$algo mask sha MB/s vs openssl" "$(printf '%s\n' "${masked[@]}" | median)" \
            "$(printf '%s\n' "${maskedPeer[@]}" | median)" "higher is better"
        report "$algo portable MB/s vs ${algo}sum" "$(printf '%s\n' "${portable[@]}" | median)" \
            "$(printf '%s\n' "${coreutils[@]}" | median)" "higher is better"
    done
    # The algorithms with peers beyond coreutils and OpenSSL, each on one core (the first this
    # process may run on), and BLAKE3 of the one file on every core against b3sum's threads.
    local core
    core=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
    local -A peers=([blake3]="b3sum --num-threads 1" [crc32]="rhash --crc32"
        [xxh3]="xxhsum -H3" [xxh128]="xxhsum -H2")
    for algo in blake3 crc32 xxh3 xxh128; do
        local ours=() peer=()
        for _ in $(seq "$rounds"); do
            ours+=("$(taskset -c "$core" "$bench/digest_bench" speed "$algo" "$file" | speed)")
            # shellcheck disable=SC2086 # the peer's command and its options
            peer+=("$(rate "$(seconds_of taskset -c "$core" ${peers[$algo]} "$file")")")
        done
        report "$algo MB/s vs ${peers[$algo]}" "$(printf '%s\n' "${ours[@]}" | median)" \
            "$(printf '%s\n' "${peer[@]}" | median)" "one core, higher is better"
    done
    local ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/digest_bench" cores blake3 "$file" | speed)")
        peer+=("$(rate "$(seconds_of b3sum "$file")")")
    done
    report "blake3 every core MB/s vs b3sum" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "higher is better"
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

# The run's inputs: 10,000 files of 4 KiB; 8 files of 256 MiB; a mixed tree of 4,258 files
# (1.27 GB): five of 100-300 MiB among small ones of 1-100 KiB. Each read once, into the page cache.
make_small() {
    for d in $(seq 0 9); do
        mkdir -p "$1/d$d"
        for f in $(seq 1 1000); do head -c 4096 /dev/urandom > "$1/d$d/f$f"; done
    done
}
make_large() {
    mkdir -p "$1"
    for f in $(seq 1 8); do head -c 268435456 /dev/urandom > "$1/f$f"; done
}
make_mixed() {
    python3 - "$1" <<'PY'
import os, random, sys
random.seed(4258)
root = sys.argv[1]
large = {3: 100, 11: 150, 19: 200, 27: 250, 35: 300}
for d in range(40):
    os.makedirs(f"{root}/d{d:02}", exist_ok=True)
    count = 107 if d < 18 else 106
    for f in range(count):
        size = (large[d] << 20) if (d in large and f == count // 2) else random.randint(1024, 102400)
        with open(f"{root}/d{d:02}/f{f:03}", "wb") as out:
            while size > 0:
                out.write(os.urandom(min(size, 1 << 24)))
                size -= 1 << 24
PY
}

# run_medians NAME DIR ALGO PEER_COMMAND...: the run's median over the rounds against each peer
# command's (a bash command line each, named by PEER_NAMES, its target in TARGETS), alternating;
# with BEFORE set to another build's bench folder, against that build's run too.
run_medians() {
    local name="$1" dir="$2" algo="$3" i
    shift 3
    local -a ours=() before=() peers=()
    for _ in $(seq "$rounds"); do
        ours+=("$("$bench/list_bench" run "$algo" "$dir" 2> /dev/null | field seconds)")
        [[ -z "${BEFORE:-}" ]] \
            || before+=("$("$BEFORE/list_bench" run "$algo" "$dir" 2> /dev/null | field seconds)")
        for i in $(seq 0 $(($# - 1))); do
            peers[i]+=" $(seconds_of bash -c "${@:i+1:1}")"
        done
    done
    local median_ours
    median_ours=$(printf '%s\n' "${ours[@]}" | median)
    [[ -z "${BEFORE:-}" ]] || report "$name vs before, s" "$median_ours" \
        "$(printf '%s\n' "${before[@]}" | median)" "nothing slower"
    for i in $(seq 0 $(($# - 1))); do
        report "$name vs ${PEER_NAMES[i]}, s" "$median_ours" \
            "$(printf '%s\n' ${peers[i]} | median)" "${TARGETS[i]}"
    done
}

describe_inputs() {
    local device
    device=$(stat -c '%Hd:%Ld' "$1")
    local disk="/sys/dev/block/$device"
    [[ -e "$disk/partition" ]] && disk="$disk/.."
    echo "inputs in $1: device $device, queue/rotational" \
        "$(cat "$disk/queue/rotational" 2> /dev/null || echo none), driver" \
        "$(basename "$(readlink "$disk/device/driver" || echo none)"); nproc=$(nproc);" \
        "ORVEX_ROTATING=${ORVEX_ROTATING:-unset}"
}

# pipeline_benchmarks ROOT: the digest run against its peers on inputs made under ROOT.
pipeline_benchmarks() {
    make_small "$1/small"
    make_large "$1/large"
    make_mixed "$1/mixed"
    find "$1" -type f -exec cat {} + > /dev/null
    describe_inputs "$1"
    all_runs "$1"
}

all_runs() {
    local cores algo
    cores=$(nproc)
    small_runs "$1/small"
    PEER_NAMES=("openssl -P") TARGETS=("target <= 1.0")
    run_medians "run 8 x 256 MiB" \
        "$1/large" sha256 "find '$1/large' -type f -print0 | xargs -0 -P$cores -n 1 openssl dgst -sha256"
    for algo in sha256 md5; do
        PEER_NAMES=("hashdeep -r" "xargs -P -n 16")
        TARGETS=("target <= 1.0 of the better peer" "target <= 1.0 of the better peer")
        run_medians "run mixed $algo" "$1/mixed" $algo "hashdeep -r -c $algo '$1/mixed'" \
            "find '$1/mixed' -type f -print0 | xargs -0 -P$cores -n 16 ${algo}sum"
    done
}

small_runs() {
    PEER_NAMES=("xargs -P" "xargs")
    TARGETS=("target <= 1.0" "target <= 0.25; <= 1.0 with ORVEX_ROTATING=all")
    run_medians "run 10,000 x 4 KiB" "$1" sha256 \
        "find '$1' -type f -print0 | xargs -0 -P$(nproc) -n 64 sha256sum" \
        "find '$1' -type f -print0 | xargs -0 sha256sum"
    # The whole process, the window's start, the adding and the end included, against the peer.
    local whole=() peer=()
    for _ in $(seq "$rounds"); do
        whole+=("$(seconds_of "$bench/list_bench" run sha256 "$1")")
        peer+=("$(seconds_of bash -c "find '$1' -type f -print0 | xargs -0 -P$(nproc) -n 64 sha256sum")")
    done
    report "whole run 10,000 x 4 KiB vs xargs -P, s" "$(printf '%s\n' "${whole[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 0.8"
}

# On the disk that holds TMPDIR: as the disk says, with every disk taken as rotating (cached files
# still read side by side), and the small files with every file taking its disk's turn.
on_disk() {
    pipeline_benchmarks "$work"
    ORVEX_ROTATING=disks describe_inputs "$work"
    ORVEX_ROTATING=disks all_runs "$work"
    ORVEX_ROTATING=all describe_inputs "$work"
    ORVEX_ROTATING=all small_runs "$work/small"
    evicted_runs "$work/small"
}

# Drops the data of every file under $1 from the page cache.
evict() {
    python3 - "$1" <<'PY'
import os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        handle = os.open(os.path.join(folder, name), os.O_RDONLY)
        os.fdatasync(handle)
        os.posix_fadvise(handle, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(handle)
PY
}

# The small files read from the disk itself: evicted before every run, read as the disk says and
# one at a time (ORVEX_ROTATING=disks), against the peers.
evicted_runs() {
    local -a ours=() turns=() parallel=() single=()
    for _ in $(seq "$rounds"); do
        evict "$1"
        ours+=("$("$bench/list_bench" run sha256 "$1" 2> /dev/null | field seconds)")
        evict "$1"
        turns+=("$(ORVEX_ROTATING=disks "$bench/list_bench" run sha256 "$1" 2> /dev/null | field seconds)")
        evict "$1"
        parallel+=("$(seconds_of bash -c "find '$1' -type f -print0 | xargs -0 -P$(nproc) -n 64 sha256sum")")
        evict "$1"
        single+=("$(seconds_of bash -c "find '$1' -type f -print0 | xargs -0 sha256sum")")
    done
    local median_ours
    median_ours=$(printf '%s\n' "${ours[@]}" | median)
    echo "evicted before each run:"
    report "run 10,000 x 4 KiB vs one at a time, s" "$median_ours" \
        "$(printf '%s\n' "${turns[@]}" | median)" "ORVEX_ROTATING=disks"
    report "run 10,000 x 4 KiB vs xargs -P, s" "$median_ours" \
        "$(printf '%s\n' "${parallel[@]}" | median)" "evicted"
    report "one at a time vs xargs, s" "$(printf '%s\n' "${turns[@]}" | median)" \
        "$(printf '%s\n' "${single[@]}" | median)" "evicted"
}

stall_benchmark() {
    local big="$1/2g.bin" gaps=()
    head -c 2147483648 /dev/urandom > "$big"
    for _ in $(seq "$rounds"); do
        gaps+=("$("$bench/list_bench" stall sha256 "$big" 2> /dev/null | field longest_gap_ms)")
    done
    echo "stall 2 GiB sha256: longest gap median $(printf '%s\n' "${gaps[@]}" | median) ms" \
        "(runs: ${gaps[*]}; target <= 50)"
    rm -f "$big"
}

# In /dev/shm, which does not rotate, then the stall; or under TMPDIR (/tmp by default), on the
# disk that holds it.
in_memory() {
    shm=$(mktemp -d /dev/shm/orvex_pipeline.XXXXXX)
    trap 'rm -rf "$work" "$shm"' EXIT
    pipeline_benchmarks "$shm"
    rm -rf "$shm"/*
    stall_benchmark "$shm"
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
        window+=("$(cd "$small" && "$bench/list_bench" verify SHA256SUMS 2> /dev/null \
            | grep '^rows=' | field seconds)")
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
    # Digesting them without a window, the whole process, against one b3sum process over the
    # same files: perf stat's mean of 10 runs when perf is there, each round.
    local files=("$small"/d*/*)
    mean_seconds_of() {
        if command -v perf > /dev/null; then
            perf stat -r 10 "$@" 2>&1 > /dev/null | awk '/seconds time elapsed/ { print $1 }'
        else
            seconds_of "$@"
        fi
    }
    ours=() peer=()
    for _ in $(seq "$rounds"); do
        ours+=("$(mean_seconds_of "$orvex" --no-window -a blake3 "$small"/d*)")
        peer+=("$(mean_seconds_of b3sum "${files[@]}")")
    done
    report "--no-window -a blake3 10,000 x 4 KiB, s" "$(printf '%s\n' "${ours[@]}" | median)" \
        "$(printf '%s\n' "${peer[@]}" | median)" "target <= 0.25 of b3sum"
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

# Start-up: `perf stat -r 20` of each command, ours and the peer's alternating in each round: the median
# over the rounds of the mean elapsed time and of the page faults.
startup_benchmarks() {
    local orvex="$bench/../src/orvex" one="$work/one"
    command -v perf > /dev/null || { echo "startup needs perf (Debian: linux-perf)" >&2; exit 2; }
    mkdir -p "$one"
    printf 'x' > "$one/x"
    (cd "$one" && sha256sum x > SHA256SUMS)
    stat_of() { # stat_of COMMAND...: the mean page faults of perf stat -r 20
        (cd "$one" && perf stat -x, -r 20 -e page-faults "$@" 2>&1 > /dev/null) |
            awk -F, '$3 == "page-faults" { f = $1 } END { print f }'
    }
    elapsed_of() { # elapsed_of COMMAND...: the mean milliseconds of perf stat -r 20
        (cd "$one" && perf stat -r 20 "$@" 2>&1 > /dev/null) |
            awk '/seconds time elapsed/ { print $1 * 1000 }'
    }
    local name ours_args peer_args
    while IFS='|' read -r name ours_args peer_args; do
        local ours=() peer=() ours_faults=() peer_faults=()
        for _ in $(seq "$rounds"); do
            # shellcheck disable=SC2086 # the arguments are split on purpose
            ours+=("$(elapsed_of "$orvex" $ours_args)")
            # shellcheck disable=SC2086
            peer+=("$(elapsed_of $peer_args)")
            # shellcheck disable=SC2086
            ours_faults+=("$(stat_of "$orvex" $ours_args)")
            # shellcheck disable=SC2086
            peer_faults+=("$(stat_of $peer_args)")
        done
        report "$name, ms" "$(printf '%s\n' "${ours[@]}" | median)" \
            "$(printf '%s\n' "${peer[@]}" | median)" "target <= 2"
        report "$name, page faults" "$(printf '%s\n' "${ours_faults[@]}" | median)" \
            "$(printf '%s\n' "${peer_faults[@]}" | median)" "lower is better"
    done <<'COMMANDS'
--version vs sha256sum|--version|sha256sum --version
--help vs sha256sum|--help|sha256sum --help
--check --no-window 1 line|--check --no-window SHA256SUMS|sha256sum -c SHA256SUMS
COMMANDS
}

# The peak resident set of a command in KiB, whatever its exit status.
peak_kib() {
    /usr/bin/time -f '%M' -o "$work/peak" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$work/peak"
}

# Memory and stopping at scale: one long line (LONG_LINE_BYTES, 10^9 unless set) through
# --check --no-window against sha256sum -c on the same file, as a sha256sum line naming a file of
# that length and as a line of no checksum; a 5,000,000-line list loaded into the window: bytes per
# row at the end and at the peak, how long 中止 takes to end the load, and how long the program
# takes to end when SIGTERM comes during the load.
memory_benchmarks() {
    local orvex="$bench/../src/orvex" bytes=${LONG_LINE_BYTES:-1000000000} shape file
    for shape in named plain; do
        file="$work/$shape.sha256"
        python3 - "$file" "$bytes" "$shape" <<'PY'
import sys
path, size, shape = sys.argv[1], int(sys.argv[2]), sys.argv[3]
block = b"n" * (1 << 20)
with open(path, "wb") as out:
    if shape == "named":
        out.write(b"0" * 64 + b"  ")
    while size > 0:
        out.write(block[:size])
        size -= len(block)
    out.write(b"\n")
PY
        local ours=() peer=()
        for _ in $(seq "$rounds"); do
            ours+=("$(peak_kib "$orvex" --check --no-window "$file")")
            peer+=("$(peak_kib sha256sum -c "$file")")
        done
        report "one $shape line of $bytes B, peak MiB" \
            "$(printf '%s\n' "${ours[@]}" | median | awk '{ print $1 / 1024 }')" \
            "$(printf '%s\n' "${peer[@]}" | median | awk '{ print $1 / 1024 }')" \
            "target <= 1.25 of sha256sum -c"
        rm -f "$file"
    done
    local list="$work/five_million.sha256"
    python3 - "$list" <<'PY'
import hashlib, sys
with open(sys.argv[1], "w") as out:
    for i in range(5000000):
        out.write(hashlib.sha256(str(i).encode()).hexdigest() + "  dir/sub/file-%07d.bin\n" % i)
PY
    echo "load 5,000,000 lines: $("$bench/list_bench" load "$list" 2> /dev/null | tail -n 2 \
        | tr '\n' ' ')" \
        "(target <= 300 bytes per row)"
    local after
    for after in 100 400 700 1000; do
        echo "load 5,000,000 lines, 中止 at $after ms: $("$bench/list_bench" load "$list" \
            --stop-after "$after" 2> /dev/null | tail -n 1) (target <= 0.5 s)"
    done
    local home="$work/home" delay
    mkdir -p "$home"
    for delay in 0.2 0.5 0.8; do
        echo "load 5,000,000 lines, SIGTERM at $delay s: ended after $(HOME="$home" \
            XDG_CONFIG_HOME="$home" python3 - "$orvex" "$list" "$delay" <<'PY'
import signal, subprocess, sys, time
program, listed, delay = sys.argv[1], sys.argv[2], float(sys.argv[3])
process = subprocess.Popen([program, "--check", listed], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
time.sleep(delay)
sent = time.monotonic()
process.send_signal(signal.SIGTERM)
process.wait()
print("%.3f s" % (time.monotonic() - sent))
PY
) (target <= 0.5 s)"
    done
    rm -f "$list"
}

case "$what" in
startup) startup_benchmarks ;;
digest) digest_benchmarks ;;
list) list_benchmarks ;;
parse) parse_benchmarks ;;
check) check_benchmarks ;;
pipeline) in_memory ;;
disk) on_disk ;;
verify) verify_benchmarks ;;
memory) memory_benchmarks ;;
all) digest_benchmarks; list_benchmarks; parse_benchmarks; check_benchmarks; in_memory; verify_benchmarks ;;
*) echo "unknown: $what" >&2; exit 2 ;;
esac
