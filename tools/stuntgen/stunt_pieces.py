"""Turns one level's sections into scene objects: decks and ramps (drawn boxes with box colliders),
the ride paths of loops and spirals, the stunt volumes, props, checkpoints and the finish.

Every level runs along +Z from z = 0 at x = 0 on decks DECK_HEIGHT above the scene's floor, so
one fail volume under the whole level catches every fall."""
import math

DECK_HEIGHT = 20.0
DECK_WIDTH = 8.0
THICKNESS = 0.6
GRAVITY = 9.81
# The extra downward pull on a rising bike, m/s² (CarRotate::kRiseCut).
RISE_CUT = 15.0
# A kicker's face angle, degrees.
KICKER_ANGLE = 18.0
# Where the autopilot aims to touch down past a gap's far edge, metres.
LANDING_MARGIN = 9.0
# The pace between the tricks, km/h.
CRUISE = 70
# The root of a vehicle rides this far above the surface on a ride path.
RIDE_HEIGHT = 0.5

GROUND_LAYER = 10
VOLUME_LAYER = 9

DECK = [0.36, 0.38, 0.42, 1]
STRIPE = [0.93, 0.55, 0.16, 1]
KICK = [0.95, 0.78, 0.2, 1]
LOOP = [0.2, 0.55, 0.9, 1]
SPIRAL = [0.62, 0.3, 0.85, 1]
BEAM = [0.55, 0.38, 0.22, 1]
PROP = [0.85, 0.2, 0.18, 1]
TILE = [0.62, 0.6, 0.55, 1]
PIT = [0.3, 0.22, 0.2, 1]
CHECK = [0.2, 0.85, 0.4, 1]
FINISH = [0.95, 0.95, 0.9, 1]


def r2(v):
    return round(v, 3)


def v3(x, y, z):
    return [r2(x), r2(y), r2(z)]


def jump_speed(height, gap, angle_degrees):
    """The take-off speed, km/h, that lands LANDING_MARGIN past a gap from a kicker `height` above the
    landing deck."""
    a = math.radians(angle_degrees)
    target = gap + LANDING_MARGIN
    low, high = 1.0, 80.0
    for _ in range(60):
        v = (low + high) / 2
        vy = v * math.sin(a)
        # Rising, the bike's air control pulls it down harder (CarRotate's rise cut).
        rise = GRAVITY + RISE_CUT
        up_time = vy / rise
        top = height + vy * vy / (2 * rise)
        t = up_time + math.sqrt(2 * top / GRAVITY)
        if v * math.cos(a) * t < target:
            low = v
        else:
            high = v
    # A margin for the speed the kicker's slope takes and for landing short of the model.
    return round(high * 3.6 * 1.10, 1)


class Level:
    def __init__(self, index, path):
        self.index = index
        self.path = path          # the level root's scene path
        self.z = 0.0
        self.h = DECK_HEIGHT
        self.children = []
        self.pace = []            # (z from which, km/h) for the autopilot
        self.spirals = []         # paths of the bike-only spiral sections
        self.checkpoints = 0
        self.count = {}
        # Where the rider last had to ride slowly, and how fast: a kicker needs a run-up from there.
        self.run_from = 0.0
        self.run_speed = 0.0

    def slowed(self, kmh):
        """A section that holds the rider to `kmh` ends here."""
        self.run_from = self.z
        self.run_speed = kmh

    def name(self, kind):
        k = self.count.get(kind, 0)
        self.count[kind] = k + 1
        return f"{kind} {k}"

    def add(self, o):
        self.children.append(o)
        return f"{self.path}/{o['name']}"

    def set_pace(self, kmh, z=None, lane=0.0):
        self.pace.append((r2(self.z if z is None else z), kmh, lane))

    # --- geometry
    def slab(self, kind, z0, y0, z1, y1, width=DECK_WIDTH, color=DECK, x=0.0, tag="Street", extra=()):
        """A drawn and solid plank whose top runs from (z0, y0) to (z1, y1) down the middle."""
        length = math.hypot(z1 - z0, y1 - y0)
        angle = math.atan2(y1 - y0, z1 - z0)
        zc = (z0 + z1) / 2 + math.sin(angle) * THICKNESS / 2
        yc = (y0 + y1) / 2 - math.cos(angle) * THICKNESS / 2
        o = {"name": self.name(kind), "tag": tag, "layer": GROUND_LAYER, "position": v3(x, yc, zc),
             "rotation": [r2(-math.degrees(angle)), 0, 0],
             "components": [{"type": "ProceduralMesh", "shape": "Box", "size": v3(width, THICKNESS, length),
                             "vertexColor": color},
                            {"type": "BoxCollider", "size": v3(width, THICKNESS, length)}, *extra]}
        return o

    def deck(self, length, width=DECK_WIDTH, color=DECK):
        self.add(self.slab("Deck", self.z, self.h, self.z + length, self.h, width, color))
        self.z += length

    def volume(self, kind, position, size, components, rotation=(0, 0, 0), children=()):
        o = {"name": self.name(kind), "layer": VOLUME_LAYER, "position": position, "rotation": list(rotation),
             "components": [{"type": "BoxCollider", "size": size, "isTrigger": True}, *components]}
        if children:
            o["children"] = list(children)
        return self.add(o)

    def pace_marker(self, kmh):
        self.set_pace(kmh)


