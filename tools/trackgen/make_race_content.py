#!/usr/bin/env python3
"""Writes the race content: the five circuit descriptions, the level table, the vehicle and
opponent-group templates and the racing gameplay scene. Run from anywhere; it writes under the
repository's content/ folder. The geometry itself is built at run time by TrackBuilder from the
descriptions, so everything here stays small and readable."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def write(relative, document):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- tracks
# Each circuit is a closed polar curve r(theta) with a height profile, sampled into control
# points and scaled to its lap length. Banking follows the local bend.
TRACKS = [
    dict(name="Harbour Oval", length=1900, width=14, surface="asphalt", count=24,
         radius=lambda t: 1.0 / math.sqrt((math.cos(t) / 1.9) ** 2 + (math.sin(t) / 0.75) ** 2),
         height=lambda t: 0.0),
    dict(name="Quarry Kidney", length=2300, width=12, surface="dirt", count=28,
         radius=lambda t: 1.0 + 0.32 * math.cos(2 * t) - 0.12 * math.sin(t),
         height=lambda t: 6.0 * math.sin(t) + 3.0 * math.sin(2 * t)),
    dict(name="Ridge Loop", length=2700, width=12, surface="asphalt", count=32,
         radius=lambda t: 1.0 + 0.22 * math.sin(3 * t),
         height=lambda t: 12.0 * math.sin(t + 0.6)),
    dict(name="Valley Sprint", length=2100, width=13, surface="asphalt", count=30,
         radius=lambda t: 1.0 + 0.18 * math.cos(3 * t) + 0.08 * math.sin(5 * t),
         height=lambda t: 4.0 * math.cos(2 * t)),
    dict(name="Coast Circuit", length=3000, width=14, surface="asphalt", count=36,
         radius=lambda t: 1.0 + 0.16 * math.sin(4 * t) + 0.1 * math.cos(2 * t),
         height=lambda t: 8.0 * math.sin(t) - 3.0 * math.cos(3 * t)),
]


def track_points(plan):
    n = plan["count"]
    raw = []
    for k in range(n):
        t = 2 * math.pi * k / n
        r = plan["radius"](t)
        raw.append([r * math.cos(t), r * math.sin(t)])
    perimeter = sum(math.dist(raw[k], raw[(k + 1) % n]) for k in range(n))
    scale = plan["length"] / perimeter
    points = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x, z = raw[k][0] * scale, raw[k][1] * scale
        a, b, c = raw[(k - 1) % n], raw[k], raw[(k + 1) % n]
        h1 = math.atan2(b[1] - a[1], b[0] - a[0])
        h2 = math.atan2(c[1] - b[1], c[0] - b[0])
        turn = (h2 - h1 + math.pi) % (2 * math.pi) - math.pi
        bank = max(-8.0, min(8.0, -turn * 40.0))
        points.append([round(x, 2), round(plan["height"](t), 2), round(z, 2), round(bank, 2)])
    return points


def make_tracks():
    for i, plan in enumerate(TRACKS):
        write(f"tracks/track{i}.json", {
            "comment": "Centre-line control points [x, height, z, banking degrees] of a closed circuit, in driving order.",
            "name": plan["name"], "width": plan["width"], "surface": plan["surface"],
            "checkpoints": 16 + 2 * i, "spawnSlots": 6, "obstacles": 8, "resetPoints": 8,
            "points": track_points(plan)})


# ---------------------------------------------------------------- level table
def make_levels():
    levels = []
    for k in range(30):
        laps = 1 if k < 2 else (2 if k < 10 else 3)
        levels.append({"opponent": k % 3, "laps": laps, "trackNumber": k % 5,
                       "DayAndNightmode": (k // 5) % 2, "weather": (k // 3) % 3, "TrackStyle": (k // 10) % 3})
    stunt = [{"trackNumber": k % 5, "DayAndNightmode": (k // 4) % 2, "weather": (k // 6) % 3,
              "TrackStyle": (k // 10) % 3} for k in range(30)]
    write("tables/levels.json", {"comment": "30 racing and 30 stunt levels, indexed by \"SelectedLevel\".",
                                 "levels": levels, "stuntModeLevels": stunt})


# ---------------------------------------------------------------- templates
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


def vehicle_template(name, shape, paint, suit, number, engine, speed, brake, upgrades):
    engines = [engine + upgrades * k for k in range(4)]
    speeds = [speed + 6 * k for k in range(4)]
    brakes = [brake + 25 * k for k in range(4)]
    return {"name": name, "tag": "Player", "components": [
        {"type": "KinematicVehicle", "enginePower": engine, "shiftPower": 130, "forwardSpeedLimit": speed,
         "brakePower": brake, "wheelBase": 1.6 if shape in ("quad", "cargo") else 1.4},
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


def engine_sound(shape, spatial):
    """The engine loop of a vehicle; opponents fade with distance from the camera's listener."""
    clip = "sounds/engineAtv" if shape in ("quad", "cargo") else "sounds/engineBike"
    return [{"type": "AudioSource", "clip": clip, "loop": True, "playOnEnable": True, "volume": 0.4,
             "spatial": spatial, "minDistance": 6, "maxDistance": 90},
            {"type": "VehicleEngineSound"}]


