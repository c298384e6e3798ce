#!/usr/bin/env bash
# Stunt levels end to end, headless: the autopilot rides the first five stunt levels on the bike
# and wins each with a reward in [2500, 5000) credited, plus the first-clear bonus and the next
# level unlocked when the level played is the newest one; a replay pays the reward alone; the quad
# bike keeps its own counter; and the mode menu leads through the vehicle and the stunt grid to a
# level whose "LEVELS" button lands back on the grid with the next level open.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

ride() {  # ride KIND LEVEL COUNTER-KEY COUNTER: prints the report and the store as one JSON
    rm -rf "$data/store"
    "$kickstand" --headless --autopilot --seed 7 --seconds 120 --data-dir "$data/store" --scene StuntMode \
        --set vehicleSelection="$1" --set StuntMode=1 --set SelectedLevel="$2" --set "$3=$4" --set GameRewardS=1000 \
        --report json --dump-store 2>"$data/log" || { cat "$data/log" >&2; exit 1; }
}

check() {  # check PYTHON-CONDITION on d (report r, store s)
    python3 -c "
import json, sys
d = json.load(sys.stdin); r, s = d['report'], d['store']
assert r['warnings'] == 0, r
assert ($1), (r, s)
" || { cat "$data/log" >&2; exit 1; }
}

for level in 0 1 2 3 4; do
    ride Bike "$level" StuntLevel "$level" | check "r['outcome'] == 'won' and 2500 <= r['reward'] < 5000 and r['bonus'] == 501
        and s['StuntLevel'] == $level + 1 and s['GameRewardS'] == 1000 + r['reward'] + 501 and r['airTime'] > 0"
done
echo "stunt levels 1-5 won by the autopilot: ok"

ride Bike 2 StuntLevel 6 | check "r['outcome'] == 'won' and r['bonus'] == 0 and s['StuntLevel'] == 6
    and s['GameRewardS'] == 1000 + r['reward']"
ride Atv 0 ATVStuntLevel 0 | check "r['outcome'] == 'won' and s['ATVStuntLevel'] == 1 and 'StuntLevel' not in s"
echo "replays and the quad bike's own counter: ok"

rm -rf "$data/store"
"$kickstand" --headless --autopilot --seed 3 --seconds 300 --data-dir "$data/store" --scene GameModeSelection \
    --press "Bike@GameModeSelection+1" --press "Stunt@GameModeSelection+0.5" --press "Play@VehicleSelection+1" \
    --press "1@LevelSelection_StuntMode+2" --press "Map@StuntMode+1" --report json --dump-store 2>"$data/log" |
    check "r['scene'] == 'LevelSelection_StuntMode' and r['outcome'] == 'won' and s['StuntLevel'] == 1"
echo "mode menu, stunt grid, level and back: ok"
