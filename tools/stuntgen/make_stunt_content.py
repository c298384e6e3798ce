#!/usr/bin/env python3
"""Writes the stunt content: the "StuntMode" scene with its thirty levels, built from the compact
level lines in stunt_levels.py. Run from anywhere; it writes under the repository's content/ folder.
--out DIR writes into DIR instead (the content check compares a fresh run with what is committed)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import stunt_io  # noqa: E402
from stunt_scene import make_scene  # noqa: E402

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", help="the content folder to write into (default: the repository's content/)")
    arguments = parser.parse_args()
    if arguments.out:
        stunt_io.set_root(arguments.out)
    make_scene()
