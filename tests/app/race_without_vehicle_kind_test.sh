#!/usr/bin/env bash
# Started straight at the race with no vehicle kind stored, the runner gives the race the bike
# and says so, and the player lines up with the three opponents.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$("$kickstand" --headless --scene Gameplay --seconds 3 --data-dir "$data" --report json --dump-store 2>&1)
grep -q 'no vehicle kind is stored: the race spawns the bike' <<< "$output" || { echo "no line about the bike: $output"; exit 1; }
grep -q '"vehicleSelection": "Bike"' <<< "$output" || { echo "the bike was not chosen: $output"; exit 1; }
grep -q '"racers": 4' <<< "$output" || { echo "the player is missing from the grid: $output"; exit 1; }
grep -q '"warnings": 0' <<< "$output" || { echo "warnings: $output"; exit 1; }
# A stored kind is left alone.
output=$("$kickstand" --headless --scene Gameplay --set vehicleSelection=Atv --seconds 1 --data-dir "$data" --dump-store 2>&1)
grep -q '"vehicleSelection": "Atv"' <<< "$output" || { echo "the stored kind was replaced: $output"; exit 1; }
if grep -q 'no vehicle kind is stored' <<< "$output"; then echo "claimed no kind was stored: $output"; exit 1; fi
echo "race without a vehicle kind: ok"
