#!/usr/bin/env python3
"""Fails when committed content has drifted from its generators.

Every generated file under content/ names its generator in its top-level "comment" ("... Written
by tools/<path>.py."). This runs each generator so named with --out into a temporary folder and
compares what it writes with content/: a file that differs, one the generator writes but nobody
committed, one that names a generator which no longer writes it, and output that does not name
its generator are all reported. content/generated/ (build output, not committed) is left out.

Usage: tools/content/check_generated.py [--root REPO]
"""
import argparse
import difflib
import hashlib
import json
import pathlib
import re
import subprocess
import sys
import tempfile

MARKER = re.compile(r"[Ww]ritten by (tools/[A-Za-z0-9_/.-]+\.py)")
BUILD_OUTPUT = "generated"
DIFF_LINES = 20


def content_files(folder):
    """Every committed-content file under `folder`, relative to it, build output excluded."""
    files = []
    for path in sorted(folder.rglob("*")):
        relative = path.relative_to(folder)
        if path.is_file() and relative.parts[0] != BUILD_OUTPUT:
            files.append(relative)
    return files


def generator_of(path):
    """The generator a JSON file names in its top-level comment, or None (hand-written)."""
    try:
        document = json.loads(path.read_text())
    except (ValueError, UnicodeDecodeError):
        return None
    comment = document.get("comment", "") if isinstance(document, dict) else ""
    match = MARKER.search(comment) if isinstance(comment, str) else None
    return match.group(1) if match else None


def fingerprint(folder):
    """Content and modification time of every file: a generator rewriting a file with the same bytes
    still ignored --out, and would overwrite it the day its output changes."""
    return {relative: (hashlib.sha256((folder / relative).read_bytes()).hexdigest(),
                       (folder / relative).stat().st_mtime_ns)
            for relative in content_files(folder)}


def short_diff(committed, fresh, name):
    lines = list(difflib.unified_diff(committed.read_text().splitlines(), fresh.read_text().splitlines(),
                                      f"content/{name}", f"regenerated/{name}", lineterm=""))
    shown = lines[:DIFF_LINES]
    if len(lines) > DIFF_LINES:
        shown.append(f"... {len(lines) - DIFF_LINES} more diff lines")
    return "\n".join("    " + line for line in shown)


def check(root):
    """The problems found, one line (or block) each; empty when content matches its generators."""
    content = root / "content"
    committed = {relative: generator_of(content / relative) for relative in content_files(content)}
    generators = sorted({g for g in committed.values() if g})
    problems = []
    if not generators:
        return [f"no file under {content} names its generator"]
    before = fingerprint(content)
    with tempfile.TemporaryDirectory(prefix="ks-content-") as temporary:
        for generator in generators:
            script = root / generator
            if not script.is_file():
                names = sorted(str(r) for r, g in committed.items() if g == generator)
                problems.append(f"{generator} is named by {', '.join(names)} but does not exist")
                continue
            out = pathlib.Path(temporary) / generator.replace("/", "_")
            out.mkdir()
            run = subprocess.run([sys.executable, str(script), "--out", str(out)], cwd=root,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"{generator} --out failed (exit {run.returncode}):\n{run.stderr.strip()}")
                continue
            written = content_files(out)
            for relative in written:
                named = generator_of(out / relative)
                if named != generator:
                    problems.append(f"content/{relative}: written by {generator} but does not name it "
                                    f"in its comment")
                if relative not in committed:
                    problems.append(f"content/{relative}: {generator} writes it but it is not committed")
                elif (content / relative).read_bytes() != (out / relative).read_bytes():
                    problems.append(f"content/{relative}: differs from what {generator} writes now\n"
                                    + short_diff(content / relative, out / relative, relative))
            for relative, named in committed.items():
                if named == generator and relative not in written:
                    problems.append(f"content/{relative}: names {generator}, which no longer writes it")
    if fingerprint(content) != before:
        problems.append("a generator wrote into content/ although it was given --out")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2],
                        help="the repository to check (default: this script's)")
    root = parser.parse_args().root.resolve()
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"content check: {len(problems)} problem(s); edit the generator, never its output, then run it")
        return 1
    print("content check: every generated file matches its generator")
    return 0


if __name__ == "__main__":
    sys.exit(main())
