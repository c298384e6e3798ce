#!/usr/bin/env bash
# From the level grid to a race and back, with presses that follow the scenes: level 1 through
# the first-time cut scene (skipped), a race the autopilot wins, and "LEVELS" on the result,
# which lands on the grid with level 2 open. A press whose button never shows is reported.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$kickstand" --headless --autopilot --seed 4 --seconds 600 --data-dir "$data" --scene LevelSelection \
    --set vehicleSelection=Bike --press "1@LevelSelection+2" --press "SkipButton@Classic Mode Cut Scene+0" \
    --press "Map@Gameplay+0" --report json --dump-store 2>"$data/log")
echo "$out" | python3 -c '
import json, sys
d = json.load(sys.stdin); r, s = d["report"], d["store"]
assert r["scene"] == "LevelSelection", r
assert r["warnings"] == 0, r
assert r["outcome"] == "won", r
assert s["mode1Level"] == 2 and s["FirstRunClassicMode"] == 1 and 1 <= s["PosLevel0"] <= 3, s
' || { cat "$data/log" >&2; echo "$out" >&2; exit 1; }
echo "grid, race and back: ok"

# A press that never becomes possible says so at the end of the run.
"$kickstand" --headless --seconds 3 --data-dir "$data" --scene LevelSelection --set vehicleSelection=Bike \
    --press "NoSuchButton@LevelSelection+1" --report json 2>"$data/log2" >/dev/null
grep -q "'NoSuchButton' in LevelSelection was never pressed" "$data/log2" || { cat "$data/log2" >&2; exit 1; }
# A malformed press is refused before anything runs.
if "$kickstand" --headless --seconds 1 --press "Play@LevelSelection+soon" 2>/dev/null; then
    echo "a malformed press was accepted" >&2
    exit 1
fi
echo "scripted presses: ok"
