"""What a circuit's surface and roadside add to the ride: mud patches over the road's edge on
the outside of the sharpest bends (they slow a rider who runs wide, spray dirt and splash the
screen), warning signs before those bends and over the bumps, and marshals who step out by the
first bend only while the player passes."""
import math

from tracks import TRACKS, track_points

# How many bends get mud, and how many are signed.
MUD_BENDS = 3
SIGNED_BENDS = 4
# A crest or dip sharper than this (metres of height change per control point, second
# difference) is signed as bumpy road.
BUMP = 2.5
# The layers of the track's ground and of its trigger volumes (TrackBuilder).
GROUND_LAYER, VOLUME_LAYER = 10, 9


def _frame(points, k):
    """Position, flat forward and flat right at control point k (the centre line passes through it)."""
    n = len(points)
    x, h, z, bank = points[k % n]
    ax, _, az, _ = points[(k - 1) % n]
    bx, _, bz, _ = points[(k + 1) % n]
    dx, dz = bx - ax, bz - az
    length = math.hypot(dx, dz) or 1.0
    forward = (dx / length, dz / length)
    return (x, h, z), forward, (forward[1], -forward[0]), bank


def _turn(points, k):
    """The heading change at control point k, radians; positive turns right."""
    n = len(points)
    a, b, c = points[(k - 1) % n], points[k % n], points[(k + 1) % n]
    h1 = math.atan2(b[0] - a[0], b[2] - a[2])
    h2 = math.atan2(c[0] - b[0], c[2] - b[2])
    return (h2 - h1 + math.pi) % (2 * math.pi) - math.pi


def sharpest_bends(points, count):
    """The control points of the sharpest bends, at least four points apart, away from the grid."""
    n = len(points)
    order = sorted(range(3, n - 2), key=lambda k: -abs(_turn(points, k)))
    chosen = []
    for k in order:
        if all(min(abs(k - c), n - abs(k - c)) >= 4 for c in chosen):
            chosen.append(k)
        if len(chosen) == count:
            break
    return sorted(chosen)


def _heading(forward):
    return round(math.degrees(math.atan2(forward[0], forward[1])), 2)


def _on_road(origin, right, bank, lateral, up=0.0):
    """A point `lateral` metres right of the centre line (on the banked road surface), `up` above it."""
    x, h, z = origin
    return [round(x + right[0] * lateral, 2), round(h - lateral * math.sin(math.radians(bank)) + up, 3),
            round(z + right[1] * lateral, 2)]


def mud_patch(name, path, points, k, width, side=None):
    """A patch of mud straddling the road's outside edge at bend k: seen by the bike's surface
    probe as "mud", and a "Dirt" volume that sprays and splashes the rider's screen."""
    origin, forward, right, bank = _frame(points, k)
    if side is None:
        side = -1 if _turn(points, k) > 0 else 1  # the outside of a right-hander is its left
    lateral = side * (width * 0.5 - 0.9)
    size = [3.6, 0.05, 14.0]
    here = f"{path}/{name}"
    spray = {"name": "Spray", "active": False, "position": [0, 0.3, 0], "rotation": [-70, 0, 0],
             "components": [{"type": "ParticleSystem", "looping": True, "duration": 2, "emissionRate": 90,
                             "burstCount": 30, "lifetime": 0.9, "speed": 6, "spreadAngle": 35,
                             "emitterRadius": 1.2, "gravity": 1.0, "drag": 0.5, "startSize": 0.35,
                             "endSize": 0.8, "startColor": "#5d4037e0", "endColor": "#8d6e4a00",
                             "texture": "generated/textures/dust.png"}]}
    return {"name": name, "tag": "mud", "layer": VOLUME_LAYER,
            "position": _on_road(origin, right, bank, lateral, 0.01),
            "rotation": [0, _heading(forward), -bank],
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": size},
                           {"type": "MeshRenderer", "texture": "generated/textures/mud.png", "castShadows": False},
                           # A trigger, so it adds no step for the wheels, on the volumes' layer, so it is
                           # never tested against the road and terrain meshes (that cost six times the
                           # headless race); the bike's probe looks at this layer too.
                           {"type": "BoxCollider", "size": [size[0], 0.3, size[2]], "isTrigger": True}],
            "children": [{"name": "Splash", "tag": "Dirt", "layer": VOLUME_LAYER,
                          "components": [{"type": "BoxCollider", "size": [size[0], 3, size[2]], "isTrigger": True},
                                         {"type": "DirtTrigger", "Effect": f"{here}/Splash/Spray"}],
                          "children": [spray]}]}


