#!/usr/bin/env bash
# The same seeded race, run five times in separate processes, ends in the same report and the
# same store, byte for byte. Each process gets its own address layout (and a differently sized
# environment, which moves the stack), so anything that orders game behaviour by address shows
# up as a difference. Only the wall-clock time may differ.
set -euo pipefail
kickstand=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$(cat /proc/sys/kernel/randomize_va_space 2>/dev/null || echo 2)" = "0" ]; then
    echo "warning: address randomisation is off on this machine; the runs share one layout" >&2
fi
runs=5
for i in $(seq 1 $runs); do
    mkdir "$work/data$i"
    KS_LAYOUT_PADDING=$(printf '%*s' $((i * 211)) '') \
        "$kickstand" --headless --scene Gameplay --set vehicleSelection=Bike --set SelectedLevel=6 \
        --autopilot --seconds 240 --seed 11 --dump-store --report json --data-dir "$work/data$i" \
        >"$work/out$i.json" 2>"$work/err$i.txt" &
done
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
if [ "$failed" -ne 0 ]; then
    cat "$work"/err*.txt >&2
    echo "a run failed" >&2
    exit 1
fi
for i in $(seq 1 $runs); do grep -v '"wallSeconds":' "$work/out$i.json" >"$work/cmp$i.json"; done
# A race that did not finish would compare little of what matters.
grep -Eq '"outcome": "(won|lost)"' "$work/cmp1.json" || { cat "$work/cmp1.json" >&2; echo "the race did not finish" >&2; exit 1; }
grep -q '"store": {' "$work/cmp1.json" || { echo "no store in the output" >&2; exit 1; }
for i in $(seq 2 $runs); do
    if ! diff -u "$work/cmp1.json" "$work/cmp$i.json" >&2; then
        echo "run $i differs from run 1" >&2
        exit 1
    fi
done
echo "repeatable race: $runs runs agree"
