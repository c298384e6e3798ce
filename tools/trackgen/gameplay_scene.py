"""The racing gameplay scene and the level-grid button template."""
from content_io import write
from gameplay_cameras import scene_cameras
from gameplay_hud import object_references


def make_level_button():
    write("templates/ui/LevelButton.json", {
        "name": "1", "components": [{"type": "MyStarManager", "parent": "1",
                                     "stars": ["1/Star 0", "1/Star 1", "1/Star 2"]}],
        "children": [{"name": f"Star {k}", "active": False} for k in range(3)]})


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
    objects = [{
        "name": root,
        "components": [spawn, {"type": "LevelManager", "table": "tables/levels.json"}, track_manager,
                       {"type": "RaceManager", "enabled": False, "ready_start": f"{hud}/ReadyStart",
                        "gamePlayBtnsAtv": f"{hud}/AtvControls"},
                       {"type": "TimeManager"}],
        "children": [
            {"name": "LapManager", "components": [{"type": "LapManager", "position_manager": f"{root}/PositionManager"}]},
            {"name": "PositionManager", "components": [{"type": "PositionManager"}]},
            object_references(root),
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
            *scene_cameras(root),
            {"name": "MainEnvironment"}, {"name": "MultiPlayerEnvironment"},
            {"name": "Tracks", "children": tracks}]}]
    write("scenes/Gameplay.json", {
        "comment": "The racing scene (\"Gameplay\" and \"GamePlay\"): written by tools/trackgen/make_race_content.py.",
        "objects": objects})
