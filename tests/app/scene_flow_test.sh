#!/usr/bin/env bash
# From the first scene the game walks through the consent screen, the main-menu cut scene and the
# loading screen to the main menu: on the player's first answer, and by itself on later starts.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
declined=$(mktemp -d)
trap 'rm -rf "$data" "$declined"' EXIT

# A first start waits on the consent dialog until the player answers.
report=$("$kickstand" --headless --seconds 20 --data-dir "$data" --report json)
grep -q '"scene": "Consent"' <<<"$report" || { echo "left the consent dialog unanswered: $report"; exit 1; }

report=$("$kickstand" --headless --seconds 30 --data-dir "$data" --press Agree@1 --report json)
grep -q '"scene": "MainMenu"' <<<"$report" || { echo "did not reach the main menu: $report"; exit 1; }
grep -q '"warnings": 0' <<<"$report" || { echo "warnings on the way: $report"; exit 1; }
echo "scene flow: ok"

# Agreed before: no dialog; Enter during the consent wait and Space in the cut scene skip both.
report=$("$kickstand" --headless --seconds 3 --data-dir "$data" --press return@0.5 --press space@1.5 --report json)
grep -q '"scene": "MainMenu"' <<<"$report" || { echo "skipping did not reach the main menu: $report"; exit 1; }
grep -q '"warnings": 0' <<<"$report" || { echo "warnings while skipping: $report"; exit 1; }
echo "skipped scene flow: ok"

# Declining still leads on to the game, and the next start asks again.
report=$("$kickstand" --headless --seconds 30 --data-dir "$declined" --press Decline@1 --report json)
grep -q '"scene": "MainMenu"' <<<"$report" || { echo "declining did not lead on: $report"; exit 1; }
report=$("$kickstand" --headless --seconds 15 --data-dir "$declined" --report json)
grep -q '"scene": "Consent"' <<<"$report" || { echo "a declined consent was not asked again: $report"; exit 1; }
echo "declined scene flow: ok"
