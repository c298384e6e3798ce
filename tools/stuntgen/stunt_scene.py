"""The "StuntMode" scene: the thirty stunt levels (one shown at a time), the stunt track they share,
the spawn manager and race pieces the stunt flow stands on, and the racing HUD with the stunt
panels added (lives, tricks, revive, stunt result)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trackgen"))

from gameplay_cameras import scene_cameras  # noqa: E402
from gameplay_hud import DOUBLE, GO, LEAVE, RESUME, button, focus_scope, result_buttons, stat, with_entrance  # noqa: E402
from gameplay_hud import object_references  # noqa: E402
from stunt_io import write  # noqa: E402
from stunt_levels import LEVELS, parse  # noqa: E402
from stunt_pieces import DECK_HEIGHT, build_level  # noqa: E402
from ui_widgets import panel, rect, stretch, text  # noqa: E402

ROOT = "Gameplay"

# The vehicle templates the racing content writes (tools/trackgen/player_templates.py).
TEMPLATES = {
    "player_templates": [f"vehicles/Bike{k}" for k in range(7)],
    "player_AtvQuad": [f"vehicles/Quad{k}" for k in range(4)],
    "player_AtvQuad_WithTrolly": ["vehicles/QuadTrolley"],
    "Super_player_templates": [f"vehicles/SuperBike{k}" for k in range(4)],
    "super_PlayerAtvQuad": [f"vehicles/SuperQuad{k}" for k in range(4)],
}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def stunt_hud(root):
    """Lives, the life-lost flash, the trick counter and the jump button, on their own canvas so the
    ramp's slow motion (which hides the driving canvas) leaves them on screen."""
    here = f"{root}/ObjectReferences/StuntHud"
    return {"name": "StuntHud",
            "components": [{"type": "Canvas", "sortOrder": 1, "referenceResolution": [1440, 1080], "expand": True,
                            "navigation": False}, stretch(),
                           {"type": "StuntTrickCounter", "tricksText": f"{here}/Tricks",
                            "trickFlashText": f"{here}/TrickFlash", "airText": f"{here}/Air",
                            "slowMotionText": f"{here}/SlowMotion"},
                           {"type": "JumpController", "force": 2600, "jump": f"{here}/Jump"}],
            "children": [
                text("Lives", "LIVES 2", anchor=(0, 1), position=(40, -30), size=(360, 70), font=52, align="UpperLeft"),
                text("LifeLost", "-1 LIFE", active=False, position=(0, 200), size=(600, 120), font=96, color="#ff5040"),
                text("Tricks", "FLIPS 0", anchor=(0, 1), position=(40, -110), size=(360, 60), font=44,
                     align="UpperLeft", color="#ffd21f"),
                text("Air", "", anchor=(0, 1), position=(40, -175), size=(420, 50), font=36, align="UpperLeft",
                     color="#aaeeff"),
                text("TrickFlash", "", active=False, position=(0, 330), size=(1000, 120), font=80, color="#ffd21f"),
                text("SlowMotion", "SLOW MOTION", active=False, anchor=(0.5, 1), position=(0, -110), size=(700, 70),
                     font=52, color="#aaeeff"),
                {"name": "Jump", "components": [
                    rect((1, 0), (-300, 560), (200, 130)),
                    {"type": "UiImage", "color": "#2fae4f", "sprite": "generated/ui/button.png", "imageType": "Sliced",
                     "sliceBorder": [64, 64, 64, 64], "slicePixelsPerUnit": 2},
                    {"type": "Button", "pressedDepth": 5}],
                 "children": [text("Label", "JUMP", size=(200, 130), font=48)]}]}


