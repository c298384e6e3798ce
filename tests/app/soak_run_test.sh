#!/usr/bin/env bash
# A short soak of the real executable: two cycles of every mode in one process, each step cut
# short, end with a summary that passes and carries the resident memory of the first and the
# last cycle, where a longer run's figure is read from.
set -euo pipefail
kickstand=$1
soak=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$soak" --kickstand "$kickstand" --minutes 4 --step-cap 15 --summary "$work/summary.json" --keep "$work/run" ||
    { cat "$work/summary.json" >&2; tail -40 "$work/run/kickstand.log" >&2; exit 1; }
python3 - "$work/summary.json" "$work/run/steps.jsonl" <<'PY'
import json, sys
summary = json.load(open(sys.argv[1]))
lines = [json.loads(l) for l in open(sys.argv[2]) if l.strip()]
memory = summary["residentMemory"]
assert summary["ok"] and summary["cycles"] >= 2, summary
assert memory["firstKiB"] > 0 and memory["lastKiB"] > 0, memory
assert memory["perCycleKiB"] == [l["residentKiB"] for l in lines if "residentKiB" in l], memory
# Every step of the plan ran in every cycle, and each one started straight at the race is in it
# (the way through the menus needs longer than these cut-short steps to reach its race).
steps = [l for l in lines if "step" in l]
assert len(steps) == summary["cycles"] * len({l["step"] for l in steps}), steps
direct = [l for l in steps if not l["step"].startswith("menus")]
assert direct and all(l["scene"] == "Gameplay" for l in direct), [l for l in direct if l["scene"] != "Gameplay"]
print("soak: %d cycles, resident memory %d -> %d KiB" % (summary["cycles"], memory["firstKiB"], memory["lastKiB"]))
PY

# A broken plan is refused before anything runs, with the place of the fault.
while IFS='|' read -r plan expected; do
    printf '%s' "$plan" >"$work/bad.json"
    if output=$("$kickstand" --headless --soak "$work/bad.json" --data-dir "$work/data" 2>&1); then
        echo "plan '$plan' was accepted" >&2; exit 1
    fi
    grep -qF "$expected" <<< "$output" || { echo "plan '$plan': expected '$expected', got: $output" >&2; exit 1; }
done <<'PLANS'
{"steps": [|not valid JSON
{"steps": []}|/steps: expected a non-empty array
{"steps": [{"scene": 3}]}|/steps/0/scene: expected a string
{"steps": [{"set": {"Coins": 1.5}}]}|/steps/0/set/Coins: expected a 32-bit integer or a string
{"steps": [{"set": {"Coins": 4294967296}}]}|/steps/0/set/Coins: expected a 32-bit integer or a string
{"steps": [{}, {"presses": [{"name": "play"}]}]}|/steps/1/presses/0: expected
{"steps": [{"maxSeconds": 0}]}|/steps/0/maxSeconds: expected a positive number
PLANS
output=$("$kickstand" --headless --soak "$work/missing.json" 2>&1) && { echo "a missing plan was accepted" >&2; exit 1; }
grep -qF "cannot be read" <<< "$output" || { echo "a missing plan was not reported: $output" >&2; exit 1; }
output=$("$kickstand" --soak "$work/bad.json" 2>&1) && { echo "a windowed soak was accepted" >&2; exit 1; }
grep -qF -- "--soak needs --headless" <<< "$output" || { echo "a windowed soak was not refused: $output" >&2; exit 1; }
echo "soak plans: broken ones refused"