def kicker(level, height, gap, volume=None):
    """A jump ramp, its gap and the start of the landing deck; `volume` (kind, components) sits on its lip."""
    length = height / math.tan(math.radians(KICKER_ANGLE))
    speed = jump_speed(height, gap, KICKER_ANGLE)
    # The run-up from the last slow section, at a bike's modest 2.5 m/s²; the deck grows when the
    # level line leaves too little of it.
    run_up = max(40.0, ((speed / 3.6) ** 2 - (level.run_speed / 3.6) ** 2) / (2 * 2.5))
    if level.z - level.run_from < run_up:
        level.deck(run_up - (level.z - level.run_from))
    level.set_pace(speed, level.z - run_up)
    z0, z1 = level.z, level.z + length
    level.add(level.slab("Kicker", z0, level.h, z1, level.h + height, color=KICK))
    # The ramp's side stripes tell the kicker from the road at a glance.
    for side in (-1, 1):
        level.add({"name": level.name("Stripe"), "position": v3(side * (DECK_WIDTH / 2 + 0.15), level.h + height / 2, (z0 + z1) / 2),
                   "components": [{"type": "ProceduralMesh", "shape": "Box", "size": v3(0.3, height + 0.2, length),
                                   "vertexColor": STRIPE}]})
    if volume:
        kind, components = volume
        # Just past the lip, in the air: a flip started with the wheels on the ramp is braked by it.
        level.volume(kind, v3(0, level.h + height + 1.2, z1 + 1.2), v3(DECK_WIDTH, 3.4, 1.4), components)
    level.z = z1 + gap
    level.set_pace(CRUISE, level.z + 10)
    # The next run-up starts where the cruise does, past the landing.
    level.run_from, level.run_speed = level.z + 10, CRUISE


def loop(level, radius):
    """A loop ridden on its path: the entry volume hands the vehicle to the path, which carries it
    round the ring and puts it back on the deck beyond with the speed it came in at."""
    level.set_pace(60, level.z - 30)
    entry = level.z + 2
    centre_z = level.z + 6
    base = level.h
    level.deck(12)
    segments = 24
    ring = []
    for k in range(segments):
        phi = 2 * math.pi * (k + 0.5) / segments
        out = radius + THICKNESS / 2
        z = centre_z + out * math.sin(phi)
        y = base + radius - out * math.cos(phi)
        ring.append({"name": f"Segment {k}", "position": v3(0, y, z), "rotation": [r2(-math.degrees(phi)), 0, 0],
                     "components": [{"type": "ProceduralMesh", "shape": "Box",
                                     "size": v3(5, THICKNESS, 2 * math.pi * radius / segments * 1.08),
                                     "vertexColor": LOOP}]})
    name = level.name("Loop")
    path = f"{level.path}/{name}"
    ride = radius - RIDE_HEIGHT
    points = [{"name": f"Point {k}", "position": v3(0, base + radius - ride * math.cos(2 * math.pi * k / 32),
                                                     centre_z + ride * math.sin(2 * math.pi * k / 32))}
              for k in range(33)]
    points.append({"name": "Point 33", "position": v3(0, base + RIDE_HEIGHT, centre_z + 4)})
    level.slowed(60)
    level.add({"name": name, "children": [
        {"name": "Ring", "children": ring},
        # The side view the ride is filmed from, drawn over the chase camera while the path runs.
        {"name": "SideCamera", "active": False, "position": v3(radius * 2.6 + 6, base + radius * 0.9, centre_z - radius * 0.4),
         "components": [{"type": "Camera", "fieldOfView": 55, "far": 3000, "depth": 4}]},
        {"name": "Path", "children": points},
        {"name": "Entry", "layer": VOLUME_LAYER, "position": v3(0, base + 1.5, entry),
         "components": [{"type": "BoxCollider", "size": [DECK_WIDTH, 3, 1], "isTrigger": True},
                        {"type": "SplineTrigger", "SpiralPath": f"{path}/Path", "SpiralPathATv": f"{path}/Path",
                         "Cam": f"{path}/SideCamera"}]}]})
    level.set_pace(CRUISE)