def stunt_panels(root):
    ui = f"{root}/ObjectReferences"
    results = f"{ui}/Results"
    lap = f"{root}/LapManager"
    complete = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Map", "LEVELS", "btnEvents", "map", LEAVE),
                ("Retry", "RETRY", "RestartBtnFun", None, LEAVE), ("Next", "NEXT LEVEL", "NextBtnFun", None, RESUME),
                ("DoubleReward", "DOUBLE x2", "showDoubleRewardedVideo", None, DOUBLE)]
    failed = [("Home", "HOME", "btnEvents", "home", LEAVE), ("Map", "LEVELS", "btnEvents", "map", LEAVE),
              ("Retry", "RETRY", "RestartBtnFun", None, GO)]

    def result(name, children, entries, y, card, card_y):
        path = f"{results}/{name}"
        return focus_scope(with_entrance(panel(name, children + result_buttons(ui, entries, y), card_size=card,
                                               card_position=(0, card_y)), path, [e[0] for e in entries]))

    revive = f"{ui}/Panels/Revive"
    return [
        result("StuntComplete", [
            text("Title", "STUNT COMPLETE", position=(0, 360), size=(1200, 120), font=96, color="#ffd21f"),
            *stat("LevelNumber", "LEVEL", -480, 120), *stat("Flips", "FLIPS", -160, 120),
            *stat("AirTime", "AIR TIME", 160, 120), *stat("Cash", "COINS WON", 480, 120, color="#ffe680"),
            text("Bonus", "", position=(0, -110), size=(1200, 70), font=48, color="#aaeeff")],
            complete, -360, (1880, 900), 2),
        result("StuntFail", [
            text("Title", "LEVEL FAILED", position=(0, 200), size=(1200, 120), font=96, color="#ff5040"),
            text("Hint", "Back on the bike: every level can be ridden.", position=(0, 60), size=(1200, 70), font=44)],
            failed, -200, (1400, 640), 2),
    ], focus_scope(panel("Revive", [
        text("Title", "OUT OF LIVES", position=(0, 150), size=(1200, 110), font=80, color="#ff5040"),
        text("Ask", "Watch a video to ride on?", position=(0, 40), size=(1200, 70), font=52),
        {**button("Watch", "WATCH", ui, "btnEvents", None, position=(-220, -120), color=DOUBLE),
         "components": [rect(position=(-220, -120), size=(360, 110)),
                        {"type": "UiImage", "color": DOUBLE, "sprite": "generated/ui/button.png", "imageType": "Sliced",
                         "sliceBorder": [64, 64, 64, 64], "slicePixelsPerUnit": 2},
                        {"type": "Button", "pressedDepth": 5, "onClick": [call(lap, "LapManager", "ShowReviveVideo")]}]},
        {**button("Later", "NO THANKS", ui, "btnEvents", None, position=(220, -120)),
         "components": [rect(position=(220, -120), size=(360, 110)),
                        {"type": "UiImage", "color": LEAVE, "sprite": "generated/ui/button.png", "imageType": "Sliced",
                         "sliceBorder": [64, 64, 64, 64], "slicePixelsPerUnit": 2},
                        {"type": "Button", "pressedDepth": 5, "onClick": [call(lap, "LapManager", "ReviveLater")]}]}],
        card_size=(1300, 500), card_position=(0, 20)), back=f"{revive}/Later")


def hud(root):
    """The racing HUD with the stunt parts added to it."""
    refs = object_references(root)
    ui = f"{root}/ObjectReferences"
    results = f"{ui}/Results"
    stunt = f"{ui}/StuntHud"
    controller, manager = refs["components"]
    complete = f"{results}/StuntComplete"
    controller.update({
        "levelCompleteStuntMode": complete,
        "double_reward_StuntMode_buton": f"{complete}/DoubleReward",
        "StuntModeRewardText": f"{complete}/Cash",
        "stuntLevelNumberComplete": f"{complete}/LevelNumber",
        "RevivePanel": f"{ui}/Panels/Revive",
        "RemaningLivesText": f"{stunt}/Lives", "LifeDeductionText": f"{stunt}/LifeLost",
        "reward_objective": ["", "", ""]})
    controller["gameplay_panels"] = controller["gameplay_panels"] + [stunt]
    # The stunt fail goes to the stunt's own panel.
    manager["LevelFail1"] = f"{results}/StuntFail"
    panels, revive = stunt_panels(root)
    for child in refs["children"]:
        if child["name"] == "Results":
            child["children"].extend(panels)
        if child["name"] == "Panels":
            child["children"].append(revive)
    refs["children"].append(stunt_hud(root))
    # No kicks on a stunt level: the racing HUD's kick group stays, hidden and empty, without the
    # buttons that call the race's kick manager.
    for child in refs["children"]:
        if child["name"] == "Canvas":
            for group in child["children"]:
                if group["name"] == "KickBtn":
                    group["children"] = []
    return refs


