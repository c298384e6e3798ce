#!/usr/bin/env python3
"""Writes the race content: the five circuit descriptions, the level table, the vehicle and
opponent-group templates and the racing gameplay scene. Run from anywhere; it writes under the
repository's content/ folder. The geometry itself is built at run time by TrackBuilder from the
descriptions, so everything here stays small and readable. --out DIR writes into DIR instead
(the content check compares a fresh run with what is committed)."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_io  # noqa: E402
from gameplay_scene import make_level_button, make_scene  # noqa: E402
from levels import make_levels  # noqa: E402
from opponent_templates import make_opponents  # noqa: E402
from player_templates import make_vehicles  # noqa: E402
from tracks import make_tracks  # noqa: E402

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", help="the content folder to write into (default: the repository's content/)")
    arguments = parser.parse_args()
    if arguments.out:
        content_io.set_root(arguments.out)
    make_tracks()
    make_levels()
    templates = {}
    templates.update(make_vehicles())
    templates.update(make_opponents())
    make_level_button()
    make_scene(templates)