def spiral(level, radius, pitch, turns):
    """A corkscrew round the deck (the quad bike, which has no spiral, rides straight under it)."""
    level.set_pace(60, level.z - 30)
    start = level.z + 4
    base = level.h
    length = pitch * turns
    level.deck(length + 12)
    axis_y = base + radius
    name = level.name("Spiral")
    path = f"{level.path}/{name}"
    steps = int(24 * turns)
    segments = []
    for k in range(steps):
        phi = 2 * math.pi * turns * (k + 0.5) / steps
        out = radius + THICKNESS / 2
        x, y, z = out * math.sin(phi), axis_y - out * math.cos(phi), start + length * (k + 0.5) / steps
        # The plank's forward runs along the helix and its up points at the axis.
        tangent = (math.cos(phi) * 2 * math.pi * radius / pitch, math.sin(phi) * 2 * math.pi * radius / pitch, 1.0)
        pitch_deg = -math.degrees(math.atan2(tangent[1], math.hypot(tangent[0], tangent[2])))
        yaw_deg = math.degrees(math.atan2(tangent[0], tangent[2]))
        segments.append({"name": f"Segment {k}", "position": v3(x, y, z),
                         "rotation": [r2(pitch_deg), r2(yaw_deg), r2(-math.degrees(phi))],
                         "components": [{"type": "ProceduralMesh", "shape": "Box",
                                         "size": v3(4, THICKNESS, math.hypot(2 * math.pi * radius / steps * turns,
                                                                            length / steps) * 1.15),
                                         "vertexColor": SPIRAL}]})
    ride = radius - RIDE_HEIGHT
    count = int(32 * turns)
    points = [{"name": f"Point {k}", "position": v3(ride * math.sin(2 * math.pi * turns * k / count),
                                                     axis_y - ride * math.cos(2 * math.pi * turns * k / count),
                                                     start + length * k / count)} for k in range(count + 1)]
    points.append({"name": f"Point {count + 1}", "position": v3(0, base + RIDE_HEIGHT, start + length + 4)})
    level.add({"name": name, "children": [
        {"name": "Coil", "children": segments},
        {"name": "Path", "children": points},
        {"name": "Entry", "layer": VOLUME_LAYER, "position": v3(0, base + 1.5, start - 1),
         "components": [{"type": "BoxCollider", "size": [DECK_WIDTH, 3, 1], "isTrigger": True},
                        {"type": "SplineTriggerMy", "SpiralPath": f"{path}/Path",
                         # The longest the ride may take: the whole coil at the slowest ride speed.
                         "timeToRotate": r2(turns * math.hypot(2 * math.pi * radius, pitch) / 12 + 1)}]}]})
    level.spirals.append(path)
    level.set_pace(CRUISE)
    level.slowed(60)


def step(level, rise, length):
    level.set_pace(CRUISE if rise <= 0 else 80, level.z - 20)
    level.add(level.slab("Incline", level.z, level.h, level.z + length, level.h + rise, color=STRIPE))
    level.z += length
    level.h += rise
    level.set_pace(CRUISE)
    level.slowed(CRUISE)


