#!/usr/bin/env python3
"""The soak's verdict on planted runs: a clean one passes, and each kind of fault it exists to
catch (a crash, a sanitizer report, a warning nobody expected, a race that never ends, memory
that grows, too short a run to compare) fails it with a reason."""
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import soak  # noqa: E402

ALLOW = [re.compile(r"^More than one instance available in the script$")]


def step(cycle, name, ended=True, outcome="won"):
    line = {"cycle": cycle, "step": name, "endedByGame": ended}
    if outcome:
        line["outcome"] = outcome
    return line


def run(cycles=3, memory=(100000, 101000, 102000), races_end=True):
    lines = []
    for c in range(1, cycles + 1):
        for s in soak.CYCLE:
            if s["race"]:
                lines.append(step(c, s["name"], ended=races_end, outcome="won" if races_end else "unfinished"))
            else:
                lines.append(step(c, s["name"], ended=False, outcome=None))
        lines.append({"cycle": c, "residentKiB": memory[c - 1], "realSeconds": 1000.0 * c})
    return lines


class SoakVerdictTest(unittest.TestCase):
    def test_clean_run_passes_with_its_memory_figure(self):
        summary, problems = soak.judge(run(), "[info] content from x\n[warning] More than one instance available in the script\n", 0, ALLOW, 0)
        self.assertEqual(problems, [])
        self.assertEqual(summary["residentMemory"]["firstKiB"], 100000)
        self.assertEqual(summary["residentMemory"]["lastKiB"], 102000)
        self.assertAlmostEqual(summary["residentMemory"]["growthPercent"], 2.0)
        self.assertEqual(summary["cycles"], 3)

    def test_faults_fail_the_run(self):
        cases = [
            ("crash", dict(exit_code=134), "exited with 134"),
            ("address report", dict(log="==1==ERROR: AddressSanitizer: heap-use-after-free\n"), "AddressSanitizer"),
            ("leak report", dict(log="==1==ERROR: LeakSanitizer: detected memory leaks\n"), "LeakSanitizer"),
            ("undefined behaviour", dict(log="a.cpp:3:4: runtime error: signed integer overflow\n"), "runtime error"),
            ("unexpected warning", dict(log="[warning] LapManager: no finish line\n"), "outside the allow-list"),
            ("allowed text inside another warning", dict(log="[warning] x: More than one instance available in the script\n"),
             "outside the allow-list"),
            ("memory growth", dict(lines=run(memory=(100000, 103000, 105000))), "grew 5.0 %"),
            ("one cycle", dict(lines=run(cycles=1)), "1 cycle(s) ran"),
            ("race never ends", dict(lines=run(races_end=False)), "did not finish"),
        ]
        for name, fault, reason in cases:
            with self.subTest(name):
                _, problems = soak.judge(fault.get("lines", run()), fault.get("log", ""), fault.get("exit_code", 0),
                                         ALLOW, 0)
                self.assertTrue(any(reason in p for p in problems), problems)

    def test_capped_steps_need_not_finish_their_races(self):
        _, problems = soak.judge(run(races_end=False), "", 0, ALLOW, 45.0)
        self.assertEqual(problems, [])

    def test_unexpected_warnings_are_listed_once(self):
        log = "[warning] A\n[warning] B\n[warning] A\n"
        summary, _ = soak.judge(run(), log, 0, ALLOW, 0)
        self.assertEqual(summary["unexpectedWarnings"], ["A", "B"])

    def test_plan_writes_every_mode_flag_and_caps_steps(self):
        plan = soak.build_plan(30.0)
        self.assertEqual(len(plan["steps"]), len(soak.CYCLE))
        for entry in plan["steps"]:
            self.assertLessEqual(entry["maxSeconds"], 30.0)
            for flag in soak.MODE_FLAGS:
                self.assertIn(flag, entry["set"], entry["name"])
        self.assertEqual({e["maxSeconds"] for e in soak.build_plan(0)["steps"] if e["scene"] == "Gameplay" and
                          e["set"]["FreeMode"] == 0}, {soak.RACE_CAP_SECONDS})

    def test_allow_list_file_parses(self):
        patterns = soak.read_allow_list(soak.HERE + "/expected_warnings.txt")
        self.assertTrue(patterns)


if __name__ == "__main__":
    unittest.main()