def shared_track():
    """What every level shares: the sea far below the decks and a few islands to give the height scale."""
    islands = [{"name": f"Island {k}", "position": [x, -1.5, z], "components": [
        {"type": "ProceduralMesh", "shape": "Cylinder", "radius": r, "height": 4, "segments": 12,
         "vertexColor": [0.42, 0.62, 0.3, 1]}]}
        for k, (x, z, r) in enumerate([(-90, 120, 40), (110, 300, 55), (-140, 520, 60), (80, 760, 45), (-60, 980, 50)])]
    return {"name": "StuntTrack", "active": False, "children": [
        {"name": "Sea", "position": [0, -1, 500], "components": [
            {"type": "ProceduralMesh", "shape": "Box", "size": [1600, 1, 2400], "vertexColor": [0.16, 0.42, 0.62, 1]}]},
        *islands]}


def make_scene():
    levels, spawns, finishes, spirals = [], [], [], []
    for k, line in enumerate(LEVELS):
        path = f"{ROOT}/Levels/Level {k}"
        level, spawn, finish, built = build_level(k, parse(line), path)
        levels.append(level)
        spawns.append(spawn)
        finishes.append(finish)
        spirals.extend(built.spirals)
    ui = f"{ROOT}/ObjectReferences"
    hud_canvas = f"{ui}/Canvas"
    spawn = {"type": "PlayersSpawnManager", **TEMPLATES,
             "Gameplay_UI_FullCanvas": hud_canvas, "MainEnvironment": f"{ROOT}/MainEnvironment",
             "Nos_button": f"{hud_canvas}/NosButton", "bikeControls": f"{hud_canvas}/BikeControls",
             "atvControls": f"{hud_canvas}/AtvControls", "bike_camera": f"{ROOT}/BikeCamera",
             "atv_Camera": f"{ROOT}/AtvCamera", "minimap": f"{ROOT}/MiniMap",
             "stuntModeTrackManager": f"{ROOT}/Levels",
             "ObjectsToDisalbeOnStuntMode": [f"{hud_canvas}/{n}" for n in
                                             ("PositionText", "LapText", "Checkpoints", "WrongDirection",
                                              "MiniMapArea")] + [f"{ROOT}/MiniMap"],
             "GameplayButtons": [f"{hud_canvas}/Buttons/Button {k}" for k in range(6)]}
    manager = {"type": "StuntModeTrackManager", "StuntLevels": [f"{ROOT}/Levels/Level {k}" for k in range(len(LEVELS))],
               "LevelSpawnPoints": spawns, "FinishPoints": finishes, "Tracks": [f"{ROOT}/StuntTrack"],
               "spiral": spirals}
    objects = [{
        "name": ROOT,
        "components": [spawn, {"type": "LevelManager", "table": "tables/levels.json"},
                       {"type": "RaceManager", "enabled": False, "ready_start": f"{hud_canvas}/ReadyStart",
                        "gamePlayBtnsAtv": f"{hud_canvas}/AtvControls"},
                       {"type": "TimeManager"}, {"type": "StuntSlowMotion"}],
        "children": [
            {"name": "LapManager", "components": [{"type": "LapManager", "position_manager": f"{ROOT}/PositionManager",
                                                   "stunt_fail_trigger": f"{ROOT}/StuntFailHandler"}]},
            {"name": "PositionManager", "components": [{"type": "PositionManager"}]},
            # The revive panel's buttons reach the stunt fail flow here, whichever level is shown.
            {"name": "StuntFailHandler", "components": [{"type": "StuntModeLevelFailTrigger"}]},
            hud(ROOT), *scene_cameras(ROOT),
            {"name": "MainEnvironment"}, shared_track(),
            {"name": "Levels", "components": [manager], "children": levels}]}]
    write("scenes/StuntMode.json", {
        "comment": f"The stunt scene (\"StuntMode\"): {len(LEVELS)} levels on decks {DECK_HEIGHT:g} m above the sea.",
        "objects": objects})
