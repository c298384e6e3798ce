"""What vehicles and riders look and sound like, shared by player and opponent templates."""

PAINTS = ["#d7261e", "#1e63d7", "#f2b705", "#1a9e4b", "#8a2be2", "#ff7f11", "#20b2aa", "#c0c0c0",
          "#2e2e33", "#e75480", "#6b8e23", "#4682b4"]
# Rider suits; the darkest and lightest stay off pure black and white so light still models them.
SUITS = ["#26262b", "#e8e8e4", "#8b0000", "#1c2f8b", "#2f4f4f", "#556b2f"]
ACCENTS = ["#f5f5f5", "#1f2a38", "#f5a623", "#ffffff", "#ffd54f", "#263238", "#f5f5f5", "#d7261e",
           "#f5a623", "#ffffff", "#f2b705", "#f5f5f5"]

# Seat height and rider hip position per family, so a thrown rider falls from where it sat.
SEATS = {"sport": 0.82, "cross": 0.95, "cruiser": 0.68, "hyper": 0.82, "chopper": 0.68, "rally": 0.95,
         "cafe": 0.8, "quad": 0.9, "quadsport": 0.9, "cargo": 0.9, "quadrace": 0.9}
QUADS = ("quad", "quadsport", "cargo", "quadrace")


def accent(paint):
    return ACCENTS[PAINTS.index(paint) % len(ACCENTS)] if paint in PAINTS else "#f5f5f5"


def body(shape, paint):
    """The generated vehicle: frame, bodywork, fork and wheels of the shape's family."""
    return {"name": "Body", "components": [{"type": "VehicleModel", "family": shape, "paint": paint,
                                            "accent": accent(paint)}]}


# Rider builds (height, bulk) and helmets, indexed like the rosters the rider screens store.
BUILDS = [(1.0, 1.0), (0.95, 0.9), (1.05, 1.15), (1.0, 1.05), (0.97, 0.92), (1.04, 1.0)]
SUPER_BUILDS = [(1.06, 1.1), (0.98, 0.95), (1.02, 1.2), (1.05, 0.95)]


def figure(suit, helmet, stripe, build=(1.0, 1.0)):
    """The RiderFigure component: an articulated rider posed on the vehicle's seat, bars and pegs."""
    return {"type": "RiderFigure", "suit": suit, "stripe": stripe, "helmet": helmet, "visor": "#28323f",
            "boots": "#2b2a2a", "height": build[0], "bulk": build[1]}


def rider_seat(shape):
    return [0, SEATS.get(shape, 0.85), -0.2]


def rider(shape, suit, helmet="#f5f5f5"):
    return {"name": "Rider", "position": rider_seat(shape),
            "components": [figure(suit, helmet, "#f5f5f5" if suit != "#e8e8e4" else "#d7261e")]}


def engine_sound(shape, spatial):
    """The engine loop of a vehicle; opponents fade with distance from the camera's listener."""
    clip = "sounds/engineAtv" if shape in QUADS else "sounds/engineBike"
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
    car = shape in QUADS and not opponent
    return {"type": "CarRaceVehicle" if car else "MotorcycleRaceVehicle", "enginePower": engine,
            "shiftPower": 130, "forwardSpeedLimit": speed, "brakePower": brake}
