#!/usr/bin/env bash
# A whole autopilot race paused at 40 s and resumed five seconds later still ends with a result in
# the racing scene, and the pause really stopped the game clock for those five seconds. Paused and
# resumed two ways: by the on-screen buttons, and by a pad alone (Start pauses, the d-pad walks
# down past RETRY to HOME and back up to RESUME, A resumes; HOME is only passed over, never pressed).
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
by_buttons=(--press Pause@40 --press Resume@45)
by_pad=(--press "joystick button 7@40" --press "joystick button 12@41" --press "joystick button 12@41.5"
        --press "joystick button 11@42" --press "joystick button 11@42.5" --press "joystick button 0@45")
for way in by_buttons by_pad; do
    declare -n presses=$way
    report=$("$kickstand" --headless --data-dir "$data" --scene Gameplay --set vehicleSelection=Bike \
        --set SelectedLevel=4 --autopilot --seconds 400 "${presses[@]}" --report json)
    grep -Eq '"outcome": "(won|lost)"' <<<"$report" || { echo "$way: no result: $report"; exit 1; }
    grep -q '"scene": "Gameplay"' <<<"$report" || { echo "$way: left the race: $report"; exit 1; }
    grep -q '"warnings": 0' <<<"$report" || { echo "$way: warnings: $report"; exit 1; }
    game=$(echo "$report" | sed -n 's/.*"gameSeconds": \([0-9.]*\).*/\1/p')
    real=$(echo "$report" | sed -n 's/.*"realSeconds": \([0-9.]*\).*/\1/p')
    awk -v g="$game" -v r="$real" 'BEGIN { d = r - g; exit !(d > 4.9 && d < 5.1) }' ||
        { echo "$way: paused for $(awk -v g="$game" -v r="$real" 'BEGIN { print r - g }') s instead of 5: $report"; exit 1; }
    echo "pause and resume $way: ok"
done
