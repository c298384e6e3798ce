#!/usr/bin/env python3
"""Writes the three level grids: "LevelSelection" (the racing careers, thirty levels),
"LevelSelection_StuntMode" (thirty stunt levels) and "LevelSelection_AdventureMode 1" (twenty
adventure levels), ten levels to a page on a strip the arrows move.

Each level button is named by its level number from 1; its children by position are the shine
(0), the stars (1), the lock (2), the video marker (3) and the number (4), as the grid's code
expects.

Run from the repository root: tools/content/make_level_grids.py [--out DIR] (DIR instead of the
repository's content/ folder: the content check compares a fresh run with what is committed).
"""
import argparse
import json
import pathlib

GENERATOR = "tools/content/make_level_grids.py"

PAGE_WIDTH = 1920          # one page is one canvas width, so the pages beside it are off screen
LEVELS_PER_PAGE = 10
COLUMNS = 5
BUTTON = 250
SPACING_X, SPACING_Y = 310, 290
STRIP_Y = -75              # the strip's centre, under the title and above the bottom bar

PANEL = "#1f2a38"
FACE = "#2b3a52"
ACCENT = "#f5a623"
GOOD = "#43a047"
BAD = "#e53935"
TEXT = "#ffffff"
OVERLAY = "#18212d"  # dialogs over the grid are opaque, so the grid under them does not show through

# The menus' button looks: a lighter face and a frame while hovered or focused, darker while pressed.
LOOKS = {"highlightedColor": [0.9, 0.9, 0.9, 1], "pressedColor": [0.7, 0.7, 0.7, 1], "edgeWidth": 6}

GRIDS = [
    # file, subtitle, levels, backdrop tint
    ("LevelSelection.json", "RACING CAREER", 30, "#1e88e5"),
    ("LevelSelectionStunt.json", "STUNT CAREER", 30, "#e8552a"),
    ("LevelSelectionAdventure.json", "ADVENTURE", 20, "#43a047"),
]


def content_folder():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2] / "content",
                        help="the content folder to write into")
    return parser.parse_args().out


def rect(position=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": [0.5, 0.5]}


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}


def image(name, position, size, color, rotation=0.0, active=True, extra=(), picture=None):
    """A plain image, or one of the interface pictures (`picture`, tinted by `color`, kept in proportion)."""
    look = {"type": "UiImage", "color": color, "raycastTarget": False}
    if picture:
        look.update({"sprite": f"generated/ui/{picture}.png", "preserveAspect": True})
    o = {"name": name, "components": [rect(position, size), look, *extra]}
    if rotation:
        o["rotation"] = [0, 0, rotation]
    if not active:
        o["active"] = False
    return o


def text(name, value, size, position, box, color=TEXT, bold=True):
    return {"name": name, "components": [
        rect(position, box), {"type": "Text", "text": value, "fontSize": size, "color": color,
                              "alignment": "MiddleCenter", "bold": bold}]}


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, label, position, size, calls, color=FACE, font=52):
    """A rounded button with the menus' hover and pressed looks."""
    return {"name": name, "components": [rect(position, size), {"type": "UiImage", "color": color},
                                         {"type": "Button", "onClick": calls, **LOOKS}],
            "children": [text("Label", label, font, (0, 0), size)]}


def shine(path):
    """Child 0: a gold frame around the face, faded through its group, with a turning sparkle."""
    edge, outer = 12, BUTTON + 26
    half = (outer - edge) / 2
    bars = [image("Top", (0, half), (outer, edge), ACCENT), image("Bottom", (0, -half), (outer, edge), ACCENT),
            image("Left", (-half, 0), (edge, outer), ACCENT), image("Right", (half, 0), (edge, outer), ACCENT),
            image("Sparkle", (half - 4, half - 4), (44, 44), "#fff1d6", rotation=45)]
    return {"name": "Shine", "active": False,
            "components": [rect((0, 0), (outer, outer)), {"type": "CanvasGroup", "alpha": 0.1},
                           {"type": "ShineSpin", "speed": 90, "spun": f"{path}/Shine/Sparkle"}],
            "children": bars}