def opponent_group(name, seed, quad_look):
    children = []
    for k in range(3):
        paint = PAINTS[(seed * 3 + k + 4) % 12]
        children.append({"name": f"Opponent {k}", "components": [
            {"type": "KinematicVehicle", "enginePower": 170, "shiftPower": 130, "forwardSpeedLimit": 140,
             "brakePower": 280},
            {"type": "TriggerDetector", "bike_index": k + 1},
            {"type": "CentreLineDriver", "laneOffset": [-2.5, 0.0, 2.5][k], "cornerGrip": 8.5},
            {"type": "RaceTriggerSensor"},
            {"type": "RacerLivery", "shape": "quad" if quad_look else ["sport", "cross", "cruiser"][(seed + k) % 3],
             "paint": paint, "suit": SUITS[(seed + k) % 6], "number": 70 + seed * 3 + k},
            *engine_sound("quad" if quad_look else "sport", spatial=True)],
            "children": [body("quad" if quad_look else ["sport", "cross", "cruiser"][(seed + k) % 3], paint),
                         rider("quad" if quad_look else "sport", SUITS[(seed + k) % 6])]})
    return {"name": name, "tag": "Enemy", "children": children}


def make_opponents():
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


def make_level_button():
    write("templates/ui/LevelButton.json", {
        "name": "1", "components": [{"type": "MyStarManager", "parent": "1",
                                     "stars": ["1/Star 0", "1/Star 1", "1/Star 2"]}],
        "children": [{"name": f"Star {k}", "active": False} for k in range(3)]})


# ---------------------------------------------------------------- scene
def rect(anchor=(0.5, 0.5), position=(0, 0), size=(300, 60), pivot=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, value="", active=True, anchor=(0.5, 0.5), position=(0, 0), size=(420, 70), font=40,
         align="MiddleCenter", color="#ffffff"):
    o = {"name": name, "components": [rect(anchor, position, size),
                                      {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                       "color": color, "bold": True}]}
    if not active:
        o["active"] = False
    return o


def panel(name, children, active=False, color="#000000b0"):
    return {"name": name, "active": active, "components": [stretch(), {"type": "UiImage", "color": color}],
            "children": children}


