#!/usr/bin/env python3
"""Writes the first-race lesson's start screen (scenes/TutorialScene.json): a title, what the
lesson teaches and a PLAY button, while the racing scene is read in the background.

Run from the repository root: tools/content/make_tutorial_scene.py [--out DIR] (DIR instead of
the repository's content/ folder: the content check compares a fresh run with what is committed).
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "trackgen"))

from ui_widgets import face, rect, stretch, text  # noqa: E402

GENERATOR = "tools/content/make_tutorial_scene.py"


def play_button():
    size = (560, 150)
    return {"name": "Play", "components": [
        rect(position=(0, -300), size=size), face("#2fae4f"),
        {"type": "Button", "onClick": [{"target": "Lesson", "component": "Tutorial_Scene", "op": "LetsPlay"}],
         "highlightedColor": [0.9, 0.9, 0.9, 1], "pressedColor": [0.7, 0.7, 0.7, 1], "edgeWidth": 6}],
        "children": [text("Label", "PLAY", size=list(size), font=72)]}


def scene():
    return [
        {"name": "Camera", "position": [0, 2, -10],
         "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#0d1118"}]},
        {"name": "Lesson", "components": [{"type": "Tutorial_Scene"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
            {"name": "Picture", "components": [stretch(), {"type": "UiImage", "color": "#1b2433"}]},
            {"name": "Stripe", "components": [rect((0.5, 0.5), (0, 120), (2400, 240)),
                                              {"type": "UiImage", "color": "#e8552a"}]},
            text("Title", "YOUR FIRST RACE", position=(0, 120), size=(1600, 200), font=120),
            text("Teaches", "Ride, steer, use nitro, and kick a rival off his bike.", position=(0, -80),
                 size=(1600, 90), font=52, color="#f2f4f8"),
            text("Keys", "Enter or the pad's A presses PLAY.", position=(0, -160), size=(1600, 60), font=36,
                 color="#9fd8ff"),
            dict(play_button(), components=play_button()["components"] + [
                {"type": "FocusScope", "firstSelected": "Canvas/Play"}])]}]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    out = parser.parse_args().out
    path = out / "scenes" / "TutorialScene.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"comment": f"The first-race lesson's start screen. Written by {GENERATOR}.",
                                "objects": scene()}, indent=1) + "\n")


if __name__ == "__main__":
    main()
