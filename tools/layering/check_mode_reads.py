#!/usr/bin/env python3
"""Fails when a game file reads one of the five mode flags itself.

A gameplay scene decodes the flags once (game/foundation/game_mode.cpp) and every part asks that
decoded mode, so two readers can never disagree about what a flag value means. Screens that write
the flags are fine; only reads are reported.

Usage: check_mode_reads.py --root SOURCE_DIR
"""
import argparse
import pathlib
import re
import sys

FLAGS = ("StuntMode", "FreeMode", "SuperMode", "MultiplayerMode", "AdvetureMode")
READ = re.compile(r"\b(getInt|getString|hasKey)\s*\(\s*(keys::|\")(%s)\b" % "|".join(FLAGS))
DECODER = pathlib.PurePosixPath("game/foundation/game_mode.cpp")
KEY_NAMES = pathlib.PurePosixPath("game/foundation/settings_keys.h")


def reads(root: pathlib.Path):
    for path in sorted((root / "game").rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
        if relative in (DECODER, KEY_NAMES):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            if READ.search(line):
                yield f"{relative}:{number}: {line.strip()}"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    found = list(reads(parser.parse_args().root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} read(s) of a mode flag outside {DECODER}: ask sceneMode(engine) instead")
        return 1
    print("mode flags: read only by the decode")
    return 0


if __name__ == "__main__":
    sys.exit(main())
