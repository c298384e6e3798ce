"""The single opponents of the race against one opponent: one list per roster and kind. Each is
a navigation agent sent round the course to the line; the race set-up holds its speed at 0 until
the start signal. The path follower only keeps the pace the set-up draws for it: it never moves
the opponent, which would fight the agent."""
from content_io import write
from looks import PAINTS, SUITS, body, rider

# The rivals' names: the garage's roulette draws one and the race's result panel names it.
RIVALS = ["MARCO", "KENJI", "LENA", "DIEGO", "AISHA", "TOMAS"]

ROSTERS = [("AI_Multiplayer", "MpBike", "sport", 0), ("Super_AI_Multiplayer", "MpSuperBike", "cruiser", 3),
           ("AI_MultiplayerQuadBike", "MpQuad", "quad", 6), ("super_AI_MultiplayerQuadBike", "MpSuperQuad", "quad", 9)]


def opponent(name, shape, paint, suit, number):
    return {"name": name, "components": [
        # Quick to speed up and to turn: a racer, not a walker; it does not brake for the line.
        {"type": "NavMeshAgent", "speed": 0, "acceleration": 40, "angularSpeed": 360, "radius": 0.9,
         "height": 2, "autoBraking": False},
        {"type": "Navmesh_desitinationSetting", "wheels": ["#wheel0", "#wheel1"], "wheelRadius": 0.35},
        {"type": "WaypointPathFollower", "enabled": False, "speed": 0, "loop": False},
        # Not part of an opponent group, so it brings its own minimap arrow.
        {"type": "MapItem", "iconColor": [1, 0.15, 0.1, 1]},
        {"type": "RacerLivery", "shape": shape, "paint": paint, "suit": suit, "number": number}],
        # The agent stands on the road surface.
        "children": [{"name": "Look", "children": [body(shape, paint), rider(shape, suit, PAINTS[(number + 5) % 12]),
                                                   wheel(0, 0.72), wheel(1, -0.72)]}]}


def wheel(k, ahead):
    # The agent's wheel spinners; the generated model's own wheels roll with the distance it covers.
    return {"name": f"Wheel {k}", "id": f"wheel{k}", "position": [0, 0.33, ahead]}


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
