#!/usr/bin/env bash
# The adventure path a player takes, headless on the autopilot: the mode screen's adventure, the
# vehicle screen, the adventure grid, the story on the first visit (skipped once the countdown
# shows the button), level 1 to its result, "continue" back to the grid with level 2 open, and
# level 2 straight to the course.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$("$kickstand" --headless --autopilot --seconds 200 --data-dir "$data" \
    --press "Agree@Consent+1" --press "Play@MainMenu+1" \
    --press "Bike@GameModeSelection+1" --press "Adventure@GameModeSelection+0.5" \
    --press "Play@VehicleSelection+1" --press "1@LevelSelection_AdventureMode 1+2" \
    --press "SkipButton@AdeventureModeCutScene+1" --press "Continue@AventureMode_H+1" \
    --press "2@LevelSelection_AdventureMode 1+2" --report json --dump-store 2>&1)
for expected in '"outcome": "complete"' '"adventureLevel": 1' '"AdventureLevel": 2' '"First_Time_AdventureMode": 1' \
    '"AM_Lives": 3' '"warnings": 0'; do
    grep -q "$expected" <<< "$output" || { echo "missing $expected: $output"; exit 1; }
done
if grep -q 'was never pressed' <<< "$output"; then echo "a press found no button: $output"; exit 1; fi
echo "adventure path: ok"
