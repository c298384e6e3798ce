#!/usr/bin/env bash
# Runs libFuzzer harnesses for a number of seconds each:
#   tools/fuzz/run.sh NAME SECONDS     one harness (scene, store, wav, ogg, png, jpeg, nav_cache, args)
#   tools/fuzz/run.sh all SECONDS      every harness, at most KS_FUZZ_JOBS (6) at a time
# Builds the clang fuzz build first (KS_FUZZ_BUILD_DIR, default build-fuzz). Each harness starts
# from its committed corpus (fuzz/corpus/NAME, ".hex" files decoded), the binary seeds the build
# writes, and for the scene loader the game's own scenes and templates; what it learns stays in
# BUILD/fuzz/work/NAME between runs. Crashes, hangs and oversized allocations are written to
# BUILD/fuzz/findings/NAME; the figures of each run (executions per second, total executions) to
# BUILD/fuzz/results/NAME.txt and the summary on standard output. Pinned to KS_FUZZ_CPUS (2-14).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
harnesses=(scene store wav ogg png jpeg nav_cache args)
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
    echo "usage: tools/fuzz/run.sh NAME|all SECONDS   (NAME: ${harnesses[*]})" >&2
    exit 2
fi
which=$1
seconds=$2
build=${KS_FUZZ_BUILD_DIR:-build-fuzz}
cpus=${KS_FUZZ_CPUS:-2-14}
jobs=${KS_FUZZ_JOBS:-6}
if [ "$which" = all ]; then
    selected=("${harnesses[@]}")
else
    found=0
    for h in "${harnesses[@]}"; do [ "$h" = "$which" ] && found=1; done
    if [ $found -eq 0 ]; then
        echo "run.sh: unknown harness '$which' (known: ${harnesses[*]})" >&2
        exit 2
    fi
    selected=("$which")
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    taskset -c "$cpus" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKS_FUZZ=ON \
        -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi
taskset -c "$cpus" cmake --build "$build" -j8 --target ks_fuzz_harnesses

# Copies a corpus folder into the work corpus, decoding ".hex" files to the bytes they stand for.
unpack() {
    python3 - "$1" "$2" <<'PY'
import pathlib, re, sys
source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
target.mkdir(parents=True, exist_ok=True)
if source.is_dir():
    for f in sorted(p for p in source.rglob("*") if p.is_file()):
        data = f.read_bytes()
        if f.suffix == ".hex":
            text = "\n".join(line.split("#", 1)[0] for line in data.decode().splitlines())
            data = bytes.fromhex(re.sub(r"\s+", "", text))
        (target / ("seed-" + f.name.replace(".hex", ""))).write_bytes(data)
PY
}

run_one() {
    local name=$1
    local work=$build/fuzz/work/$name findings=$build/fuzz/findings/$name results=$build/fuzz/results
    mkdir -p "$work" "$findings" "$results"
    unpack fuzz/corpus/"$name" "$work"
    unpack "$build/fuzz/seeds/$name" "$work"
    if [ "$name" = scene ]; then
        unpack content/scenes "$work"
        unpack content/templates "$work"
    fi
    local dict=()
    [ -f fuzz/dict/"$name".dict ] && dict=(-dict="$root/fuzz/dict/$name.dict")
    local log=$results/$name.log
    # -rss_limit_mb and -malloc_limit_mb turn an unbounded allocation into a finding; -timeout a hang.
    # Harnesses that go through files write them under TMPDIR: memory is faster than a disk.
    local tmp=${TMPDIR:-/tmp}
    [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
    ( cd "$findings" && TMPDIR=$tmp KS_CONTENT_DIR=$root/content taskset -c "$cpus" "$root/$build/fuzz/fuzz_$name" \
        "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$root/$findings/" "$root/$work" ) >"$log" 2>&1 || true
    local execs rate
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | awk '{print $2}')
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | awk '{print $2}')
    local crashes
    crashes=$(find "$root/$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    printf '%-10s seconds=%s execs=%s execs_per_sec=%s findings=%s\n' "$name" "$seconds" "${execs:-?}" "${rate:-?}" "$crashes" \
        | tee "$results/$name.txt"
}

pids=()
for name in "${selected[@]}"; do
    run_one "$name" &
    pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
