"""The twenty side-on adventure levels. A level is a ground profile (a polyline in the x-y plane
built from pieces: flats, hills, ramps with gaps, bumps) plus what sits on it: logs, crates,
see-saws, checkpoints, camera-turn volumes and the "FinishNew" finish. Difficulty rises with
the level: higher hills, wider gaps, more and bigger obstacles."""
import math
import random

DEPTH = 6.0        # how wide (z) the ground is
THICKNESS = 1.0
GROUND = [0.42, 0.33, 0.22, 1]
GRASS = [0.36, 0.62, 0.27, 1]
WOOD = [0.55, 0.36, 0.18, 1]
CRATE = [0.72, 0.52, 0.25, 1]
STEEL = [0.5, 0.52, 0.56, 1]
FLAG_RED = [0.9, 0.15, 0.12, 1]
LOOP_STEEL = [0.78, 0.3, 0.2, 1]
LOOP_DEPTH = 3.0
LOOP_THICKNESS = 0.4
LOOP_PIECES = 32
LOOPS_FROM = 5     # the first level (from 0) with a loop


class Profile:
    def __init__(self):
        self.points = [(-20.0, 0.0), (0.0, 0.0)]
        self.breaks = set()   # indices i where the segment points[i] -> points[i+1] is a gap
        self.things = []
        self.checkpoints = []
        self.camera_turns = []

    @property
    def end(self):
        return self.points[-1]

    def height_at(self, x):
        for (x0, y0), (x1, y1) in zip(self.points, self.points[1:]):
            if x0 <= x <= x1 and x1 > x0:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return self.end[1]

    def line_to(self, x, y):
        self.points.append((round(x, 3), round(y, 3)))

    def flat(self, length):
        x, y = self.end
        self.line_to(x + length, y)

    def hill(self, length, height, steps=8):
        x0, y0 = self.end
        for k in range(1, steps + 1):
            t = k / steps
            self.line_to(x0 + length * t, y0 + height * (1 - math.cos(2 * math.pi * t)) / 2)

    def slope(self, length, rise, steps=4):
        x0, y0 = self.end
        for k in range(1, steps + 1):
            t = k / steps
            self.line_to(x0 + length * t, y0 + rise * (1 - math.cos(math.pi * t)) / 2)

    def ramp_gap(self, ramp, height, gap, land_drop=0.0):
        """A kicker of `height` over `ramp` metres, a gap of `gap` metres, and a landing slope."""
        x0, y0 = self.end
        for k in range(1, 5):
            t = k / 4
            self.line_to(x0 + ramp * t, y0 + height * t * t)
        self.breaks.add(len(self.points) - 1)
        x, y = self.end
        landing_top = y - 0.2
        self.line_to(x + gap, landing_top)
        self.line_to(x + gap + 6, y0 - land_drop)

    def bumps(self, count, height, spacing=3.0):
        for _ in range(count):
            self.hill(spacing, height, steps=4)

    def log(self, x, radius):
        self.things.append(("log", x, radius))

    def crate(self, x, size, stack=1):
        self.things.append(("crate", x, size, stack))

    def seesaw(self, length=7.0):
        x, y = self.end
        self.things.append(("seesaw", x + length / 2, length))
        self.flat(length)

    def loop(self, radius):
        """A run-in downhill and a full loop standing on flat ground."""
        self.slope(12, -1.5)
        x, y = self.end
        self.flat(8)
        self.things.append(("loop", x + 8 + radius, radius))
        self.flat(2 * radius + 10)

    def checkpoint(self):
        self.checkpoints.append(self.end[0] + 2)

    def camera_turn(self, right):
        self.camera_turns.append((self.end[0], right))


