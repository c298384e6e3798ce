"""The single opponents of the race against one opponent: one list per roster and kind. Each is
carried along the course by a path follower whose speed the race set-up holds at 0 until the
start signal."""
from content_io import write
from looks import PAINTS, SUITS, body, rider

ROSTERS = [("AI_Multiplayer", "MpBike", "sport", 0), ("Super_AI_Multiplayer", "MpSuperBike", "cruiser", 3),
           ("AI_MultiplayerQuadBike", "MpQuad", "quad", 6), ("super_AI_MultiplayerQuadBike", "MpSuperQuad", "quad", 9)]


def opponent(name, shape, paint, suit, number):
    return {"name": name, "components": [
        {"type": "WaypointPathFollower", "speed": 0, "loop": False, "turnSpeed": 180},
        # Not part of an opponent group, so it brings its own minimap arrow.
        {"type": "MapItem", "iconColor": [1, 0.15, 0.1, 1]},
        {"type": "RacerLivery", "shape": shape, "paint": paint, "suit": suit, "number": number}],
        # The path runs through the checkpoint centres, a metre above the road.
        "children": [{"name": "Look", "position": [0, -1, 0], "children": [body(shape, paint), rider(shape, suit)]}]}


def make_multiplayer_opponents():
    lists = {}
    for key, prefix, shape, seed in ROSTERS:
        lists[key] = []
        for k in range(3):
            name = f"opponents/{prefix}{k}"
            write(f"templates/{name}.json", opponent(f"{prefix}{k}", shape, PAINTS[(seed + 2 * k + 1) % 12],
                                                     SUITS[(seed + k) % 6], 90 + seed + k))
            lists[key].append(name)
    return lists
