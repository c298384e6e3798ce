#!/usr/bin/env bash
# The whole path a new player takes, headless, pressing only the buttons a player would: first
# start -> consent -> main-menu cut scene -> main menu -> mode screen -> vehicle screen -> level
# grid -> a race (the autopilot rides) -> result -> "LEVELS" / "CONTINUE" / "HOME" -> a menu
# again, for the motorcycle and the quad bike in the simple-riders and super-heroes careers.
# Each run starts from an empty store; the final scene and the stored progress are checked. The
# races are the autopilot's: the quad bike wins the first levels whatever the seed, the
# motorcycle only for some seeds, so the three-race career is ridden on the quad bike.
set -euo pipefail
kickstand=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every screen of the path names its buttons; a press waits until its button is shown.
front=(--press "Agree@Consent+1" --press "Play@MainMenu+1")

# run NAME EXPECTED_SCENE CHECKS... -- PRESSES...
run() {
    local name=$1 scene=$2
    shift 2
    local checks=()
    while [ "$1" != "--" ]; do checks+=("$1"); shift; done
    shift
    mkdir "$work/$name"
    if ! "$kickstand" --headless --autopilot --seed "${seed:-4}" --seconds 1500 --data-dir "$work/$name" \
        "${front[@]}" "$@" --report json --dump-store >"$work/$name.json" 2>"$work/$name.log"; then
        cat "$work/$name.log" >&2
        echo "$name: the game failed" >&2
        return 1
    fi
    python3 - "$work/$name.json" "$work/$name.log" "$name" "$scene" "${checks[@]}" <<'EOF'
import json, sys
out, log, name, scene, *checks = sys.argv[1:]
document = json.load(open(out))
report, store = document["report"], document["store"]
problems = []
if report["scene"] != scene:
    problems.append(f"ended in {report['scene']!r}, not {scene!r}")
for check in checks:
    key, wanted = check.split("=", 1)
    low, _, high = wanted.partition("..")
    value = store.get(key)
    fits = value is not None and (int(low) <= int(value) <= int(high) if high else str(value) == low)
    if not fits:
        problems.append(f"{key} = {value!r}, expected {wanted}")
warnings = [line for line in open(log) if line.startswith("[warning]")]
if warnings:
    problems.append("warnings on the way:\n  " + "  ".join(warnings))
if problems:
    print(f"{name}: " + "\n".join(problems), file=sys.stderr)
    print(open(log).read()[-3000:], file=sys.stderr)
    sys.exit(1)
print(f"{name}: ok ({scene}; outcome of the last race: {report.get('outcome')}, place {report.get('place')})")
EOF
}

if ! "$kickstand" --headless --seconds 0.1 --scene GameModeSelection >/dev/null 2>&1; then
    echo "the mode screen is not in this build yet: the whole path cannot be walked" >&2
    exit 77
fi

# Quad bike, simple riders: levels 0-2 won, back to the grid through "LEVELS", on through
# "CONTINUE", home at the end; level 3 is then the current one.
run atv_simple MainMenu atvmode1Level=4 FirstRunClassicMode=1 FirstPlay=2 UserConsent=1 \
    PosLevel0=1..3 PosLevel1=1..3 PosLevel2=1..3 -- \
    --press "Atv@GameModeSelection+1" --press "Classic@GameModeSelection+0.5" \
    --press "Play@VehicleSelection+1" \
    --press "1@LevelSelection+2" --press "SkipButton@Classic Mode Cut Scene+1" \
    --press "Map@Gameplay+1" \
    --press "2@LevelSelection+2" --press "Continue@Gameplay+1" \
    --press "Home@Gameplay+1"

# Motorcycle, simple riders: one race, back to the grid with level 1 open.
run bike_simple LevelSelection mode1Level=2 PosLevel0=1..3 -- \
    --press "Bike@GameModeSelection+1" --press "Classic@GameModeSelection+0.5" \
    --press "Play@VehicleSelection+1" \
    --press "1@LevelSelection+2" --press "SkipButton@Classic Mode Cut Scene+1" \
    --press "Map@Gameplay+1"

# Motorcycle, super heroes: no cut scene; back to the grid, which now shows the super career.
seed=3 run bike_super LevelSelection Super_mode1Level=2 SuperMode=1 PosLevel0=1..3 -- \
    --press "Bike@GameModeSelection+1" --press "Super@GameModeSelection+0.5" \
    --press "Play@Super VehicleSelection+1" \
    --press "1@LevelSelection+2" --press "Map@Gameplay+1"

# Quad bike, super heroes: home after the race.
run atv_super MainMenu atv_Super_mode1Level=2 SuperMode=1 -- \
    --press "Atv@GameModeSelection+1" --press "Super@GameModeSelection+0.5" \
    --press "Play@Super VehicleSelection+1" \
    --press "1@LevelSelection+2" --press "Home@Gameplay+1"