def sign_volume(name, points, k, width, flags):
    """A volume across the road at control point k that flashes a road sign on the HUD."""
    origin, forward, _, _ = _frame(points, k)
    return {"name": name, "layer": VOLUME_LAYER, "position": [origin[0], round(origin[1] + 2, 2), origin[2]],
            "rotation": [0, _heading(forward), 0],
            "components": [{"type": "BoxCollider", "size": [width + 4, 5, 2], "isTrigger": True},
                           {"type": "showDirectionIndication", **flags}]}


def road_signs(points, width):
    n = len(points)
    signs = []
    for k in sharpest_bends(points, SIGNED_BENDS):
        flag = "isRightTurn" if _turn(points, k) > 0 else "isLeftTurn"
        signs.append(sign_volume(f"Sign {len(signs)}", points, k - 2, width, {flag: True}))
    for k in range(4, n - 2):
        if abs(points[k + 1][1] - 2 * points[k][1] + points[k - 1][1]) > BUMP and len(signs) < SIGNED_BENDS + 2:
            signs.append(sign_volume(f"Sign {len(signs)}", points, k - 1, width, {"isBumpyRoad": True}))
    return signs


def marshals(path, points, width):
    """Two flag marshals by the first signed bend, shown while the player rides by."""
    k = sharpest_bends(points, 1)[0]
    origin, forward, right, bank = _frame(points, k)
    here = f"{path}/Marshals"
    figures = []
    for m, along in enumerate((-4.0, 4.0)):
        lateral = width * 0.5 + 3.5
        x, h, z = origin
        figures.append({"name": f"Marshal {m}", "active": False,
                        "position": [round(x + right[0] * lateral + forward[0] * along, 2), round(h + 0.9, 2),
                                     round(z + right[1] * lateral + forward[1] * along, 2)],
                        "components": [{"type": "ProceduralMesh", "shape": "Capsule", "radius": 0.35, "height": 1.8},
                                       {"type": "MeshRenderer", "color": "#ff7f11"}],
                        "children": [{"name": "Flag", "position": [0, 1.1, 0.3],
                                      "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [0.05, 0.6, 0.9]},
                                                     {"type": "MeshRenderer", "color": "#f2b705"}]}]})
    before, forward_before, _, _ = _frame(points, k - 1)
    return {"name": "Marshals", "children": [
        {"name": "Approach", "layer": VOLUME_LAYER, "position": [before[0], round(before[1] + 2, 2), before[2]],
         "rotation": [0, _heading(forward_before), 0],
         "components": [{"type": "BoxCollider", "size": [width + 4, 5, 2], "isTrigger": True},
                        {"type": "PropsActivator", "ObjectToActivate": [f"{here}/Marshal {m}" for m in range(2)]}]},
        *figures]}


def surface_dressing(index, path):
    """The mud, signs and marshals of track `index`, whose root object is at `path`."""
    plan = TRACKS[index]
    points = track_points(plan)
    width = plan["width"]
    mud = [mud_patch(f"Mud {m}", f"{path}/Mud", points, k, width)
           for m, k in enumerate(sharpest_bends(points, MUD_BENDS))]
    # And a puddle by each edge of the start straight, a little way past the line.
    mud += [mud_patch(f"Mud {len(mud) + m}", f"{path}/Mud", points, 2, width, side) for m, side in enumerate((-1, 1))]
    return [{"name": "Mud", "children": mud}, {"name": "RoadSigns", "children": road_signs(points, width)},
            marshals(path, points, width)]
