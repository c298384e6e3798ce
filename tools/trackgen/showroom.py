#!/usr/bin/env python3
"""Writes the "Showroom" scene: every vehicle family on a studio floor with its rider, the
first one close to the camera. It is where the generated models are looked at (and the
close-up screenshot is taken); nothing drives, so every pose is the one at rest."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_io import write  # noqa: E402
from looks import PAINTS, SUITS, body, rider  # noqa: E402

FAMILIES = ["sport", "cross", "cruiser", "cafe", "hyper", "chopper", "rally", "quad", "quadsport", "cargo"]


def stand(k, family):
    # A row running away from the camera, the first bike side on to it.
    paint = PAINTS[(k * 5) % len(PAINTS)]
    return {"name": f"Stand {family}", "position": [3.2 * k, 0, 2.2 * k], "rotation": [0, 0, 0],
            "children": [body(family, paint), rider(family, SUITS[k % len(SUITS)], PAINTS[(k * 5 + 3) % len(PAINTS)])]}


def make_showroom():
    write("scenes/Showroom.json", {
        "comment": "Made by tools/trackgen/showroom.py: every vehicle family with its rider, at rest.",
        "objects": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [-3.2, 1.35, 1.9], "rotation": [9, 118, 0],
             "components": [{"type": "Camera", "fieldOfView": 45, "far": 400}]},
            {"name": "Sun", "rotation": [48, -40, 0], "components": [{"type": "DirectionalLight"}]},
            {"name": "Floor", "position": [0, -0.5, 0], "components": [
                {"type": "ProceduralMesh", "shape": "Box", "size": [200, 1, 200], "vertexColor": [0.42, 0.44, 0.47, 1]}]},
            backdrop(),
            *[stand(k, family) for k, family in enumerate(FAMILIES)]]})


def backdrop():
    """Trackside props behind the first bike, as the camera sees it: pines, a banner, tyres."""
    # The camera looks along (0.88, -0.47) past the first bike; rows run across that line.
    props = [{"kind": "pine" if k % 3 else "tree", "position": [round(26 + 1.9 * (k - 4), 1), 0, round(-14 + 3.5 * (k - 4), 1)],
              "size": 11 + (k * 5) % 6, "variant": k} for k in range(9)]
    props += [{"kind": "banner", "position": [10.6, 0, -5.6], "yaw": -62, "size": 5, "paint": "#f5a623"},
              {"kind": "tyres", "position": [5.2, 0, -5.1], "yaw": 28, "size": 4, "paint": "#e53935"},
              {"kind": "barrier", "position": [9.8, 0, -0.7], "yaw": 28, "size": 8}]
    return {"name": "Backdrop", "components": [{"type": "PropSet", "props": props}]}


if __name__ == "__main__":
    make_showroom()