def build(index):
    """Level `index` (0-19) as a profile; the same index always gives the same level."""
    rng = random.Random(1009 + index * 31)
    d = index / 19.0
    p = Profile()
    p.flat(14)
    sections = 5 + index // 2
    loop_sections = {sections // 2} if index < 12 else {sections // 3, sections - 2}
    for s in range(sections):
        kind = rng.choice(["hill", "hill", "bumps", "ramp", "logs", "crates"] + (["seesaw"] if index >= 4 else []))
        if s == 0 and index < 3:
            kind = "hill"
        if index >= LOOPS_FROM and s in loop_sections:
            kind = "loop"
        if kind == "loop":
            p.loop(3.2 + 0.8 * d)
        elif kind == "hill":
            p.hill(16 + rng.uniform(0, 8), 1.2 + 3.5 * d + rng.uniform(0, 1.0))
        elif kind == "bumps":
            p.bumps(2 + int(3 * d), 0.35 + 0.5 * d)
        elif kind == "ramp":
            if index >= 2 and rng.random() < 0.5:
                p.camera_turn(right=rng.random() < 0.5)
            p.ramp_gap(6 + 2 * d, 1.0 + 2.2 * d, 2.5 + 7.0 * d, land_drop=0.6 * d)
        elif kind == "logs":
            for k in range(1 + int(2 * d)):
                x, _ = p.end
                p.log(x + 7 + 4 * k, 0.18 + 0.22 * d)
            p.flat(10 + 4 * int(2 * d))
        elif kind == "crates":
            x, _ = p.end
            p.crate(x + 4, 0.4 + 0.25 * d, stack=1 + (1 if index >= 10 else 0))
            p.flat(8)
            # A pushed crate must not wedge against what comes next.
            p.slope(8, -0.6)
        elif kind == "seesaw":
            p.flat(2)
            p.seesaw(6 + 2 * d)
        p.flat(5 + rng.uniform(0, 3))
        if s in (sections // 3, 2 * sections // 3) and s > 0:
            p.checkpoint()
            p.flat(4)
        if p.end[1] > 6 or (p.end[1] > 2 and rng.random() < 0.5):
            p.slope(10, -min(p.end[1], 3 + 2 * d))
    p.flat(12)
    finish_x = p.end[0] - 6
    p.flat(25)
    return p, finish_x


# --- scene objects


def segment(name, a, b, color=GROUND, thickness=THICKNESS):
    (x0, y0), (x1, y1) = a, b
    length = math.hypot(x1 - x0, y1 - y0) + 0.08
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
    cx, cy = (x0 + x1) / 2 - nx * thickness / 2, (y0 + y1) / 2 - ny * thickness / 2
    return {"name": name, "tag": "Street", "position": [round(cx, 3), round(cy, 3), 0], "rotation": [0, 0, round(angle, 3)],
            "components": [{"type": "BoxCollider", "size": [round(length, 3), thickness, DEPTH], "friction": 1.0},
                           {"type": "ProceduralMesh", "shape": "Box", "size": [round(length, 3), thickness, DEPTH],
                            "vertexColor": color}],
            "children": [{"name": "Grass", "position": [0, thickness / 2 + 0.02, 0], "components": [
                {"type": "ProceduralMesh", "shape": "Box", "size": [round(length, 3), 0.06, DEPTH + 0.02],
                 "vertexColor": GRASS}]}]}


def log(name, x, y, radius):
    return {"name": name, "tag": "Street", "position": [x, round(y + radius * 0.7, 3), 0], "rotation": [90, 0, 0],
            "components": [{"type": "CapsuleCollider", "radius": radius, "height": DEPTH, "direction": 1},
                           {"type": "ProceduralMesh", "shape": "Cylinder", "radius": radius, "height": DEPTH - 1,
                            "vertexColor": WOOD}]}


def crate(name, x, y, size):
    return {"name": name, "tag": "obstacles", "position": [x, round(y + size / 2 + 0.01, 3), 0], "components": [
        {"type": "RigidBody", "mass": 3, "constraints": (1 << 3) | (1 << 4) | (1 << 5)},
        {"type": "BoxCollider", "size": [size, size, size], "friction": 0.3},
        {"type": "ProceduralMesh", "shape": "Box", "size": [size, size, size], "vertexColor": CRATE}]}


def seesaw(name, x, y, length):
    height = 0.9
    return {"name": name, "position": [x, y, 0], "children": [
        {"name": "Stand", "tag": "Street", "position": [0, height / 2, 0], "components": [
            {"type": "ProceduralMesh", "shape": "Ramp", "size": [0.8, height, 2.0], "vertexColor": STEEL}]},
        {"name": "Plank", "tag": "Street", "position": [0, height + 0.12, 0], "rotation": [0, 0, 9], "components": [
            {"type": "RigidBody", "mass": 45, "angularDrag": 0.5, "constraints": (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5)},
            {"type": "BoxCollider", "size": [length, 0.22, 3.0], "friction": 1.0},
            {"type": "ProceduralMesh", "shape": "Box", "size": [length, 0.22, 3.0], "vertexColor": WOOD},
            {"type": "HingeJoint", "axis": [0, 0, 1], "useLimits": True, "limits": {"min": -14, "max": 14}}]}]}


def loop(name, x, y, radius, path):
    """A loop whose climb and descent are shown in turn by the volumes before it and at its top
    (LoopSwitch): the way in runs under the descent and the way out over the start of the climb.
    The volumes are tagged "LoopSwitch" so the rider's body does not take them for a crash."""
    here = f"{path}/{name}"

    def piece(k):
        a, b = (math.radians(-90 + 360 * (k + j) / LOOP_PIECES) for j in (0, 1))
        made = segment(f"Piece {k}", (radius * math.cos(a), radius + radius * math.sin(a)),
                       (radius * math.cos(b), radius + radius * math.sin(b)), color=LOOP_STEEL, thickness=LOOP_THICKNESS)
        del made["children"]
        for component in made["components"]:
            component["size"][2] = LOOP_DEPTH
        return made

    def half(part, first, active):
        # Only the colliders come and go: the loop looks whole all the time.
        pieces = [piece(k) for k in range(first, first + LOOP_PIECES // 2)]
        for made in pieces:
            made["components"] = made["components"][:1]
        return {"name": part, "active": active, "children": pieces}

    def look():
        pieces = [piece(k) for k in range(LOOP_PIECES)]
        for made in pieces:
            made["components"] = made["components"][1:]
            del made["tag"]
        return {"name": "Look", "children": pieces}

    def volume(part, at, size, **switch):
        return {"name": part, "tag": "LoopSwitch", "position": at, "components": [
            {"type": "BoxCollider", "size": size, "center": [0, size[1] / 2, 0], "isTrigger": True},
            {"type": "LoopSwitch", **switch}]}

    climb, descent = f"{here}/Climb", f"{here}/Descent"
    return {"name": name, "position": [x, y, 0], "children": [
        look(), half("Climb", 0, True), half("Descent", LOOP_PIECES // 2, False),
        volume("Way In", [-radius - 2.5, 0, 0], [1.0, 3.0, DEPTH], show=[climb], hide=[descent], loopStart=True),
        volume("Top", [0, 2 * radius - 2.6, 0], [1.2, 2.4, DEPTH], show=[descent], hide=[climb]),
        volume("Way Out", [radius + 4, 0, 0], [1.0, 3.0, DEPTH], loopEnd=True)]}


def checkpoint(name, x, y, path):
    return {"name": name, "tag": "Checkpoint", "position": [x, y, 0], "components": [
        {"type": "BoxCollider", "size": [1.0, 6.0, DEPTH], "center": [0, 3, 0], "isTrigger": True},
        {"type": "AudioSource", "clip": "sounds/Coin2", "spatial": False},
        {"type": "Checkpoint", "objectToChangeColor": f"{path}/{name}/Flag"}],
        "children": [
            {"name": "Pole", "position": [0, 1.5, 2.2], "components": [
                {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 0.06, "height": 3.0, "vertexColor": STEEL}]},
            {"name": "Flag", "position": [0.45, 2.7, 2.2], "components": [
                {"type": "MeshRenderer"}, {"type": "ProceduralMesh", "shape": "Box", "size": [0.9, 0.55, 0.04], "vertexColor": FLAG_RED}]}]}


def camera_turn(name, x, y, right):
    return {"name": name, "tag": "cameraRotate", "position": [x, y, 0], "components": [
        {"type": "BoxCollider", "size": [1.0, 8.0, DEPTH], "center": [0, 4, 0], "isTrigger": True},
        {"type": "cameraRotateRightLeft", "right": right, "left": not right}]}


def finish(name, x, y):
    posts = [{"name": f"Post{k}", "position": [0, 2, z], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.25, 4, 0.25], "vertexColor": [0.95, 0.95, 0.95, 1]}]}
        for k, z in enumerate((-2.6, 2.6))]
    banner = {"name": "Banner", "position": [0, 4.1, 0], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.3, 0.6, 5.5], "vertexColor": [0.1, 0.1, 0.12, 1]}]}
    return {"name": name, "tag": "FinishNew", "position": [x, y, 0], "components": [
        {"type": "BoxCollider", "size": [1.0, 8.0, DEPTH], "center": [0, 4, 0], "isTrigger": True}],
        "children": posts + [banner]}


