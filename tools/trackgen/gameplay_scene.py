"""The racing gameplay scene and the level-grid button template."""
import json
import math
import os
import sys

import content_io
from celebration import celebration_children
from content_io import write
from gameplay_cameras import scene_cameras
from gameplay_hud import object_references
from level_dressing import ground_texture_changer, level_dressing
from multiplayer_opponents import make_multiplayer_opponents
from race_intro import race_intro
from trackside import trackside
from ui_widgets import rect, stretch
from tutorial_panels import tutorial

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "freeridegen"))
from free_ride_map import free_ride, free_ride_track_points  # noqa: E402

def fps_box():
    """The frame-rate box in the top-left corner (shown when "ShowFpsInCorner" is 1): 420 x 64,
    the line centred at font size 22."""
    return {"name": "FpsBox", "active": False, "components": [
        {"type": "Canvas", "sortOrder": 9}, stretch()], "children": [
        {"name": "Box", "components": [
            rect(anchor=(0, 1), size=(420, 64)), {"type": "UiImage", "color": "#000000a0", "raycastTarget": False}],
         "children": [{"name": "Line", "components": [stretch(), {
             "type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleCenter", "richText": True,
             "color": "#ffffff"}]}]}]}


def multiplayer_environment():
    """The race against one opponent rides its own build of course 4: the switch into that race
    turns every track root off, checkpoints included. The opponent's navigation mesh is baked from
    this course's road when the scenery is shown."""
    return {"name": "MultiPlayerEnvironment", "active": False, "children": [
        {"name": "Course", "components": [{"type": "TrackBuilder", "description": "tracks/track4.json"},
                                          {"type": "NavMeshSurface", "childrenOnly": True, "agentRadius": 0.9,
                                           "cellSize": 0.5, "cellHeight": 0.2, "maxClimb": 0.6,
                                           "maxSlope": 30}],
         "children": [{**part, "components": [{"type": "MultiPlayer_finish"}]} if part["name"] == "Finish" else part
                      for part in track_parts()] + [short_way_barrier(4)]}]}


def short_way_barrier(track):
    """The line is a few metres behind the grid on a circuit, so the way round the course is the
    long way to it: a wall in the navigation mesh (no collider) just past the line, between it
    and the grid, leaves the agent only the lap."""
    with open(os.path.join(content_io.ROOT, "tracks", f"track{track}.json")) as f:
        description = json.load(f)
    (x, y, z, _), (nx, _, nz, _) = description["points"][0], description["points"][1]
    heading = math.atan2(nx - x, nz - z)
    ahead = 8.0
    return {"name": "NavBarrier",
            "position": [round(x + ahead * math.sin(heading), 2), round(y, 2), round(z + ahead * math.cos(heading), 2)],
            "rotation": [0, round(math.degrees(heading), 2), 0],
            "components": [{"type": "NavMeshSource", "shape": "Box", "walkable": False,
                            "size": [description["width"] + 12, 8, 3]}]}


def track_parts():
    """The parts a track is built into; the knockout obstacles stay hidden until a knockout race."""
    return [{"name": "Road"}, {"name": "Waypoints"}, {"name": "SpawnPoints"}, {"name": "Finish"},
            {"name": "Obstacles", "active": False}, {"name": "ResetPoints"}, {"name": "BrakeZones"},
            {"name": "NitroZones"}]


def make_level_button():
    write("templates/ui/LevelButton.json", {
        "name": "1", "components": [{"type": "MyStarManager", "parent": "1",
                                     "stars": ["1/Star 0", "1/Star 1", "1/Star 2"]}],
        "children": [{"name": f"Star {k}", "active": False} for k in range(3)]})


