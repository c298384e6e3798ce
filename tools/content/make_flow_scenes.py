#!/usr/bin/env python3
"""Writes the scene-flow scenes: the loading screen, the main-menu cut scene and the cut scene
before the first classic race. The menus themselves come from make_menu_scenes.py.

Run from the repository root: tools/content/make_flow_scenes.py [--out DIR] (DIR instead of the
repository's content/ folder: the content check compares a fresh run with what is committed).
"""
import argparse
import json
import pathlib

GENERATOR = "tools/content/make_flow_scenes.py"


def content_folder():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    return parser.parse_args().out


SCENES = content_folder() / "scenes"

def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch():
    return rect((0, 0), (1, 1))


def text(name, value, size, position, box=(1400, 120), color="#ffffff", bold=True, active=True):
    return {"name": name, "active": active, "components": [
        rect((0.5, 0.5), (0.5, 0.5), position, box),
        {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter", "bold": bold}]}


def camera(color):
    return {"name": "Camera", "position": [0, 2, -10], "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "clearColor": color}]}


def write(name, objects, comment):
    path = SCENES / name
    path.parent.mkdir(parents=True, exist_ok=True)
    comment = f"{comment} Written by {GENERATOR}."
    path.write_text(json.dumps({"comment": comment, "objects": objects}, indent=1) + "\n")


write("LoadingScreen.json", [
    camera("#0d1118"),
    {"name": "Loader", "components": [{"type": "LoadNextScene", "bar": "Canvas/Bar"},
                                      {"type": "progressbarsceneloader", "slider": "Canvas/Bar"},
                                      # The medium rectangle, bottom right, while the loading picture shows.
                                      {"type": "LoadingScreenAds"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        {"name": "Picture", "components": [stretch(), {"type": "UiImage", "color": "#1b2433"}]},
        {"name": "Stripe", "components": [rect((0, 0.5), (1, 0.5), (0, 40), (0, 260)),
                                          {"type": "UiImage", "color": "#e8552a"}]},
        text("Title", "KICKSTAND", 140, (0, 60), (1600, 200)),
        text("Loading", "LOADING...", 56, (0, -330), color="#f2f4f8"),
        {"name": "Bar", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -420), (1100, 28)),
                                       {"type": "UiImage", "color": "#2b3547"},
                                       {"type": "Slider", "fillRect": "Canvas/Bar/Fill", "interactable": False}],
         "children": [{"name": "Fill", "components": [rect((0, 0), (0, 1)),
                                                      {"type": "UiImage", "color": "#f2a23a"}]}]}]}],
    "The loading scene: a loading picture; four seconds after it starts it opens the scene named in "
    "\"NextSceneName\".")

write("ClassicModeCutScene.json", [
    camera("#0b0f16"),
    {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        {"name": "Background", "components": [stretch(), {"type": "UiImage", "color": "#0b0f16"}]},
        text("Story", "YOUR FIRST RACE", 110, (0, 120), (1600, 200)),
        text("SkipText", "Skip In : 3", 48, (660, -440), (520, 100)),
        {"name": "SkipButton", "active": False, "components": [
            rect((0.5, 0.5), (0.5, 0.5), (660, -440), (400, 110)),
            {"type": "UiImage", "color": "#e8552a"},
            {"type": "Button", "onClick": [{"target": "Timer", "component": "CountDownTimer", "op": "NextScene"}]}]}]},
    {"name": "Timer", "components": [{"type": "CountDownTimer", "startText": "Canvas/SkipText",
                                      "SkipButton": "Canvas/SkipButton"}]},
    {"name": "Handler", "components": [{"type": "ClassicModeSceneHandler", "nextSceneName": "Gameplay"}]}],
    "The cut scene before the first classic race: four seconds, then the race; the skip countdown "
    "offers a way out a second earlier.")


def prop(name, shape, position, size, color, radius=0.5, height=1.0):
    mesh = {"type": "ProceduralMesh", "shape": shape, "size": list(size), "radius": radius, "height": height}
    return {"name": name, "position": list(position), "components": [mesh, {"type": "MeshRenderer", "color": color}]}


def cut_scene_props():
    import math
    props = [prop("Ground", "Box", (0, -0.6, 0), (1400, 1, 1400), "#5f8f4a")]
    for i in range(48):
        a = i / 48 * 2 * math.pi
        r = 520 + (i % 3) * 35
        x, z = r * math.cos(a), r * math.sin(a)
        props.append(prop("Tree%d" % i, "Cylinder", (x, 9, z), (1, 1, 1), "#2f6b34", radius=5, height=18))
    for i in range(12):
        a = i / 12 * 2 * math.pi + 0.2
        x, z = 300 * math.cos(a), 300 * math.sin(a)
        props.append(prop("Stand%d" % i, "Box", (x, 6, z), (30, 12, 10), "#d9dde6" if i % 2 else "#e8552a"))
    return props


def flight_keys():
    import math
    positions, rotations = [], []
    for k in range(5):
        t = k * 2.5
        a = -math.pi / 2 + k * math.pi / 3
        x, z = 460 * math.cos(a), 460 * math.sin(a)
        yaw = math.degrees(math.atan2(-x, -z))
        positions.append([t, [round(x, 2), 70 - k * 8, round(z, 2)]])
        rotations.append([t, [14, round(yaw, 2), 0]])
    return positions, rotations


positions, rotations = flight_keys()
write("MainMenuCutScene.json", [
    {"name": "Lighting", "rotation": [50, 30, 0], "components": [
        {"type": "DirectionalLight", "color": "#fff4e0", "intensity": 1.1},
        {"type": "RenderSettings", "ambientColor": "#8a96b0", "fogMode": "Linear", "fogColor": "#c9d8ea",
         "fogStart": 300, "fogEnd": 1400, "skyTopColor": "#4f86c6", "skyHorizonColor": "#d5e4f2"}]},
    {"name": "Track", "components": [{"type": "TrackBuilder", "description": "tracks/track0.json"}],
     "children": [{"name": "Road"}, {"name": "Waypoints"}, {"name": "SpawnPoints"}, {"name": "Finish"},
                  {"name": "Obstacles"}, {"name": "ResetPoints"}, {"name": "Zones"}]},
    {"name": "Scenery", "children": cut_scene_props()},
    {"name": "FlightCamera", "position": positions[0][1], "components": [
        {"type": "Camera", "fieldOfView": 55, "far": 2000},
        {"type": "ClipPlayer", "defaultClip": "Flight", "clips": [
            {"name": "Flight", "length": 10, "curves": [
                {"property": "position", "interpolation": "smooth", "keys": positions},
                {"property": "rotation", "interpolation": "smooth", "keys": rotations}]}]}]},
    {"name": "Director", "components": [{"type": "GameOnCutScene"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        text("Title", "KICKSTAND", 120, (0, 380), (1600, 200))]}],
    "The cut scene before the main menu: a ten-second camera flight over a track, then the main menu "
    "through the loading scene.")
