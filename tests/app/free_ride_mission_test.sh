#!/usr/bin/env bash
# Free ride headless. Mission 1: the autopilot rides into mission 1's start marker, the objective's START
# is pressed, the mission is ridden to its end and the result's OK pressed. The mission's reward
# is in the store (300 at the finish line, or the coins and the next bike), and mission 2 is the
# current one.
set -euo pipefail
kickstand=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
output=$("$kickstand" --headless --scene Gameplay --set vehicleSelection=Bike --set FreeMode=1 --set Missions=0 \
  --set GameRewardS=100 --seed 3 --autopilot --seconds 45 --press StartMission@Gameplay+0.5 \
  --press MissionDone@Gameplay+0.5 --data-dir "$data" --report json --dump-store 2>&1)
grep -q "pressed 'MissionDone'" <<< "$output" || { echo "mission 1 never ended: $output"; exit 1; }
grep -q '"warnings": 0' <<< "$output" || { echo "warnings: $output"; exit 1; }
python3 - "$output" <<'PY' || exit 1
import json, sys
text = sys.argv[1]
document = json.loads(text[text.rindex("\n{") + 1:])
store = document.get("store", document)
coins, bike = store.get("GameRewardS", 100), store.get("unlockBike2", 0)
if store.get("Missions") != 1:
    sys.exit(f"mission 2 is not current: {store}")
if coins < 100 + 300 and bike != 1:
    sys.exit(f"no mission reward in the store: {store}")
PY
# The uphill challenge: past the first two mission markers and the cargo zone ("not now"), the
# offer's UPHILL; the autopilot rides the hill road to the finish inside the window and the 500
# coins are paid.
rm -rf "$data"/*
output=$("$kickstand" --headless --scene Gameplay --set vehicleSelection=Bike --set FreeMode=1 --set GameRewardS=1000 \
  --seed 1 --autopilot --seconds 110 --press NotNow@Gameplay+0.2 --press NotNowCargo@Gameplay+0.2 \
  --press NotNow@Gameplay+0.2 \
  --press Uphill@Gameplay+0.2 --data-dir "$data" --dump-store 2>&1)
grep -q "hill challenge won" <<< "$output" || { echo "the uphill challenge was not won: $output"; exit 1; }
coins=$(echo "$output" | sed -n 's/.*"GameRewardS": \([0-9]*\).*/\1/p')
[ "${coins:-0}" -ge 1500 ] || { echo "no challenge reward: $coins"; exit 1; }
# The cargo run on the quad bike: past mission 1's marker ("not now"), the cargo zone's START;
# the trolley's autopilot loads at the lit pick-up point and delivers at its lit drop point, paid
# on delivery.
rm -rf "$data"/*
output=$("$kickstand" --headless --scene Gameplay --set vehicleSelection=Atv --set FreeMode=1 --set GameRewardS=100 \
  --seed 1 --autopilot --seconds 130 --press NotNow@Gameplay+0.2 --press StartCargo@Gameplay+0.2 \
  --data-dir "$data" --report json --dump-store 2>&1)
grep -q "pressed 'StartCargo'" <<< "$output" || { echo "the cargo run never started: $output"; exit 1; }
grep -q "cargo delivered" <<< "$output" || { echo "no cargo delivered: $output"; exit 1; }
grep -q '"warnings": 0' <<< "$output" || { echo "warnings: $output"; exit 1; }
coins=$(echo "$output" | sed -n 's/.*"GameRewardS": \([0-9]*\).*/\1/p')
[ "${coins:-0}" -ge 110 ] || { echo "the delivery was not paid: $coins"; exit 1; }
echo "free ride mission 1, the uphill challenge and a cargo delivery: ok"