def make_scene(templates):
    root = "Gameplay"
    tracks = []
    ui = f"{root}/ObjectReferences"
    hud = f"{ui}/Canvas"
    for i in range(5):
        track = f"{root}/Tracks/Track{i}"
        tracks.append({"name": f"Track{i}", "active": False,
                       "components": [{"type": "TrackBuilder", "description": f"tracks/track{i}.json"},
                                      ground_texture_changer()],
                       "children": track_parts() + trackside(i, track) + [race_intro(track, hud)]})
    tp = f"{root}/Tracks/Track"
    spawn = {"type": "PlayersSpawnManager", **templates,
             "obstacles": [f"{tp}{i}/Obstacles" for i in range(5)],
             "Gameplay_UI_FullCanvas": hud,
             "MainEnvironment": f"{root}/MainEnvironment",
             "MultiPlayerEnvironment": f"{root}/MultiPlayerEnvironment",
             "Nos_button": f"{hud}/NosButton",
             "bikeControls": f"{hud}/BikeControls", "atvControls": f"{hud}/AtvControls",
             "bike_camera": f"{root}/BikeCamera", "atv_Camera": f"{root}/AtvCamera",
             "minimap": f"{root}/MiniMap", "miniMapRef": f"{root}/MiniMap",
             "GameplayButtons": [f"{hud}/Buttons/Button {k}" for k in range(6)],
             **make_multiplayer_opponents(),
             # The lone opponent's pace (see PlayersSpawnManager): close to the autopilot's, so
             # seeded races against one opponent end both ways.
             "speedmin": 90, "speedmax": 112, "speedminATV": 28, "speedmaxATV": 35}
    track_manager = {"type": "TrackManager",
                     "waypoints": [f"{tp}{i}/Waypoints" for i in range(5)],
                     "spawnpoints": [f"{tp}{i}/SpawnPoints" for i in range(5)],
                     "tracks": [f"{tp}{i}" for i in range(5)],
                     "finish_points": [f"{tp}{i}/Finish" for i in range(5)],
                     **free_ride_track_points(root)}
    objects = [{
        "name": root,
        "components": [spawn, {"type": "LevelManager", "table": "tables/levels.json"}, track_manager,
                       {"type": "RaceManager", "enabled": False, "ready_start": f"{hud}/ReadyStart",
                        "gamePlayBtnsAtv": f"{hud}/AtvControls"},
                       {"type": "TimeManager"},
                       # The player's kicks, and whether the HUD offers them.
                       {"type": "PlayerKickManager", "objectReference": root},
                       {"type": "MyEnemySpawner", "kickButton": f"{hud}/KickBtn"},
                       # Every racer, player or opponent: off the road is slow, off the world is back on it.
                       {"type": "OffRoadDrag"}, {"type": "OffWorldReturn"}],
        "children": [
            {"name": "LapManager", "components": [{"type": "LapManager", "position_manager": f"{root}/PositionManager"}]},
            {"name": "PositionManager", "components": [{"type": "PositionManager"}]},
            # On a small device, steps the resolution down while the frame rate collapses.
            {"name": "QualityUpkeep", "components": [{"type": "QualitySettingsAdjusterScript",
                "fpsBox": f"{root}/QualityUpkeep/FpsBox", "fpsText": f"{root}/QualityUpkeep/FpsBox/Box/Line"}],
             "children": [fps_box()]},
            # The classic variants' own controls appear 7 s into a race; this scene has none of its own yet.
            {"name": "ModeManager", "components": [{"type": "ModeManager"}]},
            object_references(root, free_ride=True), tutorial(root),
            {"name": "Celebration", "components": [{
                "type": "GameWinHandler", "victoryCelebration": f"{root}/Celebration/VictoryCelebration",
                "SuperMode_VictoryCelebration": [f"{root}/Celebration/SuperCelebration {k}" for k in range(3)],
                "winParticles": [f"{root}/Celebration/WinParticles {k}" for k in range(4)],
                "mainCamera": f"{root}/MainCamera", "canvas": hud,
                "player": [f"{root}/Celebration/Rider {k}" for k in range(3)],
                "winColliderObject": [f"{root}/Celebration/WinCollider {k}" for k in range(3)],
                "defaultWinCollider": f"{root}/Celebration/DefaultWinCollider"}],
                "children": celebration_children()},
            *scene_cameras(root), level_dressing(root),
            {"name": "MainEnvironment"}, multiplayer_environment(), free_ride(root),
            {"name": "Tracks", "children": tracks}]},
        # The first scene's copy is the one that stays; this one serves a start straight at the race.
        {"name": "LowMemory", "components": [{"type": "LowMemory"}]}]
    write("scenes/Gameplay.json", {
        "comment": "The racing scene (\"Gameplay\" and \"GamePlay\"): written by tools/trackgen/make_race_content.py.",
        "objects": objects})
