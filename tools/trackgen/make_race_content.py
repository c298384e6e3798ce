#!/usr/bin/env python3
"""Writes the race content: the five circuit descriptions, the level table, the vehicle and
opponent-group templates and the racing gameplay scene. Run from anywhere; it writes under the
repository's content/ folder. The geometry itself is built at run time by TrackBuilder from the
descriptions, so everything here stays small and readable."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay_scene import make_level_button, make_scene  # noqa: E402
from levels import make_levels  # noqa: E402
from opponent_templates import make_opponents  # noqa: E402
from player_templates import make_vehicles  # noqa: E402
from tracks import make_tracks  # noqa: E402

if __name__ == "__main__":
    make_tracks()
    make_levels()
    templates = {}
    templates.update(make_vehicles())
    templates.update(make_opponents())
    make_level_button()
    make_scene(templates)