def level_object(index, root=None):
    """Level `index` as an object tree; paths inside it start at `root` (the level's own name when
    it is a template of its own)."""
    root = f"{root}/Level {index + 1}" if root else f"Level {index + 1}"
    p, finish_x = build(index)
    children = [{"name": "Start", "position": [0, 0.02, 0]}]
    for k, (a, b) in enumerate(zip(p.points, p.points[1:])):
        if k in p.breaks:
            continue
        children.append(segment(f"Ground {k}", a, b))
    for k, thing in enumerate(p.things):
        if thing[0] == "log":
            children.append(log(f"Log {k}", thing[1], p.height_at(thing[1]), thing[2]))
        elif thing[0] == "crate":
            _, x, size, stack = thing
            for level in range(stack):
                c = crate(f"Crate {k}.{level}", x, p.height_at(x) + level * size, size)
                children.append(c)
        elif thing[0] == "loop":
            children.append(loop(f"Loop {k}", thing[1], p.height_at(thing[1]), thing[2], root))
        elif thing[0] == "seesaw":
            children.append(seesaw(f"SeeSaw {k}", thing[1], p.height_at(thing[1]), thing[2]))
    for k, x in enumerate(p.checkpoints):
        children.append(checkpoint(f"Checkpoint {k + 1}", x, p.height_at(x), root))
    for k, (x, right) in enumerate(p.camera_turns):
        children.append(camera_turn(f"CameraTurn {k + 1}", x, p.height_at(x), right))
    children.append(finish("Finish", finish_x, p.height_at(finish_x)))
    low = min(y for _, y in p.points)
    length = p.end[0] + 20
    # Anything that falls off the course lands here: the rider touching it is a crash.
    children.append({"name": "FallCatcher", "position": [length / 2 - 20, low - 12, 0], "components": [
        {"type": "BoxCollider", "size": [length + 40, 4, 40], "isTrigger": True}]})
    # Far hills behind the course (no colliders), so the sky is not all there is.
    for k in range(int(length // 40) + 1):
        children.append({"name": f"Backdrop {k}", "position": [k * 40 - 10, low - 2, 28 + (k % 3) * 6],
                         "rotation": [0, 0, 0], "components": [
            {"type": "ProceduralMesh", "shape": "Sphere", "radius": 16 + (k * 7) % 9,
             "vertexColor": [0.33, 0.52, 0.3, 1] if k % 2 else [0.4, 0.58, 0.34, 1]}]})
    return {"name": f"Level {index + 1}", "children": children}


LEVEL_COUNT = 20


def level_template(k):
    """The name of level k's template."""
    return f"adventure/levels/Level{k + 1:02d}"


def make_levels(write):
    """Each level as a template of its own: the course scene creates only the one played, so a
    level loads in a few milliseconds instead of reading all twenty."""
    names = []
    for k in range(LEVEL_COUNT):
        level = level_object(k)
        level["comment"] = f"Adventure level {k + 1}."
        write(f"templates/{level_template(k)}.json", level, compact=True)
        names.append(level_template(k))
    return names
