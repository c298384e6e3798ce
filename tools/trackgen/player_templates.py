"""The player vehicle templates of both careers and both kinds."""
from content_io import write
from looks import BUILDS, PAINTS, QUADS, SUITS, SUPER_BUILDS, body, drive, engine_sound, figure, rider_seat

# The rider rosters: one model per rider on every template of the roster, indexed as the rider
# screens store them ("currentSimpleCharacter", "currentSuperCharacter").
SIMPLE_RIDERS = SUITS
SUPER_RIDERS = ["#ffd700", "#c0c0c0", "#b22222", "#4169e1"]


def rider_models(shape, roster):
    """The "Rider" seat with one model per rider of the roster (the chosen one is shown at creation)."""
    builds = SUPER_BUILDS if roster is SUPER_RIDERS else BUILDS
    models = [{"name": f"Character {k}", "components": [
        figure(suit, PAINTS[(3 * k + 2) % len(PAINTS)], "#d7261e" if suit in ("#e8e8e4", "#c0c0c0") else "#f5f5f5",
               builds[k % len(builds)])]}
        for k, suit in enumerate(roster)]
    return {"name": "Rider", "position": rider_seat(shape), "children": models}


def quad_rig(name):
    """The quad bike's rack: three cargo displays (hidden until a mission loads one) and the arrow anchor."""
    rack = [{"name": cargo, "position": [0, 1.15, -0.7], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": size}, {"type": "MeshRenderer", "color": color}]}
        for cargo, size, color in [("Barrels", [0.9, 0.5, 0.5], "#7a4b1e"), ("Box", [0.8, 0.5, 0.6], "#c89b5a"),
                                   ("Wood", [1.0, 0.3, 0.7], "#8b5a2b")]]
    component = {"type": "QuadBikeRig", "riderPlayer": f"{name}/Rider", "barrels": f"{name}/Barrels",
                 "box": f"{name}/Box", "wood": f"{name}/Wood", "arrowPoint": f"{name}/ArrowPoint"}
    # The arrow is shown only while a cargo run points it at its target.
    arrow = {"name": "Arrow", "active": False, "position": [0, 0, 0.5], "components": [
        {"type": "ProceduralMesh", "shape": "Box", "size": [0.22, 0.22, 1.0]},
        {"type": "MeshRenderer", "color": "#ffca28", "unlit": True}]}
    return component, rack + [{"name": "ArrowPoint", "position": [0, 2.2, 0], "children": [arrow]}]


# The motorcycle's fixed camera views (the chase view is the camera's own): name, position and
# rotation in the bike's frame. CAM and the C key cycle chase, bumper, trackside and high.
CAMERA_VIEWS = [("Bumper", [0, 1.0, 1.4], [4, 0, 0]), ("Trackside", [-4.0, 1.6, 2.5], [7, 122, 0]),
                ("High", [0, 6.0, -13.0], [20, 0, 0])]


def camera_views(name):
    return ({"name": "CameraViews", "children": [{"name": n, "position": p, "rotation": r} for n, p, r in CAMERA_VIEWS]},
            [f"{name}/CameraViews/{n}" for n, _, _ in CAMERA_VIEWS])


def kick_zones():
    """The two side zones a motorcycle kicks into: a leg's reach beside the seat, on the zones'
    own layer (12), which meets only the opponents'."""
    return [{"name": f"KickZone{side}", "layer": 12, "position": [x, 1.0, 0], "components": [
        {"type": "BoxCollider", "size": [2.6, 2.0, 3.6], "isTrigger": True},
        {"type": "EnemyPositionDetection", "isLeft": side == "Left"}]}
        for side, x in [("Left", -1.9), ("Right", 1.9)]]


def vehicle_template(name, shape, paint, suit, number, engine, speed, brake, upgrades):
    engines, speeds, brakes = upgrade_tables(engine, speed, brake, upgrades)
    roster = SUPER_RIDERS if name.startswith("Super") else SIMPLE_RIDERS
    riders = {"type": "OnCharacterHandler",
              "characters": [f"{name}/Rider/Character {k}" for k in range(len(roster))]}
    quad = shape in QUADS
    rig, rack = quad_rig(name) if quad else (None, [])
    controller = drive(shape, engine, speed, brake, wheelBase=1.6 if quad else 1.4)
    surface = [{"type": "DirManager", "dirtTime": 2.0}]
    if not quad:
        views, refs = camera_views(name)
        controller["switchViews"] = refs
        rack = rack + [views] + kick_zones()
        # The probe under the bike: the outer tenth of the road each side and mud hold it back
        # (race units: these bikes make 180 to 275 and top out at 150 to 190 km/h). It sees the
        # ground's layer and the volumes' (where the mud patches are).
        surface.append({"type": "TextureRayCast", "pCoordlimits": [0.9, 0], "probeInterval": 0.1, "rayrange": 3,
                        "layer": (1 << 10) | (1 << 9), "offTrackPower": 150, "offTrackSpeedLimit": 110,
                        "freeRideOffTrackPower": 135, "freeRideOffTrackSpeedLimit": 120})
    return {"name": name, "tag": "Player", "components": [
        controller,
        {"type": "VehicleUpgradeTables", "enginePower": engines, "forwardSpeedLimit": speeds, "brakePower": brakes},
        {"type": "DirectionController"},
        {"type": "RaceTriggerSensor"},
        {"type": "CheckPointController"},
        {"type": "BikeAnimation"},
        {"type": "RacerLivery", "shape": shape, "paint": paint, "suit": suit, "number": number},
        *engine_sound(shape, spatial=False), riders, *([rig] if rig else []), *surface,
        # Bottles, coins, crates, barrels and the free-ride mission volumes.
        {"type": "NOSManager"},
        # The quad bike's reset button and its own tipped-over watch put it back on its wheels.
        *([{"type": "VehicleResset"}] if quad else [])],
        "children": [body(shape, paint), {"name": "FinishFlag", "active": False}, rider_models(shape, roster),
                     {"name": "IdleSound", "active": False}, {"name": "LowSound", "active": False}, *rack]}


# The garage's rosters, in the index order the garage stores ("currentPlayer",
# "Super_currentPlayer"): template name, shape family, paint, suit, race number, and the base
# engine power, top speed (km/h) and brake power with the engine's step per upgrade level. Every
# vehicle of a roster has a family of its own, so no two read as one model repainted; the garage
# draws its bars from these same rows (upgrade_tables), so it shows what the race uses.
ROSTERS = {
    "player_templates": [(f"Bike{k}", shape, PAINTS[k], SUITS[k % 6], 10 + k, 180 + 12 * k, 150 + 5 * k, 280 + 10 * k, 10)
                         for k, shape in enumerate(["sport", "cross", "cruiser", "cafe", "rally", "chopper", "hyper"])],
    "player_AtvQuad": [(f"Quad{k}", shape, PAINTS[7 + k], SUITS[k], 30 + k, 170 + 10 * k, 130 + 5 * k, 260, 8)
                       for k, shape in enumerate(["quad", "quadsport", "quadrace", "cargo"])],
    "Super_player_templates": [(f"SuperBike{k}", shape, PAINTS[(3 * k + 1) % 12], "#ffd700", 50 + k, 230 + 15 * k,
                                170 + 6 * k, 320, 12)
                               for k, shape in enumerate(["hyper", "chopper", "rally", "cafe"])],
    "super_PlayerAtvQuad": [(f"SuperQuad{k}", shape, PAINTS[(5 * k + 2) % 12], "#c0c0c0", 60 + k, 210 + 12 * k,
                             150 + 5 * k, 300, 10)
                            for k, shape in enumerate(["quadsport", "quadrace", "quad", "cargo"])],
}


def upgrade_tables(engine, speed, brake, upgrades):
    """The race's four-entry tables (levels 0..3) of engine power, top speed and brake power."""
    return ([engine + upgrades * k for k in range(4)], [speed + 6 * k for k in range(4)],
            [brake + 25 * k for k in range(4)])


def make_vehicles():
    lists = {}
    for roster, rows in ROSTERS.items():
        lists[roster] = []
        for name, shape, paint, suit, number, engine, speed, brake, upgrades in rows:
            write(f"templates/vehicles/{name}.json",
                  vehicle_template(name, shape, paint, suit, number, engine, speed, brake, upgrades))
            lists[roster].append(f"vehicles/{name}")
        if roster == "player_AtvQuad":
            write("templates/vehicles/QuadTrolley.json",
                  vehicle_template("QuadTrolley", "cargo", "#8b5a2b", "#333333", 39, 150, 100, 240, 6))
            lists["player_AtvQuad_WithTrolly"] = ["vehicles/QuadTrolley"]
    return lists
