"""The "AventureMode_H" scene: the adventure manager with its twenty levels, the follow camera, the
drive buttons (touch; the keyboard and pad drive through the axes), the lives, the air-time and
flip notices, and the pause, fail and complete panels."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trackgen"))

from hud_canvas import hold_button, click_button  # noqa: E402
from ui_widgets import PRESS_DEPTH, art, face, icon, panel, rect, stretch, text  # noqa: E402
from course_levels import make_levels  # noqa: E402

ROOT = "AventureMode_H"
MANAGER = ROOT
CANVAS = f"{ROOT}/Canvas"
PANELS = f"{ROOT}/Panels"
GAS, BRAKE, LEAN, TOOL = "#2fae4fcc", "#c8342bcc", "#26324acc", "#1b1f2acc"
RESUME, LEAVE, GO, DOUBLE = "#2fae4f", "#26324a", "#e8552a", "#d9a21b"


def call(op, arg=None):
    c = {"target": MANAGER, "component": "AdventureManager", "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def drive(op):
    return [call(op, True)], [call(op, False)]


def mobile_buttons():
    """The drive buttons. "RightDown" leans the rider back (the design's naming), "lefttDown" forward."""
    buttons = [
        hold_button("throttle", "GAS", (1, 0), (-40, 40), (240, 300), GAS, *drive("AccDown"), picture="gas"),
        hold_button("brake", "BRAKE", (1, 0), (-310, 40), (220, 220), BRAKE, *drive("BrakeDown"), font=44,
                    picture="brake"),
        hold_button("left", "BACK", (0, 0), (40, 40), (220, 220), LEAN, *drive("RightDown"), picture="arrow_left"),
        hold_button("right", "FWD", (0, 0), (290, 40), (220, 220), LEAN, *drive("lefttDown"), picture="arrow_right"),
    ]
    return {"name": "mobile buttons", "components": [stretch()], "children": [
        {"name": "Drive", "components": [stretch()], "children": buttons}]}


def panel_button(name, label, op, position, color=LEAVE, size=(340, 110)):
    return {"name": name, "components": [rect(position=position, size=size), face(color),
                                         {"type": "Button", "onClick": [call(op)], "pressedDepth": PRESS_DEPTH}],
            "children": [text("Label", label, size=list(size), font=46)]}


def lives():
    helmets = [{"name": f"Helmet {k}", "components": [rect((0, 1), (40 + 90 * k, -40), (80, 80), pivot=(0, 1)),
                                                      {"type": "UiImage", "sprite": art("star"), "color": "#ffffff",
                                                       "preserveAspect": True, "raycastTarget": False}]}
               for k in range(3)]
    crosses = [{"name": f"Cross {k}", "components": [rect((0, 1), (40 + 90 * k, -40), (80, 80), pivot=(0, 1)),
                                                     {"type": "UiImage", "sprite": art("close"), "color": "#ff3b30",
                                                      "preserveAspect": True, "raycastTarget": False}]}
               for k in range(3)]
    return {"name": "Lives", "components": [stretch()], "children": helmets + crosses}


def focus(o, first, back):
    """The keyboard and pad focus stays on the panel while it is shown, starting on `first`; Esc,
    Backspace and the pad's B press `back`."""
    o["components"] += [{"type": "FocusScope", "firstSelected": f"{PANELS}/{o['name']}/{first}"},
                        {"type": "BackAction", "onBack": [{"target": f"{PANELS}/{o['name']}/{back}",
                                                           "component": "Button", "op": "click"}]}]
    return o


def pause_panel():
    return focus(panel("PausePanel", [
        text("Title", "PAUSED", position=(0, 300), size=(700, 110), font=80),
        panel_button("Resume", "RESUME", "pasuseDeActive", (0, 140), RESUME),
        panel_button("Restart", "RESTART", "RestartGame", (0, 10)),
        panel_button("Music", "MUSIC", "musicButton", (-190, -120), size=(330, 100)),
        panel_button("Sound", "SOUND", "Sound_button", (190, -120), size=(330, 100)),
        panel_button("Home", "HOME", "HomeButtonPause", (0, -250)),
    ], card_size=(900, 760)), "Resume", "Resume")


def fail_panel():
    return focus(panel("LevelFailPanel", [
        text("Title", "LEVEL FAILED", position=(0, 230), size=(900, 120), font=84, color="#ff6b5a"),
        text("Note", "No lives left", position=(0, 120), size=(900, 70), font=44),
        panel_button("Retry", "RETRY", "RestartGame", (0, -10), GO),
        panel_button("Levels", "LEVELS", "LevelMap", (-190, -150), size=(330, 100)),
        panel_button("Home", "HOME", "HomeButton", (190, -150), size=(330, 100)),
    ], card_size=(900, 640)), "Retry", "Levels")


def complete_panel():
    def row(name, label, y, value):
        return [text(f"{name}Label", label, position=(-170, y), size=(380, 70), font=44, align="MiddleLeft"),
                text(name, value, position=(220, y), size=(300, 70), font=48, align="MiddleRight", color="#ffd21f")]
    return focus(panel("LevelCompletePanel", [
        text("Title", "LEVEL COMPLETE", position=(0, 320), size=(1000, 120), font=84, color="#7cff7c"),
        *row("LevelText", "LEVEL", 200, "1"),
        *row("FlipsText", "FLIPS", 120, "0"),
        *row("AirTimeText", "AIR TIME", 40, "00 s"),
        *row("RewardText", "REWARD", -40, "400"),
        {"name": "DoubleCash", "components": [rect(position=(0, -150), size=(420, 110)), face(DOUBLE),
                                              {"type": "Button", "onClick": [call("doubleCashFuntionality")],
                                               "pressedDepth": PRESS_DEPTH}],
         "children": [text("Label", "DOUBLE", size=[300, 110], font=46, position=(40, 0)),
                      icon("video", (70, 70), position=(-140, 0))]},
        {"name": "CashCount", "active": False, "components": [rect(position=(330, -40), size=(200, 70))],
         "children": [text("Plus", "x2", size=[200, 70], font=48, color="#ffd21f")]},
        panel_button("Continue", "CONTINUE", "continueGame", (-190, -290), GO, size=(330, 100)),
        panel_button("Home", "HOME", "HomeButton", (190, -290), size=(330, 100)),
    ], card_size=(1000, 820)), "Continue", "Continue")


def canvas():
    panels = f"{CANVAS}"
    # The arrows lean the rider here, so the riding canvas takes no keyboard focus; Esc pauses.
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "referenceResolution": [1440, 1080], "expand": True, "navigation": False}, stretch(),
        {"type": "BackAction", "onBack": [{"target": f"{CANVAS}/Pause", "component": "Button", "op": "click"}]}],
        "children": [
            mobile_buttons(),
            click_button("Pause", "II", (1, 1), (-30, -30), (130, 110), TOOL, [call("pasuseActive")], font=56,
                         picture="pause"),
            lives(),
            text("AirTime", "+0", active=False, anchor=(0.5, 1), position=(0, -60), size=(400, 90), font=72,
                 color="#ffd21f"),
            text("FlipImage", "FLIP!", active=False, position=(0, 200), size=(600, 140), font=120, color="#4fd2ff"),
            text("ThreeTwoOne", "READY", active=True, position=(0, 80), size=(900, 200), font=150, color="#ffd21f"),
            text("FireWorks", "FINISH!", active=False, position=(0, 250), size=(900, 160), font=130, color="#7cff7c"),
            {"name": "Keys", "components": [rect((0.5, 0), (0, 30), (1100, 60))],
             "children": [text("Text", "Up/W gas   Down/S brake   Left/A lean back   Right/D lean forward   R restart   C checkpoint",
                               size=(1100, 60), font=26, color="#ffffffcc")]}]}


