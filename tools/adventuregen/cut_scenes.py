"""The adventure mode's opening cut scenes ("AdeventureModeCutScene" for the motorcycle,
"AdeventureModeCutSceneATV" for the quad bike): three story captions over the valley, one after
another; the skip button appears after the countdown, and the end of the story loads the
course."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "trackgen"))

from ui_widgets import PRESS_DEPTH, face, rect, stretch, text  # noqa: E402
from course_levels import segment  # noqa: E402

CAPTIONS = ["Twenty courses lie between you and the valley.",
            "Hills, gaps, logs and see-saws. Three helmets. No second chances.",
            "Fly high, flip often: the air pays."]
STEP = 9.0


def cut_scene(name):
    root = name
    captions = []
    for k, line in enumerate(CAPTIONS):
        captions.append(text(f"Caption {k + 1}", line, active=k == 0, anchor=(0.5, 1), position=(0, -120),
                             size=(1300, 90), font=52))
    steps = []
    for k in range(1, len(CAPTIONS)):
        steps.append({"name": f"Step {k}", "components": [
            {"type": "SceneObjectDisabler", "waitTime": STEP * k,
             "enableTheseObject": [f"{root}/Canvas/Caption {k + 1}"]}]})
    steps.append({"name": "Step End", "components": [
        {"type": "SceneObjectDisabler", "waitTime": STEP * len(CAPTIONS),
         "enableTheseObject": [f"{root}/TimelineEnd"]}]})
    ground = [segment(f"Ground {k}", (x, 0), (x + 40, 0)) for k, x in enumerate(range(-40, 400, 40))]
    skip = {"name": "SkipButton", "active": False, "components": [
        rect((1, 0), (-40, 40), (300, 110), pivot=(1, 0)), face("#e8552a"),
        {"type": "Button", "onClick": [{"target": root, "component": "Adveture_cutSceneManager", "op": "Skip"}],
         "pressedDepth": PRESS_DEPTH}],
        "children": [text("Label", "SKIP", size=[300, 110], font=50)]}
    timer = {"name": "TimerBg", "components": [rect((1, 0), (-40, 40), (300, 110), pivot=(1, 0)),
                                               {"type": "UiImage", "color": "#000000a0"}],
             "children": [text("TimerText", "Skip in 20", size=[300, 110], font=40)]}
    objects = [{"name": root, "components": [
        {"type": "Adveture_cutSceneManager", "TimerBg": f"{root}/Canvas/TimerBg", "SkipButton_AM": f"{root}/Canvas/SkipButton",
         "TimerText": f"{root}/Canvas/TimerBg/TimerText"}],
        "children": [
            {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]},
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 3, -10], "components": [
                {"type": "Camera", "fieldOfView": 50, "far": 500, "clearColor": [0.98, 0.7, 0.45, 1]},
                {"type": "SmoothFollow", "distance": 9, "height": 2, "camera_rotaion": 30},
                {"type": "AudioListener"}]},
            {"name": "Ground", "children": ground},
            {"name": "TimelineEnd", "active": False, "components": [{"type": "cutsceneEnd", "SCeneName": "AventureMode_H"}]},
            *steps,
            {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "expand": True},
                                              stretch()],
             "children": captions + [timer, skip]}]}]
    return {"comment": "An adventure cut scene: the story before the first course.", "objects": objects}


def make_cut_scenes(write):
    write("scenes/AdventureCutScene.json", cut_scene("AdeventureModeCutScene"))
    write("scenes/AdventureCutSceneATV.json", cut_scene("AdeventureModeCutSceneATV"))