def stars(path):
    """Child 1: three stars by the recorded place, on three dim star backs."""
    backs = [image(f"Back{k}", (-60 + 60 * k, -78), (52, 52), "#ffffff", picture="star_empty") for k in range(3)]
    lit = [image(f"Star{k}", (-60 + 60 * k, -78), (52, 52), "#ffffff", active=False, picture="star") for k in range(3)]
    return {"name": "Stars", "active": False,
            "components": [rect((0, 0), (BUTTON, BUTTON)),
                           {"type": "MyStarManager", "parent": path,
                            "stars": [f"{path}/Stars/Star{k}" for k in range(3)]}],
            "children": backs + lit}


def lock():
    """Child 2: the face dimmed and a padlock under the number."""
    return {"name": "Lock", "components": [rect((0, 0), (BUTTON, BUTTON))], "children": [
        image("Dim", (0, 0), (BUTTON, BUTTON), "#0b111acc"),
        image("Padlock", (0, -66), (76, 76), "#ffffff", picture="lock")]}


def video_marker():
    """Child 3: the badge of a level a rewarded video unlocks."""
    return {"name": "Video", "active": False, "components": [rect((0, 0), (BUTTON, BUTTON))], "children": [
        image("Badge", (0, -80), (170, 56), BAD),
        text("Caption", "VIDEO", 34, (0, -80), (170, 56))]}


def level_button(number, position, page_path):
    path = f"{page_path}/{number}"
    return {"name": str(number), "components": [
        rect(position, (BUTTON, BUTTON)), {"type": "UiImage", "color": FACE},
        {"type": "Button", "interactable": False, **LOOKS,
         "onClick": [call("Grid", "LevelSelection", "levelPressed", number - 1)],
         "onPointerEnter": [call(path, "LevelLockUnlock", "OnPointerEnterEvent", True)],
         "onPointerExit": [call(path, "LevelLockUnlock", "OnPointerEnterEvent", False)]},
        {"type": "LevelLockUnlock"}],
        "children": [shine(path), stars(path), lock(), video_marker(),
                     text("Number", str(number), 100, (0, 34), (BUTTON, 130))]}


def page(index, levels):
    path = f"Canvas/Strip/Page{index + 1}"
    first = index * LEVELS_PER_PAGE + 1
    buttons = []
    for k in range(LEVELS_PER_PAGE):
        number = first + k
        if number > levels:
            break
        column, row = k % COLUMNS, k // COLUMNS
        x = (column - (COLUMNS - 1) / 2) * SPACING_X
        y = SPACING_Y / 2 - row * SPACING_Y
        buttons.append(level_button(number, (x, y), path))
    return {"name": f"Page{index + 1}", "components": [rect((index * PAGE_WIDTH, 0), (PAGE_WIDTH, 640))],
            "children": buttons}


def modal(name, title, body, buttons, back, extra=()):
    """A dialog over the grid: the grid dimmed behind it, a panel, a title, a line and buttons; the
    keyboard and pad focus stays on its buttons while it is shown, and Esc / B runs `back`."""
    return {"name": name, "active": False,
            "components": [stretch(), {"type": "UiImage", "color": "#05080ccc"},
                           {"type": "FocusScope", "firstSelected": f"Canvas/{name}/{buttons[0]['name']}"},
                           {"type": "BackAction", "onBack": [back]}, *extra],
            "children": [
                image("Panel", (0, 0), (1100, 560), OVERLAY),
                image("Accent", (0, 270), (1100, 20), ACCENT),
                text("Title", title, 64, (0, 160), (1000, 110)),
                text("Text", body, 44, (0, 30), (1000, 150), color="#d7dee8", bold=False),
                *buttons]}


def backdrop(tint):
    """A calm, moving-looking backdrop: the panel colour with broad slanted bands of the career's tint."""
    bands = [image(f"Band{k}", (-700 + 700 * k, 0), (260, 1800), tint + "22", rotation=-20) for k in range(3)]
    return [image("Background", (0, 0), (1920, 1080), "#141c27"), *bands,
            image("BottomBar", (0, -480), (1920, 120), "#0e141ccc")]


def coin_balance():
    """The coin balance with its icon, top right, below the banner's strip like the other menus."""
    return {"name": "Coins", "components": [rect((770, 335), (320, 96)), {"type": "UiImage", "color": "#1f2a38cc"},
                                            {"type": "CoinBalance", "label": "Canvas/Coins/Amount"}],
            "children": [image("Icon", (-110, 0), (64, 64), "#ffffff", picture="coin"),
                         text("Amount", "0", 50, (40, 0), (220, 80))]}


