"""What vehicles and riders look and sound like, shared by player and opponent templates."""

PAINTS = ["#d7261e", "#1e63d7", "#f2b705", "#1a9e4b", "#8a2be2", "#ff7f11", "#20b2aa", "#c0c0c0",
          "#222222", "#e75480", "#6b8e23", "#4682b4"]
SUITS = ["#111111", "#f5f5f5", "#8b0000", "#00008b", "#2f4f4f", "#556b2f"]


# Body sizes (width, height, length) and rider heights by shape, so silhouettes differ.
BODIES = {"sport": ([0.5, 0.7, 2.0], 1.2), "cross": ([0.45, 0.9, 1.9], 1.35), "cruiser": ([0.7, 0.6, 2.3], 1.1),
          "quad": ([1.2, 0.8, 1.9], 1.25), "cargo": ([1.3, 0.9, 3.2], 1.25)}


def body(shape, paint):
    size, _ = BODIES[shape]
    return {"name": "Body", "position": [0, size[1] * 0.5 + 0.3, 0],
            "components": [{"type": "ProceduralMesh", "shape": "Box", "size": size},
                           {"type": "MeshRenderer", "color": paint}]}


def rider(shape, suit):
    _, seat = BODIES[shape]
    return {"name": "Rider", "position": [0, seat + 0.45, -0.1],
            "components": [{"type": "ProceduralMesh", "shape": "Capsule", "radius": 0.25, "height": 0.9},
                           {"type": "MeshRenderer", "color": suit}]}


def engine_sound(shape, spatial):
    """The engine loop of a vehicle; opponents fade with distance from the camera's listener."""
    clip = "sounds/engineAtv" if shape in ("quad", "cargo") else "sounds/engineBike"
    return [{"type": "AudioSource", "clip": clip, "loop": True, "playOnEnable": True, "volume": 0.4,
             "spatial": spatial, "minDistance": 6, "maxDistance": 90},
            {"type": "VehicleEngineSound"}]


def drive(shape, engine, speed, brake, opponent=False, physics=True, **extra):
    """The vehicle's controller: what the race logic drives and the upgrade tables tune.

    Player quad bikes and the cargo trolley ride the car controller, and every motorcycle and
    every opponent, whatever it looks like, rides the motorcycle controller (the opponents'
    driver steers a motorcycle). The race adapter builds the body, wheels and controller when
    the template is created; the strength stays in the race's units. physics=False gives the
    kinematic stand-in instead (small test scenes use it); its own keywords (wheelBase) do not
    apply to physics.
    """
    if not physics:
        return {"type": "KinematicVehicle", "enginePower": engine, "shiftPower": 130,
                "forwardSpeedLimit": speed, "brakePower": brake, **extra}
    car = shape in ("quad", "cargo") and not opponent
    return {"type": "CarRaceVehicle" if car else "MotorcycleRaceVehicle", "enginePower": engine,
            "shiftPower": 130, "forwardSpeedLimit": speed, "brakePower": brake}
