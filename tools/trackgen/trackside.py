"""What stands beside each circuit: a cheering crowd by the start straight, confetti that bursts
when the player crosses the line, a catch volume under the ground that puts a rider who fell out
of the world back on the track, and the generated scenery (TrackScenery)."""
import math

from surface_dressing import surface_dressing
from tracks import TRACKS, track_points

SUIT_COLOURS = ["#d7261e", "#1e63d7", "#f2b705", "#1a9e4b", "#f5f5f5", "#ff7f11"]


def start_frame(points):
    """The line's position, its flat driving direction and its flat right, from the first control
    point (the start and finish sit there) and its neighbours."""
    x, h, z, _ = points[0]
    ax, _, az, _ = points[-1]
    bx, _, bz, _ = points[1]
    dx, dz = bx - ax, bz - az
    length = math.hypot(dx, dz) or 1.0
    forward = (dx / length, dz / length)
    right = (forward[1], -forward[0])  # (z, -x) turns the driving direction to the right
    return (x, h, z), forward, right


def crowd(origin, forward, right, width):
    """Two rows of spectators beside the start straight, bobbing as they cheer."""
    x, h, z = origin
    side = width * 0.5 + 9
    people = []
    for row in range(2):
        for k in range(12):
            along = (k - 5.5) * 2.2
            out = side + row * 2.5
            people.append({"name": f"Fan {row}-{k}",
                           "position": [round(x + right[0] * out + forward[0] * along, 2), round(h + 0.9 + row * 0.8, 2),
                                        round(z + right[1] * out + forward[1] * along, 2)],
                           "components": [{"type": "ProceduralMesh", "shape": "Capsule", "radius": 0.35, "height": 1.7},
                                          {"type": "MeshRenderer", "color": SUIT_COLOURS[(row * 5 + k) % 6]}]})
    heading = math.degrees(math.atan2(forward[0], forward[1]))
    stand = {"name": "Stand", "position": [round(x + right[0] * (side + 1.2), 2), round(h + 0.25, 2),
                                           round(z + right[1] * (side + 1.2), 2)],
             "rotation": [0, round(heading, 2), 0],
             "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [6, 0.5, 28]},
                            {"type": "MeshRenderer", "color": "#7a7f87"}]}
    cheer = {"name": "Cheer", "length": 0.8, "wrap": "loop",
             "curves": [{"path": "", "property": "position", "interpolation": "smooth", "relative": True,
                         "keys": [[0, [0, 0, 0]], [0.4, [0, 0.35, 0]], [0.8, [0, 0, 0]]]}]}
    return {"name": "Crowd", "children": [stand, {
        "name": "Fans", "components": [{"type": "ClipPlayer", "defaultClip": "Cheer", "clips": [cheer]},
                                       {"type": "CrowdHandling"}],
        "children": people}]}


def confetti(origin, forward, right, width, path):
    """A volume across the road at the line and two confetti bursts, one on each side."""
    x, h, z = origin
    heading = math.degrees(math.atan2(forward[0], forward[1]))
    bursts = []
    for k, sign in enumerate((-1, 1)):
        out = sign * (width * 0.5 + 1.5)
        bursts.append({"name": f"Burst {k}", "active": False,
                       "position": [round(x + right[0] * out, 2), round(h + 0.5, 2), round(z + right[1] * out, 2)],
                       "rotation": [-90, 0, 0],
                       "components": [{"type": "ParticleSystem", "looping": False, "duration": 3, "burstCount": 120,
                                       "emissionRate": 0, "lifetime": 2.5, "speed": 11, "spreadAngle": 30,
                                       "gravity": 0.35, "drag": 0.6, "startSize": 0.25, "endSize": 0.2,
                                       "startColor": "#ffd700", "endColor": "#e7548000"}]})
    # Layer 9, the track volumes' own: a trigger there does not test itself against the road.
    return {"name": "Confetti", "layer": 9, "position": [x, round(h + 2, 2), z], "rotation": [0, round(heading, 2), 0],
            "components": [{"type": "BoxCollider", "size": [width + 2, 4, 2], "isTrigger": True},
                           {"type": "ConfietieTrigger", "Confetie": [f"{path}/Confetti/Burst {k}" for k in range(2)]}],
            "children": bursts}


def fall_catcher(points, width):
    """A wide trigger well under the ground: a rider who drops out of the world lands in it."""
    xs = [p[0] for p in points]
    zs = [p[2] for p in points]
    low = min(p[1] for p in points)
    size = [round(max(xs) - min(xs) + 2 * 150 + 200, 1), 10, round(max(zs) - min(zs) + 2 * 150 + 200, 1)]
    return {"name": "FallCatcher", "layer": 9, "position": [round((max(xs) + min(xs)) / 2, 2), round(low - 40, 2),
                                                round((max(zs) + min(zs)) / 2, 2)],
            "components": [{"type": "BoxCollider", "size": size, "isTrigger": True}, {"type": "RespawnTrigger"}]}


def trackside(index, path):
    """The trackside children of track `index`, whose root object is at `path`."""
    plan = TRACKS[index]
    points = track_points(plan)
    origin, forward, right = start_frame(points)
    # The generated dressing: trees, rocks, barriers, grandstands, the gantry and banners.
    scenery = {"name": "Scenery", "components": [{"type": "TrackScenery"}]}
    return [crowd(origin, forward, right, plan["width"]), confetti(origin, forward, right, plan["width"], path),
            fall_catcher(points, plan["width"]), scenery, *surface_dressing(index, path)]