def halfpipe(level, length):
    z0 = level.z
    level.deck(length)
    for side in (-1, 1):
        # A wall banked 55 degrees up from the deck's edge: riding up it turns the bike back in.
        level.add({"name": level.name("Wall"), "tag": "Street", "layer": GROUND_LAYER,
                   "position": v3(side * (DECK_WIDTH / 2 + 1.4), level.h + 1.6, z0 + length / 2),
                   "rotation": [0, 0, r2(side * 55)],
                   "components": [{"type": "ProceduralMesh", "shape": "Box", "size": v3(4.2, THICKNESS, length),
                                   "vertexColor": STRIPE},
                                  {"type": "BoxCollider", "size": v3(4.2, THICKNESS, length)}]})
    level.slowed(CRUISE)


def beam(level, length, width):
    level.set_pace(45 if width < 3 else 55, level.z - 20)
    level.add(level.slab("Beam", level.z, level.h, level.z + length, level.h, width, BEAM))
    level.z += length
    level.set_pace(CRUISE)
    level.slowed(45)


def sweeper(level, length):
    """A deck with a block sliding across it, out of phase with the rider's arrival."""
    z0 = level.z
    level.deck(length)
    blocks = max(1, int(length // 30))
    for k in range(blocks):
        z = z0 + length * (k + 0.5) / blocks
        level.add({"name": level.name("Sweeper"), "layer": GROUND_LAYER, "position": v3(0, level.h + 1.0, z),
                   "components": [{"type": "ProceduralMesh", "shape": "Box", "size": [2.2, 2, 2.2], "vertexColor": PROP},
                                  {"type": "BoxCollider", "size": [2.2, 2, 2.2]},
                                  {"type": "RigidBody", "isKinematic": True},
                                  {"type": "StuntPropMotion", "motion": "Sweep", "travel": [DECK_WIDTH / 2 + 1.5, 0, 0],
                                   "period": 3.2 + 0.4 * k, "phase": 0.25 * k}]})
    level.slowed(CRUISE)


def drop(level, length):
    """Tiles that fall away a moment after the rider reaches them: keep going. A run-up comes first,
    so a rider put back at a checkpoint just before them reaches them at speed."""
    level.deck(40)
    level.set_pace(85, level.z - 40)
    tiles = max(2, int(length // 10))
    size = length / tiles
    for k in range(tiles):
        z = level.z + size * (k + 0.5)
        level.add({"name": level.name("Tile"), "tag": "Street", "layer": GROUND_LAYER,
                   "position": v3(0, level.h - THICKNESS / 2, z),
                   "components": [{"type": "ProceduralMesh", "shape": "Box", "size": v3(DECK_WIDTH, THICKNESS, size - 0.15),
                                   "vertexColor": TILE},
                                  {"type": "BoxCollider", "size": v3(DECK_WIDTH, THICKNESS, size - 0.15)},
                                  {"type": "RigidBody", "isKinematic": True},
                                  {"type": "StuntPropMotion", "motion": "Fall", "triggerDistance": r2(size / 2 + 1.5),
                                   "delay": 0.6}]})
    level.z += length
    level.set_pace(CRUISE)
    level.slowed(CRUISE)


def pit(level, length):
    """A trough on either side of a narrow lane down the middle: falling in puts the bike back at the
    last checkpoint without costing a life."""
    z0 = level.z
    lane = 3.5
    side = (DECK_WIDTH - lane) / 2
    level.set_pace(50, z0 - 20)
    level.add(level.slab("Lane", z0, level.h, z0 + length, level.h, lane, DECK))
    for s in (-1, 1):
        x = s * (lane + side) / 2
        level.add(level.slab("PitFloor", z0, level.h - 4, z0 + length, level.h - 4, side, PIT, x=x, tag="Untagged"))
        level.volume("Reset", v3(x, level.h - 3, z0 + length / 2), v3(side, 2, length), [{"type": "AutoResetStuntMode"}])
    level.z += length
    level.set_pace(CRUISE)
    level.slowed(50)


def fatal(level, gap):
    """A gap over a pit that fails the level at once; cleared from a low kicker."""
    kicker(level, 1.5 + gap / 16, gap)
    level.volume("DirectFail", v3(0, level.h - 6, level.z - gap / 2), v3(DECK_WIDTH + 4, 2, gap),
                 [{"type": "StuntModeLevelFailTrigger", "directFail": True}])


def checkpoint(level):
    z = level.z - 5
    children = [{"name": "Flag", "position": v3(0, 0, 0), "components": [
        {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 0.6, "height": 0.3, "vertexColor": CHECK},
        {"type": "AudioSource", "clip": "generated/sounds/Coin2.wav"},
        {"type": "StundModeCheckPointScript"}]},
        *[{"name": f"Post {s}", "position": v3(s * (DECK_WIDTH / 2 + 0.3), 0, 0), "components": [
            {"type": "ProceduralMesh", "shape": "Cylinder", "radius": 0.15, "height": 4, "vertexColor": CHECK}]}
          for s in (-1, 1)],
        # Where a respawn puts the vehicle: on the deck, not in the middle of the volume.
        {"name": "RespawnPoint", "position": v3(0, 0.6 - 2, 0)}]
    level.volume("Checkpoint", v3(0, level.h + 2, z), v3(DECK_WIDTH, 4, 1),
                 [{"type": "CheckPointStuntMode", "CheckPointCollected": [0.95, 0.85, 0.2, 1]}], children=children)
    level.checkpoints += 1


def finish(level):
    level.deck(20)
    arch = [{"name": f"Post {s}", "position": v3(s * (DECK_WIDTH / 2 + 0.4), 1.5, 0), "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.5, 6, 0.5], "vertexColor": FINISH}]} for s in (-1, 1)]
    arch.append({"name": "Banner", "position": v3(0, 4.6, 0), "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [DECK_WIDTH + 1.3, 0.9, 0.3], "vertexColor": STRIPE}]})
    return level.volume("Finish", v3(0, level.h + 2, level.z - 12), v3(DECK_WIDTH, 4, 1.5),
                        [{"type": "StuntModeCompleteTrigger", "LevelNumber": level.index}], children=arch)


TRICK_VOLUMES = {
    "flip": lambda words: ("Flip", [{"type": "StuntTrigger", "currentFlip": int(words[0])}]),
    "tricks": lambda words: ("Tricks", [{"type": "Stunt1Jump", **{f"Stunt{k}": str(k) in words[0] for k in range(1, 5)}}]),
}


def build_level(index, sections, path):
    level = Level(index, path)
    level.set_pace(CRUISE)
    for kind, words in sections:
        numbers = [float(w) for w in words] if kind not in ("tricks",) else []
        if kind == "road":
            level.deck(numbers[0])
        elif kind == "step":
            step(level, numbers[0], numbers[1])
        elif kind == "kicker":
            kicker(level, numbers[0], numbers[1])
        elif kind in TRICK_VOLUMES:
            kicker(level, float(words[1]), float(words[2]), TRICK_VOLUMES[kind](words))
        elif kind == "loop":
            loop(level, numbers[0])
        elif kind == "spiral":
            spiral(level, numbers[0], numbers[1], numbers[2])
        elif kind == "halfpipe":
            halfpipe(level, numbers[0])
        elif kind == "beam":
            beam(level, numbers[0], numbers[1])
        elif kind == "sweeper":
            sweeper(level, numbers[0])
        elif kind == "drop":
            drop(level, numbers[0])
        elif kind == "pit":
            pit(level, numbers[0])
        elif kind == "fatal":
            fatal(level, numbers[0])
        elif kind == "check":
            checkpoint(level)
        else:
            raise ValueError(f"stunt level {index}: unknown section '{kind}'")
    finish_path = finish(level)
    spawn = {"name": "Spawn", "position": v3(0, DECK_HEIGHT + 0.6, 6), "rotation": [0, 0, 0]}
    spawn_path = level.add(spawn)
    # One fail volume under the whole level: a fall anywhere costs a life.
    low = min(DECK_HEIGHT, level.h) - 10
    level.volume("Fail", v3(0, low, level.z / 2), v3(400, 4, level.z + 400), [{"type": "StuntModeLevelFailTrigger"}])
    pace = sorted(level.pace)
    root = {"name": f"Level {index}", "active": False, "components": [
        {"type": "StuntPace", "distances": [p[0] for p in pace], "speeds": [p[1] for p in pace],
         "lanes": [p[2] for p in pace]}],
        "children": level.children}
    return root, spawn_path, finish_path, level