def panels():
    """The pause and result panels, on a canvas of their own above the riding one, driven by the
    mouse, the arrows and Enter, or the pad."""
    return {"name": "Panels", "components": [
        {"type": "Canvas", "referenceResolution": [1440, 1080], "expand": True, "sortOrder": 3}, stretch()],
        "children": [pause_panel(), fail_panel(), complete_panel()]}


def manager(levels):
    c = CANVAS
    done = f"{PANELS}/LevelCompletePanel"
    return {"type": "AdventureManager",
            "levelTemplates": levels, "levelsParent": f"{ROOT}/Levels",
            "PlayerSpawnPoint": f"{ROOT}/PlayerSpawnPoint",
            "LevelFailPanel": f"{PANELS}/LevelFailPanel", "LevelCompletePanel": done, "PausePanel": f"{PANELS}/PausePanel",
            "LevelText": f"{done}/LevelText", "FlipsText": f"{done}/FlipsText", "AirTimeText": f"{done}/AirTimeText",
            "RewardText": f"{done}/RewardText", "AirTime_text_gamePlay": f"{c}/AirTime",
            "three_two_one": f"{c}/ThreeTwoOne",
            "FlipImage": f"{c}/FlipImage", "DoubleCashButton": f"{done}/DoubleCash", "Cash_Animator": f"{done}/CashCount",
            "FireWorks": f"{c}/FireWorks",
            "Helmets": [f"{c}/Lives/Helmet {k}" for k in range(3)],
            "Cross": [f"{c}/Lives/Cross {k}" for k in range(3)],
            "sound_on_off": [art("sound_on"), art("sound_off")], "Music_ON_Off": [art("music_on"), art("music_off")],
            "bikes": ["adventure/AdventureBike"], "atv_QuadBikes": ["adventure/AdventureQuad"]}


def make_scene(write):
    scene = {"comment": "The adventure course: twenty side-on levels ridden with the jointed motorcycle.",
             "objects": [{"name": ROOT, "components": [manager(make_levels(write))], "children": [
                 {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
                 {"name": "MainCamera", "tag": "MainCamera", "position": [0, 4, -12], "components": [
                     {"type": "Camera", "fieldOfView": 55, "far": 600, "clearColor": [0.55, 0.75, 0.95, 1]},
                     {"type": "SmoothFollow", "distance": 11, "height": 2.5, "camera_rotaion": 14,
                      "heightDamping": 3, "rotationDamping": 3},
                     {"type": "AudioListener"}],
                  "children": [{"name": "FinishView"}]},
                 {"name": "PlayerSpawnPoint"},
                 {"name": "Levels"},
                 canvas(), panels()]}]}
    write("scenes/AdventureMode.json", scene)
