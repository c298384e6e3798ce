#!/usr/bin/env bash
# A value seeded with --set is stored, survives into a second run with the same data folder, and
# --dump-store prints it; bad arguments fail with exit code 2.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
first=$("$kickstand" --headless --seconds 2 --set GameRewardS=5 --set vehicleSelection=Bike --data-dir "$data" --dump-store)
grep -q '"GameRewardS": 5' <<< "$first"
grep -q '"vehicleSelection": "Bike"' <<< "$first"
second=$("$kickstand" --headless --seconds 2 --data-dir "$data" --dump-store --report json)
grep -q '"GameRewardS": 5' <<< "$second"
grep -q '"frames": 120' <<< "$second"
set +e
"$kickstand" --headless --scene "../../etc/passwd" --seconds 1 --data-dir "$data" 2>/dev/null
unknown=$?
"$kickstand" --seconds nonsense 2>/dev/null
bad=$?
set -e
[ "$unknown" -eq 1 ]
[ "$bad" -eq 2 ]
echo "runner store round trip: ok"
