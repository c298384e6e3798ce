#!/usr/bin/env python3
"""Writes the adventure content: the jointed motorcycle and quad-bike templates
(templates/adventure/), the "AventureMode_H" course scene with its twenty side-on levels, and
the two opening cut scenes. --out DIR writes into DIR instead of the repository's content/
folder (the content check compares a fresh run with what is committed)."""
import argparse
import json
import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from adventure_scene import make_scene  # noqa: E402
from cut_scenes import make_cut_scenes  # noqa: E402
from vehicles import make_vehicles  # noqa: E402

GENERATOR = "tools/adventuregen/make_adventure_content.py"


def writer(folder):
    def write(relative, document, compact=False):
        path = folder / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        comment = document.pop("comment", "")
        layout = {"separators": (",", ":")} if compact else {"indent": 1}
        with open(path, "w") as f:
            json.dump({"comment": f"{comment} Written by {GENERATOR}.".strip(), **document}, f, **layout)
            f.write("\n")
    return write


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    write = writer(parser.parse_args().out)
    make_vehicles(write)
    make_scene(write)
    make_cut_scenes(write)