def grid_scene(subtitle, levels, tint):
    pages = (levels + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE
    level_paths = [f"Canvas/Strip/Page{(n - 1) // LEVELS_PER_PAGE + 1}/{n}" for n in range(1, levels + 1)]
    page_paths = [f"Canvas/Strip/Page{k + 1}" for k in range(pages)]
    grid = call("Grid", "LevelSelection", "btnEvent")
    video = "Video"
    # Esc, Backspace and the pad's B leave the grid; a dialog shown over it takes them first.
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1},
                                               {"type": "BackAction", "onBack": [dict(grid, arg="exit")]}],
              "children": [
        *backdrop(tint),
        # The top strip of the screen is kept clear for the banner the menus may show there.
        image("TitleBar", (0, 330), (1100, 150), "#1f2a38d9"),
        text("Title", "SELECT LEVEL", 68, (0, 352), (1000, 90)),
        text("Career", subtitle, 34, (0, 290), (1000, 50), color=ACCENT),
        coin_balance(),
        {"name": "Strip", "components": [rect((0, STRIP_Y), (PAGE_WIDTH, 640))],
         "children": [page(k, levels) for k in range(pages)]},
        button("Left", "<", (-880, STRIP_Y), (110, 220), [call("Pager", "AnimationScript", "leftBtn")], font=96),
        button("Right", ">", (880, STRIP_Y), (110, 220), [call("Pager", "AnimationScript", "rightBtn")], font=96),
        button("Back", "BACK", (-720, -480), (360, 100), [dict(grid, arg="exit")]),
        button("Play", "PLAY", (720, -480), (360, 100), [dict(grid, arg="select")], color=GOOD, font=56),
        modal("UnlockPanel", "UNLOCK THIS LEVEL", "Watch a short video to open the next level now.", [
            button("Watch", "WATCH VIDEO", (-230, -170), (420, 110), [call(video, "LevelRewardedVideo", "showRewardedVideo")],
                   color=GOOD),
            button("CloseUnlock", "CLOSE", (230, -170), (420, 110),
                   [call(video, "LevelRewardedVideo", "LockLevelRVPanel", False)])],
            call(video, "LevelRewardedVideo", "LockLevelRVPanel", False)),
        modal("VideoNotAvailable", "Video Not Available", "Please try again in a little while.", [
            button("VideoOk", "OK", (0, -170), (420, 110), [call(video, "LevelRewardedVideo", "btnEvent")])],
            call(video, "LevelRewardedVideo", "btnEvent")),
        modal("Coming", "COMING SOON", "This part of the game is still being built.", [
            button("Close", "OK", (0, -170), (420, 110), [call("Canvas/Coming", "ComingPanel", "Close")], color=GOOD)],
            call("Canvas/Coming", "ComingPanel", "Close"),
            extra=[{"type": "ComingPanel", "title": "Canvas/Coming/Title"}]),
    ]}
    return [
        {"name": "Camera", "position": [0, 2, -10], "components": [
            {"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#141c27"}]},
        {"name": "Grid", "components": [{"type": "LevelSelection", "levels": level_paths}]},
        {"name": "Pager", "components": [{"type": "AnimationScript", "Content": "Canvas/Strip", "value": PAGE_WIDTH,
                                          "levelPages": page_paths, "leftButton": "Canvas/Left",
                                          "rightButton": "Canvas/Right"}]},
        {"name": video, "components": [{"type": "LevelRewardedVideo", "levelRvPanel": "Canvas/UnlockPanel",
                                        "video_not_available": "Canvas/VideoNotAvailable"}]},
        canvas,
    ]


def main():
    scenes = content_folder() / "scenes"
    scenes.mkdir(parents=True, exist_ok=True)
    for file, subtitle, levels, tint in GRIDS:
        comment = (f"A level grid of {levels} levels, ten to a page: the buttons open and draw themselves from "
                   f"the career counter. Written by {GENERATOR}.")
        document = {"comment": comment, "objects": grid_scene(subtitle, levels, tint)}
        (scenes / file).write_text(json.dumps(document, indent=1) + "\n")


if __name__ == "__main__":
    main()