def make_scene(templates):
    root = "Gameplay"
    tracks = []
    for i in range(5):
        tracks.append({"name": f"Track{i}", "active": False,
                       "components": [{"type": "TrackBuilder", "description": f"tracks/track{i}.json"}],
                       "children": [{"name": "Road"}, {"name": "Waypoints"}, {"name": "SpawnPoints"},
                                    {"name": "Finish"}, {"name": "Obstacles", "active": False},
                                    {"name": "ResetPoints"}, {"name": "BrakeZones"}, {"name": "NitroZones"}]})
    tp = f"{root}/Tracks/Track"
    ui = f"{root}/ObjectReferences"
    hud = f"{ui}/Canvas"
    spawn = {"type": "PlayersSpawnManager", **templates,
             "obstacles": [f"{tp}{i}/Obstacles" for i in range(5)],
             "Gameplay_UI_FullCanvas": hud,
             "MainEnvironment": f"{root}/MainEnvironment",
             "MultiPlayerEnvironment": f"{root}/MultiPlayerEnvironment",
             "Nos_button": f"{hud}/NosButton",
             "bikeControls": f"{hud}/BikeControls", "atvControls": f"{hud}/AtvControls",
             "bike_camera": f"{root}/BikeCamera", "atv_Camera": f"{root}/AtvCamera",
             "GameplayButtons": [f"{hud}/Buttons/Button {k}" for k in range(6)]}
    track_manager = {"type": "TrackManager",
                     "waypoints": [f"{tp}{i}/Waypoints" for i in range(5)],
                     "spawnpoints": [f"{tp}{i}/SpawnPoints" for i in range(5)],
                     "tracks": [f"{tp}{i}" for i in range(5)],
                     "finish_points": [f"{tp}{i}/Finish" for i in range(5)]}
    panels = [f"{ui}/Panels/{n}" for n in ["Hud", "Dismissed", "Spare", "RatePrompt", "Pause", "Spare2", "VideoFailed"]]
    results = f"{ui}/Results"
    ui_manager = {"type": "UIManager",
                  "position_text": f"{hud}/PositionText", "lap_text": f"{hud}/LapText",
                  "time_text": f"{hud}/TimeText", "initleveltxt": f"{hud}/LevelText",
                  "lapUI": f"{hud}/LapText", "wrong_direction": f"{hud}/WrongDirection",
                  "p1txt": f"{results}/LevelComplete/PlaceLine", "p2txt": f"{results}/LevelComplete/PlaceDigits",
                  "p3txt": f"{results}/LevelComplete/PlaceBadge", "leveltxt": f"{results}/LevelComplete/LevelNumber",
                  "cash_text": f"{results}/LevelComplete/Cash", "complete_level_text": f"{results}/LevelComplete/RaceTime",
                  "fail_cash_text": f"{results}/LevelFail/Cash", "fail_level_text": f"{results}/LevelFail/RaceTime",
                  "LevelComplete": f"{results}/LevelComplete", "LevelFail": f"{results}/LevelFail",
                  "LevelComplete1": f"{results}/LevelComplete1", "LevelFail1": f"{results}/LevelFail1",
                  "complete_positions": f"{results}/LevelComplete/Positions",
                  "fail_positions": f"{results}/LevelFail/Positions",
                  "NotEnoughCoins": f"{ui}/NotEnoughCoins",
                  "buttons_control": f"{hud}/BikeControls", "quadBike_ControlCanvas": f"{hud}/AtvControls",
                  "atvNosBtn": f"{hud}/AtvNosButton", "shieldBtn": f"{hud}/ShieldButton"}
    ui_controller = {"type": "UIController", "enabled": False, "panels": panels,
                     "gameplay_panels": [f"{hud}/PositionText", f"{hud}/LapText", f"{hud}/TimeText",
                                         f"{hud}/Checkpoints", f"{hud}/Buttons"],
                     "checkpoint_text": [f"{hud}/Checkpoints/Racer {k}" for k in range(4)],
                     "reward_objective": ["New tracks are open in the track menu!",
                                          "A new game mode is open!", "Vehicle upgrades are open in the garage!"],
                     "reward_text": f"{ui}/RewardNotice/Text",
                     "levelComplete": f"{results}/LevelComplete"}

    def positions():
        return {"name": "Positions", "children": [{"name": f"Row {k}", "active": False} for k in range(6)]}

    objects = [{
        "name": root,
        "components": [spawn, {"type": "LevelManager", "table": "tables/levels.json"}, track_manager,
                       {"type": "RaceManager", "enabled": False, "ready_start": f"{hud}/ReadyStart",
                        "gamePlayBtnsAtv": f"{hud}/AtvControls"},
                       {"type": "TimeManager"}],
        "children": [
            {"name": "LapManager", "components": [{"type": "LapManager", "position_manager": f"{root}/PositionManager"}]},
            {"name": "PositionManager", "components": [{"type": "PositionManager"}]},
            {"name": "ObjectReferences", "components": [ui_controller, ui_manager], "children": [
                {"name": "Canvas", "active": False, "components": [{"type": "Canvas"}, stretch()], "children": [
                    text("PositionText", "1/4", anchor=(0, 1), position=(40, -30), font=64, align="UpperLeft"),
                    text("LapText", "1/1", anchor=(0, 1), position=(40, -120), font=44, align="UpperLeft"),
                    text("TimeText", "00:00", anchor=(0.5, 1), position=(0, -30), font=52, align="UpperCenter"),
                    text("LevelText", "1", anchor=(1, 1), position=(-40, -30), font=40, align="UpperRight"),
                    text("WrongDirection", "WRONG WAY", active=False, position=(0, 200), font=72, color="#ff3030"),
                    {"name": "Checkpoints", "components": [rect((0, 0.5), (40, 0), (220, 260))],
                     "children": [text(f"Racer {k}", "0", anchor=(0, 1), position=(0, -60 * k), size=(220, 56),
                                       font=32, align="MiddleLeft", color="#ffe680") for k in range(4)]},
                    {"name": "ReadyStart", "components": [rect(size=(600, 300))],
                     "children": [text(n, n, active=False, size=(600, 300), font=200, color="#ffd21f")
                                  for n in ["3", "2", "1", "GO"]]},
                    {"name": "Buttons", "children": [{"name": f"Button {k}"} for k in range(6)]},
                    {"name": "NosButton"}, {"name": "AtvNosButton"}, {"name": "ShieldButton", "active": False},
                    {"name": "BikeControls"}, {"name": "AtvControls", "active": False}]},
                {"name": "Panels", "components": [{"type": "Canvas", "sortOrder": 1}, stretch()], "children": [
                    {"name": "Hud", "components": [stretch()]},
                    panel("Dismissed", []), panel("Spare", []),
                    panel("RatePrompt", [text("Ask", "Enjoying the ride? Rate us!", font=56)]),
                    panel("Pause", [text("Title", "PAUSED", font=90)]), panel("Spare2", []),
                    panel("VideoFailed", [text("Title", "Video Not Available", font=56)])]},
                {"name": "Results", "components": [{"type": "Canvas", "sortOrder": 2}, stretch()], "children": [
                    panel("LevelComplete", [
                        text("Title", "LEVEL COMPLETE", position=(0, 330), size=(1000, 110), font=90, color="#ffd21f"),
                        text("PlaceLine", position=(0, 200), size=(1000, 90), font=64),
                        text("PlaceDigits", position=(-300, 60), font=80), text("PlaceBadge", position=(300, 60), font=80),
                        text("LevelNumber", position=(0, -60)), text("Cash", position=(0, -160), font=64, color="#ffe680"),
                        text("RaceTime", position=(0, -260)), positions()]),
                    panel("LevelFail", [
                        text("Title", "LEVEL FAILED", position=(0, 300), size=(1000, 110), font=90, color="#ff5040"),
                        text("Cash", position=(0, -40), font=56, color="#ffe680"), text("RaceTime", position=(0, -140)),
                        positions()]),
                    panel("LevelComplete1", [text("Title", "KNOCKOUT COMPLETE", size=(1000, 110), font=90, color="#ffd21f")]),
                    panel("LevelFail1", [text("Title", "KNOCKED OUT", size=(1000, 110), font=90, color="#ff5040")])]},
                {"name": "RewardNotice", "active": False, "components": [{"type": "Canvas", "sortOrder": 3}, stretch()],
                 "children": [text("Text", position=(0, -300), size=(1400, 90), font=48, color="#aaeeff")]},
                {"name": "NotEnoughCoins", "active": False}]},
            {"name": "Celebration", "components": [{
                "type": "GameWinHandler", "victoryCelebration": f"{root}/Celebration/VictoryCelebration",
                "SuperMode_VictoryCelebration": [f"{root}/Celebration/SuperCelebration {k}" for k in range(3)],
                "winParticles": [f"{root}/Celebration/WinParticles {k}" for k in range(4)],
                "mainCamera": f"{root}/MainCamera", "canvas": hud,
                "player": [f"{root}/Celebration/Rider {k}" for k in range(3)],
                "winColliderObject": [f"{root}/Celebration/WinCollider {k}" for k in range(3)],
                "defaultWinCollider": f"{root}/Celebration/DefaultWinCollider"}],
                "children": [{"name": "VictoryCelebration", "active": False}] +
                            [{"name": f"SuperCelebration {k}", "active": False} for k in range(3)] +
                            [{"name": f"WinParticles {k}", "active": False} for k in range(4)] +
                            [{"name": f"Rider {k}", "active": False} for k in range(3)] +
                            [{"name": f"WinCollider {k}", "active": False} for k in range(3)] +
                            [{"name": "DefaultWinCollider", "active": False}]},
            {"name": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60, "far": 3000},
                                                  {"type": "RaceFollowCamera"}, {"type": "AudioListener"}]},
            {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
            {"name": "BikeCamera"}, {"name": "AtvCamera", "active": False},
            {"name": "MainEnvironment"}, {"name": "MultiPlayerEnvironment"},
            {"name": "Tracks", "children": tracks}]}]
    write("scenes/Gameplay.json", {
        "comment": "The racing scene (\"Gameplay\" and \"GamePlay\"): written by tools/trackgen/make_race_content.py.",
        "objects": objects})


if __name__ == "__main__":
    make_tracks()
    make_levels()
    templates = {}
    templates.update(make_vehicles())
    templates.update(make_opponents())
    make_level_button()
    make_scene(templates)
