#!/usr/bin/env bash
# The pause menu from a pad alone, in the real executable: Start pauses an autopilot race, the
# d-pad walks down past RETRY to HOME and back up to RESUME, and A resumes it five seconds after
# the pause. The race still ends with a result in the racing scene (HOME was only passed over,
# never pressed), and the clock stood still for exactly those five seconds.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report=$("$kickstand" --headless --data-dir "$data" --scene Gameplay --set vehicleSelection=Bike \
    --set SelectedLevel=4 --autopilot --seconds 400 --press "joystick button 7@40" \
    --press "joystick button 12@41" --press "joystick button 12@41.5" --press "joystick button 11@42" \
    --press "joystick button 11@42.5" --press "joystick button 0@45" --report json)
echo "$report" | grep -Eq '"outcome": "(won|lost)"' || { echo "no result: $report"; exit 1; }
echo "$report" | grep -q '"scene": "Gameplay"' || { echo "left the race: $report"; exit 1; }
echo "$report" | grep -q '"warnings": 0' || { echo "warnings: $report"; exit 1; }
game=$(echo "$report" | sed -n 's/.*"gameSeconds": \([0-9.]*\).*/\1/p')
real=$(echo "$report" | sed -n 's/.*"realSeconds": \([0-9.]*\).*/\1/p')
awk -v g="$game" -v r="$real" 'BEGIN { d = r - g; exit !(d > 4.9 && d < 5.1) }' ||
    { echo "paused for $(awk -v g="$game" -v r="$real" 'BEGIN { print r - g }') s instead of 5: $report"; exit 1; }
echo "pad pause menu: ok"
