"""The player vehicle templates of both careers and both kinds."""
from content_io import write
from looks import PAINTS, SUITS, body, drive, engine_sound, rider


def vehicle_template(name, shape, paint, suit, number, engine, speed, brake, upgrades):
    engines = [engine + upgrades * k for k in range(4)]
    speeds = [speed + 6 * k for k in range(4)]
    brakes = [brake + 25 * k for k in range(4)]
    return {"name": name, "tag": "Player", "components": [
        drive(shape, engine, speed, brake, wheelBase=1.6 if shape in ("quad", "cargo") else 1.4),
        {"type": "VehicleUpgradeTables", "enginePower": engines, "forwardSpeedLimit": speeds, "brakePower": brakes},
        {"type": "DirectionController"},
        {"type": "RaceTriggerSensor"},
        {"type": "RacerLivery", "shape": shape, "paint": paint, "suit": suit, "number": number},
        *engine_sound(shape, spatial=False)],
        "children": [body(shape, paint), {"name": "FinishFlag", "active": False}, rider(shape, suit),
                     {"name": "IdleSound", "active": False}, {"name": "LowSound", "active": False}]}


def make_vehicles():
    lists = {}
    shapes = ["sport", "cross", "cruiser", "sport", "cross", "cruiser", "sport"]
    lists["player_templates"] = []
    for k in range(7):
        name = f"vehicles/Bike{k}"
        write(f"templates/{name}.json", vehicle_template(f"Bike{k}", shapes[k], PAINTS[k], SUITS[k % 6], 10 + k,
                                                         180 + 12 * k, 150 + 5 * k, 280 + 10 * k, 10))
        lists["player_templates"].append(name)
    lists["player_AtvQuad"] = []
    for k in range(4):
        name = f"vehicles/Quad{k}"
        write(f"templates/{name}.json", vehicle_template(f"Quad{k}", "quad", PAINTS[7 + k], SUITS[k], 30 + k,
                                                         170 + 10 * k, 130 + 5 * k, 260, 8))
        lists["player_AtvQuad"].append(name)
    write("templates/vehicles/QuadTrolley.json",
          vehicle_template("QuadTrolley", "cargo", "#8b5a2b", "#333333", 39, 150, 100, 240, 6))
    lists["player_AtvQuad_WithTrolly"] = ["vehicles/QuadTrolley"]
    lists["Super_player_templates"] = []
    for k in range(4):
        name = f"vehicles/SuperBike{k}"
        write(f"templates/{name}.json", vehicle_template(f"SuperBike{k}", ["sport", "cruiser", "cross", "sport"][k],
                                                         PAINTS[(3 * k + 1) % 12], "#ffd700", 50 + k,
                                                         230 + 15 * k, 170 + 6 * k, 320, 12))
        lists["Super_player_templates"].append(name)
    lists["super_PlayerAtvQuad"] = []
    for k in range(4):
        name = f"vehicles/SuperQuad{k}"
        write(f"templates/{name}.json", vehicle_template(f"SuperQuad{k}", "quad", PAINTS[(5 * k + 2) % 12], "#c0c0c0",
                                                         60 + k, 210 + 12 * k, 150 + 5 * k, 300, 10))
        lists["super_PlayerAtvQuad"].append(name)
    return lists
