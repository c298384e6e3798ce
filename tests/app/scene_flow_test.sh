#!/usr/bin/env bash
# From the first scene the game walks, on its own, through the main-menu cut scene and the
# loading screen to the main menu.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report=$("$kickstand" --headless --seconds 30 --data-dir "$data" --report json)
echo "$report" | grep -q '"scene": "MainMenu"' || { echo "did not reach the main menu: $report"; exit 1; }
echo "$report" | grep -q '"warnings": 0' || { echo "warnings on the way: $report"; exit 1; }
echo "scene flow: ok"

# Enter on the splash and Space in the cut scene: the main menu within a few seconds of launch.
report=$("$kickstand" --headless --seconds 3 --data-dir "$data" --press return@0.5 --press space@1.5 --report json)
echo "$report" | grep -q '"scene": "MainMenu"' || { echo "skipping did not reach the main menu: $report"; exit 1; }
echo "$report" | grep -q '"warnings": 0' || { echo "warnings while skipping: $report"; exit 1; }
echo "skipped scene flow: ok"
