"""Small builders for UI objects in scene JSON."""

def rect(anchor=(0.5, 0.5), position=(0, 0), size=(300, 60), pivot=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


# The soft dark shadow under every HUD text keeps white letters readable over a sunlit road.
TEXT_SHADOW = "#10161f99"


def text(name, value="", active=True, anchor=(0.5, 0.5), position=(0, 0), size=(420, 70), font=40,
         align="MiddleCenter", color="#ffffff"):
    o = {"name": name, "components": [rect(anchor, position, size),
                                      {"type": "Text", "text": value, "fontSize": font, "alignment": align,
                                       "color": color, "bold": True, "shadowColor": TEXT_SHADOW,
                                       "shadowOffset": [max(2, font // 20), -max(2, font // 14)]}]}
    if not active:
        o["active"] = False
    return o


def art(name):
    """The asset of a piece of the interface art that tools/uigen rasterises at build time."""
    return f"generated/ui/{name}.png"


# The generated panel and button pictures are 192 px squares cut 64 px in from each side and drawn
# at twice the canvas' resolution: 32-unit rounded corners, sharp on a 2560x1440 screen too.
SLICE = {"imageType": "Sliced", "sliceBorder": [64, 64, 64, 64], "slicePixelsPerUnit": 2}
# How far a pressed button face sinks: the height of the button picture's darker lip.
PRESS_DEPTH = 5


def face(color, picture="button"):
    """A rounded face tinted by `color`: the 9-slice button picture (or the panel's)."""
    return {"type": "UiImage", "color": color, "sprite": art(picture), **SLICE}


def icon(picture, size, position=(0, 0), color="#ffffff", name="Icon"):
    """A picture of the interface art that the pointer passes through (the button under it takes the press)."""
    return {"name": name, "components": [rect(position=position, size=size),
                                         {"type": "UiImage", "sprite": art(picture), "color": color,
                                          "preserveAspect": True, "raycastTarget": False}]}


def card(size, position=(0, 0)):
    """The rounded slate card a panel's content sits on."""
    o = face("#ffffff", "panel")
    o["raycastTarget"] = False
    return {"name": "Card", "components": [rect(position=position, size=size), o]}


def panel(name, children, active=False, color="#000000b0", card_size=None, card_position=(0, 0)):
    """A full-screen panel that dims what is under it; with `card_size`, its content sits on a card."""
    behind = [card(card_size, card_position)] if card_size else []
    return {"name": name, "active": active, "components": [stretch(), {"type": "UiImage", "color": color}],
            "children": behind + children}
