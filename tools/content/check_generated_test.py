#!/usr/bin/env python3
"""The content check run on small planted repositories: one whose content matches its generator,
and ones with each kind of drift it must report."""
import json
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_generated.py"

# A generator writing two files, each naming it, into --out DIR (default: the planted content/).
GENERATOR = textwrap.dedent("""\
    import argparse, json, pathlib
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content")
    out = parser.parse_args().out
    MODE = "{mode}"
    if MODE == "crash":
        raise SystemExit("generator broke")
    if MODE == "ignores-out":
        out = pathlib.Path(__file__).resolve().parents[2] / "content"
    def write(name, document):
        path = out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(document, indent=1) + "\\n")
    write("a.json", {{"comment": "A. Written by tools/fake/make.py.", "value": 1}})
    write("sub/b.json", {{"comment": "B. Written by tools/fake/make.py.", "value": 2}})
    if MODE == "unnamed-output":
        write("c.json", {{"comment": "C, with no generator named.", "value": 3}})
""")


def named(comment, value):
    return json.dumps({"comment": comment, "value": value}, indent=1) + "\n"


# Each case: a name, how the generator behaves, edits to the committed content after a clean
# generation (relative path -> new text, or None to delete), and the report expected (None: passes).
CASES = [
    ("matching content passes", "normal", {}, None),
    ("hand-written files and build output are left alone", "normal",
     {"hand.json": '{"comment": "Written by hand."}\n', "generated/x.wav": "RIFF"}, None),
    ("an edited output is reported with its diff", "normal",
     {"a.json": named("A. Written by tools/fake/make.py.", 7)}, "content/a.json: differs"),
    ("an output nobody committed is reported", "normal", {"sub/b.json": None},
     "content/sub/b.json: tools/fake/make.py writes it but it is not committed"),
    ("a file its generator no longer writes is reported", "normal",
     {"old.json": named("Old. Written by tools/fake/make.py.", 0)},
     "content/old.json: names tools/fake/make.py, which no longer writes it"),
    ("a file naming a missing generator is reported", "normal",
     {"lost.json": named("Written by tools/gone/make.py.", 0)},
     "tools/gone/make.py is named by lost.json but does not exist"),
    ("output that does not name its generator is reported", "unnamed-output", {},
     "content/c.json: written by tools/fake/make.py but does not name it"),
    ("a generator that fails is reported", "crash", {}, "tools/fake/make.py --out failed"),
    ("a generator writing into content/ despite --out is reported", "ignores-out", {},
     "a generator wrote into content/ although it was given --out"),
]


class ContentCheckTest(unittest.TestCase):
    def plant(self, root, mode):
        script = root / "tools" / "fake" / "make.py"
        script.parent.mkdir(parents=True)
        script.write_text(GENERATOR.format(mode="normal"))
        (root / "content").mkdir()
        subprocess.run([sys.executable, str(script)], check=True)
        script.write_text(GENERATOR.format(mode=mode))

    def run_check(self, root):
        return subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)

    def test_cases(self):
        for name, mode, edits, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                self.plant(root, mode)
                for relative, text in edits.items():
                    path = root / "content" / relative
                    if text is None:
                        path.unlink()
                    else:
                        path.parent.mkdir(parents=True, exist_ok=True)
                        path.write_text(text)
                result = self.run_check(root)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(expected, result.stdout)

    def test_an_edited_output_shows_the_changed_line(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            self.plant(root, "normal")
            (root / "content" / "a.json").write_text(named("A. Written by tools/fake/make.py.", 7))
            report = self.run_check(root).stdout
            self.assertIn('- "value": 7', report)
            self.assertIn('+ "value": 1', report)


if __name__ == "__main__":
    unittest.main()
