#!/usr/bin/env bash
# The economy loop through the real screens: a new player plays two races from the garage (the
# autopilot wins both), goes back to the garage, buys the second motorcycle and its first engine
# level, and starts the next race, whose report names that motorcycle and its raised engine.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$kickstand" --headless --autopilot --seed 1 --seconds 900 --data-dir "$data" --scene VehicleSelection \
    --set vehicleSelection=Bike --press "Play@VehicleSelection+1" --press "1@LevelSelection+2" \
    --press "SkipButton@Classic Mode Cut Scene+0" --press "Map@Gameplay+0" --press "2@LevelSelection+2" \
    --press "Map@Gameplay+0" --press "Back@LevelSelection+2" --press "Canvas/Vehicles/Next@VehicleSelection+1" \
    --press "Canvas/Vehicles/Buy@VehicleSelection+0.5" --press "Canvas/Vehicles/Card/Bar0/Upgrade@VehicleSelection+0.5" \
    --press "Canvas/PartDialog/Yes@VehicleSelection+0.5" --press "Canvas/Vehicles/Play@VehicleSelection+0.5" \
    --press "3@LevelSelection+2" --report json --dump-store 2>"$data/log")
echo "$out" | python3 -c '
import json, sys
d = json.load(sys.stdin); r, s = d["report"], d["store"]
assert r["warnings"] == 0, r
assert s["mode1Level"] == 3, s
assert s["unlockBike1"] == 1 and s["Engine1"] == 1 and s["currentPlayer"] == 1, s
assert r["scene"] == "Gameplay", r
assert r["vehicleIndex"] == 1 and r["vehicleTemplate"] == "vehicles/Bike1", r
assert r["engineLevel"] == 1 and r["tyreLevel"] == 0 and r["brakeLevel"] == 0, r
# The second motorcycle makes 192 at level 0 and 10 more per engine level.
assert r["enginePower"] == 202 and r["topSpeed"] == 155, r
' || { cat "$data/log" >&2; echo "$out" >&2; exit 1; }
echo "race, earn, buy, race faster: ok"
