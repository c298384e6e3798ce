#!/usr/bin/env python3
"""Plays the game headless for a long stretch of game time in one process, cycling through every
mode that exists with the autopilot and the menus' scripted presses, and judges the run: no crash,
no sanitizer report, no warning outside the allow-list, every race that was let run to its end
finished, and resident memory after the last cycle within 5 % of the first.

    tools/soak/soak.py --kickstand build-asan/kickstand --minutes 120 --summary soak.json

Writes a JSON summary (memory first versus last cycle, wall time, outcomes, problems) and exits
non-zero when the run fails. The figures of each step and cycle come from `kickstand --soak`."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GROWTH_LIMIT_PERCENT = 5.0
MODE_FLAGS = ("StuntMode", "FreeMode", "SuperMode", "MultiplayerMode", "AdvetureMode")


def race_step(name, kind, level, flags=None, current_mode=0):
    # Every step writes all five mode flags, so no flag of the step before leaks into it.
    settings = {flag: 0 for flag in MODE_FLAGS}
    settings.update(flags or {})
    settings.update({"vehicleSelection": kind, "SelectedLevel": level, "currentMode": current_mode})
    return {"name": name, "scene": "Gameplay", "set": settings, "race": True}


def menu_step(name, presses, extra_settings):
    # From the first scene, as a player who agreed to the terms before: Enter skips the wait on
    # the consent screen, Space the cut scene, and the presses walk the menus into a race.
    settings = {flag: 0 for flag in MODE_FLAGS}
    settings.update({"UserConsent": 1, "currentMode": 0})
    settings.update(extra_settings)
    timed = [{"name": "return", "at": 0.5}, {"name": "space", "at": 1.5}]
    timed += [{"name": button, "at": at} for button, at in presses]
    return {"name": name, "scene": "", "set": settings, "presses": timed, "race": True}


# Main menu "Play", the kind, the one-opponent mode and its roster (its entry fee needs more
# than 200 coins), then "Play" in the garage and "RaceRival" once the roulette has drawn; each screen is reached through the
# four-second loading scene.
MENUS_TO_ONE_OPPONENT = [("Play", 3.0), ("Atv", 8.0), ("Multiplayer", 10.0), ("SimpleAtv", 12.0), ("Play", 19.0), ("RaceRival", 26.0)]


# One cycle: every race kind on a different track, the race against one opponent, knockout,
# free ride, and the way in through the menus.
CYCLE = [
    menu_step("menus to a one-opponent race", MENUS_TO_ONE_OPPONENT, {"GameRewardS": 1000}),
    race_step("classic quad", "Atv", 1),
    race_step("three laps, bike", "Bike", 16),
    race_step("super bike", "Bike", 2, {"SuperMode": 1}),
    race_step("super quad", "Atv", 3, {"SuperMode": 1}),
    race_step("one opponent", "Bike", 3, {"MultiplayerMode": 1}),
    race_step("knockout", "Atv", 0, current_mode=2),
    {"name": "free ride", "scene": "Gameplay", "race": False, "maxSeconds": 60.0,
     "set": dict({flag: 0 for flag in MODE_FLAGS}, FreeMode=1, vehicleSelection="Bike", SelectedLevel=2, currentMode=0)},
]
RACE_CAP_SECONDS = 900.0


def build_plan(step_cap):
    steps = []
    for step in CYCLE:
        entry = {k: v for k, v in step.items() if k != "race"}
        cap = entry.get("maxSeconds", RACE_CAP_SECONDS)
        entry["maxSeconds"] = min(cap, step_cap) if step_cap else cap
        steps.append(entry)
    return {"steps": steps}


def read_allow_list(path):
    patterns = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                patterns.append(re.compile(line))
    return patterns


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer")


def judge(lines, stderr_text, exit_code, allow, step_cap):
    """The verdict on one run: (summary fields, problems)."""
    problems = []
    if exit_code != 0:
        problems.append("kickstand exited with %d" % exit_code)
    for mark in SANITIZER_MARKS:
        if mark in stderr_text:
            problems.append("sanitizer report: " + mark)
    unexpected = []
    for text in stderr_text.splitlines():
        if not text.startswith("[warning] "):
            continue
        warning = text[len("[warning] "):]
        if not any(p.search(warning) for p in allow) and warning not in unexpected:
            unexpected.append(warning)
    if unexpected:
        problems.append("%d warning(s) outside the allow-list" % len(unexpected))

    cycles = [l for l in lines if "residentKiB" in l]
    steps = [l for l in lines if "step" in l]
    races = {s["name"] for s in CYCLE if s["race"]}
    outcomes = {}
    for s in steps:
        outcomes[s.get("outcome", "none")] = outcomes.get(s.get("outcome", "none"), 0) + 1
        # A race let run to its end must end by itself, with a result.
        if not step_cap and s["step"] in races and (not s["endedByGame"] or "outcome" not in s):
            problems.append("cycle %d, %s: the race did not finish" % (s["cycle"], s["step"]))
    memory = None
    if len(cycles) < 2:
        problems.append("%d cycle(s) ran; memory needs two to compare" % len(cycles))
    else:
        first, last = cycles[0]["residentKiB"], cycles[-1]["residentKiB"]
        growth = 100.0 * (last - first) / first if first else float("inf")
        memory = {"firstKiB": first, "lastKiB": last, "growthPercent": round(growth, 2),
                  "perCycleKiB": [c["residentKiB"] for c in cycles]}
        if growth >= GROWTH_LIMIT_PERCENT:
            problems.append("resident memory grew %.1f %% from the first cycle to the last" % growth)
    summary = {
        "cycles": len(cycles),
        "steps": len(steps),
        "gameSeconds": cycles[-1]["realSeconds"] if cycles else 0,
        "residentMemory": memory,
        "outcomes": outcomes,
        "unexpectedWarnings": unexpected,
    }
    return summary, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kickstand", default=os.path.join(ROOT, "build-asan", "kickstand"))
    parser.add_argument("--minutes", type=float, default=120.0, help="game time to play")
    parser.add_argument("--step-cap", type=float, default=0.0,
                        help="end every step after this many seconds (short runs); 0 lets races finish")
    parser.add_argument("--summary", required=True, help="the JSON summary to write")
    parser.add_argument("--allow", default=os.path.join(HERE, "expected_warnings.txt"))
    parser.add_argument("--keep", help="a folder to keep the plan, the step lines and the log in")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="ks-soak-") as scratch:
        keep = args.keep or scratch
        os.makedirs(keep, exist_ok=True)
        plan_file = os.path.join(keep, "plan.json")
        lines_file = os.path.join(keep, "steps.jsonl")
        log_file = os.path.join(keep, "kickstand.log")
        with open(plan_file, "w", encoding="utf-8") as f:
            json.dump(build_plan(args.step_cap), f, indent=1)
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        env.setdefault("LSAN_OPTIONS", "suppressions=%s:print_suppressions=0" % os.path.join(ROOT, "tests", "lsan.supp"))
        command = [args.kickstand, "--headless", "--autopilot", "--soak", plan_file, "--soak-log", lines_file,
                   "--seconds", str(args.minutes * 60.0), "--seed", str(args.seed),
                   "--data-dir", os.path.join(scratch, "data")]
        started = time.monotonic()
        with open(log_file, "w", encoding="utf-8") as log:
            exit_code = subprocess.call(command, stdout=log, stderr=subprocess.STDOUT, env=env)
        wall = time.monotonic() - started
        with open(log_file, encoding="utf-8", errors="replace") as f:
            stderr_text = f.read()
        lines = []
        if os.path.exists(lines_file):
            with open(lines_file, encoding="utf-8") as f:
                lines = [json.loads(l) for l in f if l.strip()]
        summary, problems = judge(lines, stderr_text, exit_code, read_allow_list(args.allow), args.step_cap)
        summary.update({"ok": not problems, "problems": problems, "wallSeconds": round(wall, 1),
                        "minutes": args.minutes, "stepCapSeconds": args.step_cap, "kickstand": args.kickstand})
        with open(args.summary, "w", encoding="utf-8") as f:
            json.dump(summary, f, indent=1)
            f.write("\n")
        for p in problems:
            print("soak: " + p, file=sys.stderr)
        for w in summary["unexpectedWarnings"]:
            print("soak: unexpected warning: " + w, file=sys.stderr)
        if problems and not args.keep:
            tail = stderr_text.splitlines()[-40:]
            print("\n".join(tail), file=sys.stderr)
        memory = summary["residentMemory"] or {}
        print("soak: %d cycles, %.0f s of game time in %.0f s; resident memory %s -> %s KiB (%s %%): %s" % (
            summary["cycles"], summary["gameSeconds"], wall, memory.get("firstKiB"), memory.get("lastKiB"),
            memory.get("growthPercent"), "ok" if not problems else "FAILED"))
        return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
