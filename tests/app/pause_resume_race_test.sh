#!/usr/bin/env bash
# A whole autopilot race paused by its on-screen button and resumed five seconds later still ends
# with a result, and the pause really stopped the game clock for those five seconds.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report=$("$kickstand" --headless --data-dir "$data" --scene Gameplay --set vehicleSelection=Bike \
    --set SelectedLevel=4 --autopilot --seconds 400 --press Pause@40 --press Resume@45 --report json)
grep -Eq '"outcome": "(won|lost)"' <<<"$report" || { echo "no result: $report"; exit 1; }
grep -q '"warnings": 0' <<<"$report" || { echo "warnings: $report"; exit 1; }
game=$(echo "$report" | sed -n 's/.*"gameSeconds": \([0-9.]*\).*/\1/p')
real=$(echo "$report" | sed -n 's/.*"realSeconds": \([0-9.]*\).*/\1/p')
awk -v g="$game" -v r="$real" 'BEGIN { d = r - g; exit !(d > 4.9 && d < 5.1) }' ||
    { echo "paused for $(awk -v g="$game" -v r="$real" 'BEGIN { print r - g }') s instead of 5: $report"; exit 1; }
echo "pause and resume: ok"
