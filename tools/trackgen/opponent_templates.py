"""The opponent-group templates: three opponents each, tagged "Enemy"."""
from content_io import write
from looks import PAINTS, SUITS, body, drive, engine_sound, rider


def opponent_group(name, seed, quad_look):
    children = []
    for k in range(3):
        paint = PAINTS[(seed * 3 + k + 4) % 12]
        shape = ["quad", "quadsport"][(seed + k) % 2] if quad_look else ["sport", "cross", "cruiser"][(seed + k) % 3]
        # Layer 11: opponents ride through one another (the track sets that up) but meet the player.
        children.append({"name": f"Opponent {k}", "layer": 11, "components": [
            drive("quad" if quad_look else "sport", 170, 140, 280, opponent=True),
            {"type": "TriggerDetector", "bike_index": k + 1},
            # Each rider's throttle wanders along its own line of the noise. The motorcycle's
            # steering asks for a wheel angle, which at racing speed the tyres' grip caps at a few
            # degrees: a gentle gain keeps the leaning bike from swinging past each checkpoint.
            {"type": "OpponentController", "randomValue": round(3.7 * k + 1.3 * seed, 2), "steerSensitivity": 0.003},
            {"type": "BikeAnimation"},
            # The player's kicks reach it, and now and then it kicks back (motorcycles only).
            {"type": "DetectPlayerKick", "enemyIndex": k},
            {"type": "RaceTriggerSensor"},
            {"type": "RacerLivery", "shape": shape, "paint": paint, "suit": SUITS[(seed + k) % 6], "number": 70 + seed * 3 + k},
            *engine_sound("quad" if quad_look else "sport", spatial=True)],
            "children": [body(shape, paint), rider(shape, SUITS[(seed + k) % 6], PAINTS[(seed + 2 * k + 7) % 12])]})
    return {"name": name, "tag": "Enemy", "children": children}


def lesson_opponent():
    """The first race's lone opponent: it only waits to be kicked off. The lesson moves it itself,
    so it has no driver, no body and nothing to collide with."""
    write("templates/opponents/TutorialOpponent.json", {
        "name": "TutorialOpponent", "layer": 11, "components": [
            {"type": "BikeAnimation", "putBackDelay": 60},
            {"type": "DetectPlayerKick", "kicksBack": False},
            {"type": "RacerLivery", "shape": "sport", "paint": PAINTS[5], "suit": SUITS[2], "number": 99}],
        "children": [body("sport", PAINTS[5]), rider("sport", SUITS[2], PAINTS[9])]})


def make_opponents():
    lesson_opponent()
    lists = {}
    for key, prefix, count, quad in [("opponent_templates", "Bike", 3, False),
                                     ("opponent_templates_ATV", "Atv", 3, True),
                                     ("SuperMode_OpponentTemplates", "SuperBike", 6, False),
                                     ("superMode_OpponentTemplatesATV", "SuperAtv", 6, True)]:
        lists[key] = []
        for k in range(count):
            name = f"opponents/{prefix}Group{k}"
            write(f"templates/{name}.json", opponent_group(f"{prefix}Group{k}", k + len(lists) * 5, quad))
            lists[key].append(name)
    return lists
